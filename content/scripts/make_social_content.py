#!/usr/bin/env python3
"""Writes the desktop's Facebook account and store, and the backend records
that go with them, from one table so every id agrees.

    make_social_content.py --out DIR            desktop_facebook.json, desktop_store.json,
                                                avatars/<id>.png
        [--avatar-base URL]                     the pictures' https address
                                                (default AVATAR_BASE)
    make_social_content.py --records FILE       the backend records (JSON)

The account is "Mira Quell"; six invented friends (four play the game, one
shows a silhouette), two who can be invited, and the player's requests in
every form the client meets: gifts, an ask, a turn request, one without
data, one with data that is no JSON and one id twice. The store sells
"coins.pack.1" to "coins.pack.6" (the packaged bank table's bundles) and
the bank sale's "coins.sale.1" and "coins.sale.2" in two currencies, each
with the outcome a purchase of it has on the desktop.

Everyone with a picture of their own has an https address under
AVATAR_BASE, where the desktop run's backend serves the avatars folder
(tests serve the same pictures from a file server of their own); the
pictures are drawn here (Pillow), a disc of the person's colour with a
light band, 96 x 96.
"""

import argparse
import base64
import hashlib
import json
import os
import struct
import zlib

from PIL import Image, ImageDraw

# The backend beside the desktop run (scripts/run, port 8443).
AVATAR_BASE = "https://127.0.0.1:8443/avatars/"
AVATAR_SIZE = 96

ME = "100000000000101"

def avatar_url(pid):
    return avatar_base + pid + ".png"


avatar_base = AVATAR_BASE


def account():
    return {
        "id": ME,
        "first_name": "Mira",
        "last_name": "Quell",
        "gender": "female",
        "picture": picture(ME, False),
    }

# id, first, last, gender, plays, silhouette, level, carriage level
FRIENDS = [
    ("100000000000102", "Oskar", "Brindle", "male", True, False, 12, 1),
    ("100000000000103", "Tilda", "Marrow", "female", True, True, 7, 0),
    ("100000000000104", "Ivo", "Castellan", "male", True, False, 21, 2),
    ("100000000000105", "Wren", "Ashcombe", "female", True, False, 3, 0),
    ("100000000000106", "Bastian", "Oare", "male", False, False, 0, -1),
    ("100000000000107", "Hedda", "Lune", "female", False, False, 0, -1),
]
# Friends come three to a page, so the list has two pages.
FRIENDS_PAGE = 3

INVITABLE = [
    ("AVinvite0001", "Roald", "Penhallow"),
    ("AVinvite0002", "Sunniva", "Tarrant"),
]


def picture(pid, silhouette):
    return {"data": {"is_silhouette": silhouette, "url": "" if silhouette else avatar_url(pid)}}


def friend(f):
    fid, first, last, gender, plays, silhouette, _, _ = f
    return {
        "id": fid,
        "first_name": first,
        "last_name": last,
        "gender": gender,
        "installed": plays,
        "picture": picture(fid, silhouette),
    }


def with_pictures():
    """The ids that have a picture of their own."""
    ids = [ME] + [f[0] for f in FRIENDS if not f[5]]
    return ids + [i for i, _, _ in INVITABLE]


def avatar(pid):
    """The person's picture: a disc of a colour from the id, a light band."""
    digest = hashlib.sha256(pid.encode("ascii")).digest()
    colour = (60 + digest[0] % 160, 60 + digest[1] % 160, 60 + digest[2] % 160, 255)
    img = Image.new("RGBA", (AVATAR_SIZE, AVATAR_SIZE), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([2, 2, AVATAR_SIZE - 3, AVATAR_SIZE - 3], fill=colour, outline=(40, 30, 20, 255), width=3)
    d.rectangle([20, 60, AVATAR_SIZE - 21, 70], fill=(250, 245, 230, 255))
    return img


def request(rid, sender, action, data):
    r = {"id": rid, "from": {"id": sender}, "action_type": action, "object": {"id": "600000000000001"}}
    if data is not None:
        r["data"] = data if isinstance(data, str) else json.dumps(data, separators=(",", ":"))
    return r


OSKAR, TILDA, IVO, WREN = (f[0] for f in FRIENDS[:4])

# The player's own requests, two pages.
MY_REQUESTS = [
    [
        request("700000000000001_" + ME, OSKAR, "send", {"method": "send", "object": "life"}),
        request("700000000000002_" + ME, TILDA, "askfor", {"method": "askfor", "object": "life"}),
        request("700000000000003_" + ME, IVO, "send", {"method": "send", "object": "moves",
                                                        "moves": {ME: 5}}),
        request("700000000000004_" + ME, WREN, "turn", {"method": "overtake", "level": 4}),
    ],
    [
        request("700000000000005_" + ME, OSKAR, "send", None),
        request("700000000000006_" + ME, IVO, "send", "{not json"),
        request("700000000000001_" + ME, OSKAR, "send", {"method": "send", "object": "life"}),
        request("700000000000007_" + ME, TILDA, "send", {"method": "send"}),
    ],
]
# What a friend's own list shows: the lives the player sent Oskar.
FRIEND_REQUESTS = {
    OSKAR: [[request("700000000000008_" + OSKAR, ME, "send", {"method": "send", "object": "life"})]],
}


def facebook():
    return {
        "comment": "The desktop's local Facebook account, made by make_social_content.py.",
        "account": account(),
        "friends": [friend(f) for f in FRIENDS],
        "friends_page": FRIENDS_PAGE,
        "invitable": [
            {"id": i, "first_name": first, "last_name": last, "picture": picture(i, False)}
            for i, first, last in INVITABLE
        ],
        "requests": dict({"me": MY_REQUESTS}, **FRIEND_REQUESTS),
        # yes, no, never (no answer) or late (after late_frames).
        "login": "yes",
        "late_frames": 240,
        # Frames between a call and its answer; the dialogs take longer.
        "answer_frames": 1,
        "dialog_frames": 30,
        # SendRequest outcomes in turn: sent, canceled, error.
        "send_request": ["sent", "canceled", "error"],
    }


# id, title, coins, USD price, euro price, outcome
PRODUCTS = [
    ("coins.pack.1", "Pouch of coins", 35, "0.99", "0,99 €", "IAP_FINISH"),
    ("coins.pack.2", "Bag of coins", 100, "2.99", "2,99 €", "IAP_FINISH"),
    ("coins.pack.3", "Sack of coins", 250, "4.99", "4,99 €", "IAP_CANCEL"),
    ("coins.pack.4", "Chest of coins", 600, "9.99", "9,99 €", "IAP_FAILED"),
    ("coins.pack.5", "Vault of coins", 1500, "19.99", "19,99 €", "hold"),
    ("coins.pack.6", "Treasury of coins", 4000, "49.99", "49,99 €", "IAP_FINISH"),
    # The bank sale's products: more coins for the price of a pack.
    ("coins.sale.1", "Sale pouch of coins", 70, "1.49", "1,49 €", "IAP_FINISH"),
    ("coins.sale.2", "Sale bag of coins", 200, "3.49", "3,49 €", "hold"),
]


def product(p):
    pid, title, coins, usd, eur, outcome = p
    # The odd packs show in dollars, the even ones in euros: both currencies
    # occur.
    euro = int(pid.rsplit(".", 1)[1]) % 2 == 0
    return {
        "id": pid,
        "title": title,
        "description": "%d coins" % coins,
        "price": float(usd),
        "priceLocale": eur if euro else "$" + usd,
        "priceUSD": usd,
        "outcome": outcome,
    }


STORE = {
    "comment": "The desktop store, made by make_social_content.py. outcome: IAP_FINISH, IAP_CANCEL, "
               "IAP_FAILED, or hold (the charge is kept and never answered).",
    "products": [product(p) for p in PRODUCTS],
}


def records():
    """The backend records of the same people: their progress, mailbox, news and pictures."""
    progress = []
    for i, (fid, _, _, _, plays, _, level, carriage) in enumerate(FRIENDS):
        if not plays:
            continue
        progress.append({
            "Facebook_ID": fid,
            "CarriageLevel": carriage,
            "Progress": {str(n): [n, 1 + n % 3, 1000 * n, 0] for n in range(1, level + 1)},
            "LastWinYear": 1767225600 - 86400 * i,
        })
    # The player's mailbox holds every code and an old-format text; a second,
    # emptier copy of it is the one a read deletes. Oskar asks the player for
    # a life and has news of a castle and a carriage; Ivo's level news.
    notifications = [
        {"fb_id": ME,
         "list": {OSKAR: ["sl", "NOTIFICATION_SEND_LIVE_TEXT"], TILDA: ["al"], IVO: ["m_5"], WREN: ["sl"]},
         "news": {"p1": {"time": 1767225000, "val": 2}, "p4": {"time": 1767225100, "lvl": 12, "val": 1}}},
        {"fb_id": ME, "list": {OSKAR: ["sl"]}},
        {"fb_id": OSKAR, "list": {ME: ["al"]},
         "news": {"p1": {"time": 1767225200, "val": 3}, "p2": {"time": 1767225300, "val": 1}}},
        {"fb_id": IVO, "list": {},
         "news": {"p3": {"time": 1767225400, "val": 1}, "p4": {"time": 1767225400, "lvl": 1, "val": 99999}}},
    ]
    # The news picture is a file the backend stores and serves over its TLS.
    # Its version stands above the server time a mailbox read records as seen.
    dev = [{"game_version": "all", "language": "all", "version": 1767312000,
            "text": "The mill opens in chapter two.", "link": "https://example.com/mill", "imageName": "mill.png",
            "images": {"__file": {"name": "mill.png", "base64": base64.b64encode(news_picture()).decode("ascii")}}}]
    images = [{"name": "mill.png", "icon": {"url": ""}}]
    return {"Progress": progress, "Notifications": notifications, "Message_dev": dev,
            "Images": images}


def news_picture():
    """A 64 x 64 picture of a mill's sails, as PNG bytes."""
    w = h = 64
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            dx, dy = x - 32, y - 32
            sail = abs(dx) < 4 or abs(dy) < 4
            row += bytes((200, 60, 40, 255) if sail else (120, 190, 240, 255))
        rows.append(bytes(row))
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def write(path, value):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out")
    ap.add_argument("--records")
    ap.add_argument("--avatar-base", default=AVATAR_BASE)
    a = ap.parse_args()
    if not a.avatar_base.startswith("https://"):
        ap.error("--avatar-base must be an https address")
    global avatar_base
    avatar_base = a.avatar_base
    if a.out:
        write(os.path.join(a.out, "desktop_facebook.json"), facebook())
        write(os.path.join(a.out, "desktop_store.json"), STORE)
        folder = os.path.join(a.out, "avatars")
        os.makedirs(folder, exist_ok=True)
        for pid in with_pictures():
            avatar(pid).save(os.path.join(folder, pid + ".png"), optimize=False)
    if a.records:
        write(a.records, records())


if __name__ == "__main__":
    main()
