#!/usr/bin/env python3
"""Makes the wheel of fortune's and the daily reward's content.

    make_wheel_art.py --out DIR

writes, under DIR:
  properties/wheel_of_fortune.json  the wheel's data: one ten-sector layout
                   for both kinds ("classic"), a second paid one from the
                   tenth paid spin ("golden"), the flapper curve, the spin's
                   speed and braking, the prizes behind the item ids, the
                   scripted first prizes (balances "0" to "2" of five spins
                   for the paid wheel) and the prizes' coin values;
  properties/wheel_of_fortune.xml  the wheel window's background: a 700 x 660
                   frame at (10, 30) of a 720 x 700 picture, the title
                   ribbon over its top;
  properties/dailyreward_window.xml  the daily reward's background: an
                   880 x 520 frame at (10, 30) of a 900 x 560 picture;
  images/wheel_of_fortune/wheel.{xml,png}  the wheel's atlas: "wheel" (the
                   400 x 400 disc of ten coloured sectors with pegs),
                   "arrow" (the flapper, 40 x 70), "dragon" (120 x 160),
                   "win_field" (300 x 300 ring), "glow" (360 x 360 rays),
                   "light_2048" (260 x 260), the prize pictures (64 x 64)
                   "coins_1", "coins_2", "coins_3", "hammer", "shuffle",
                   "vert_line", "exchange", "box" and the boosters "gems",
                   "disco", "add_moves", and the digits "number_0".."number_9"
                   (20 x 28);
  images/daily_reward/*.png  the daily reward's pictures: present_field
                   (240 x 300), accept (80 x 80), present (140 x 140),
                   present_cover (140 x 50), gold_1 and gold_2 (60 x 60),
                   wheel (160 x 160), wheel_glow (260 x 260), reward_field
                   (200 x 80), glow (260 x 320), dragon_sitting and
                   dragon_stands (140 x 180);
  images/commons/buttons/btn2.png, lose_btn.png  the collect button (260 x 80)
                   and the spin button (300 x 90).
The same inputs give the same bytes.
"""

import argparse
import json
import math
import os

from PIL import Image, ImageDraw

SECTOR_COLOURS = [(230, 80, 70, 255), (250, 190, 60, 255), (90, 190, 90, 255), (70, 140, 230, 255),
                  (180, 100, 220, 255), (240, 130, 60, 255), (60, 200, 200, 255), (230, 90, 160, 255),
                  (140, 200, 60, 255), (100, 110, 230, 255)]
PRIZE_COLOURS = {"coins_1": (250, 210, 60, 255), "coins_2": (245, 190, 40, 255),
                 "coins_3": (240, 170, 20, 255), "hammer": (150, 100, 60, 255),
                 "shuffle": (240, 170, 40, 255), "vert_line": (60, 120, 230, 255),
                 "exchange": (200, 60, 60, 255), "box": (170, 120, 230, 255),
                 "gems": (80, 200, 240, 255), "disco": (230, 90, 200, 255),
                 "add_moves": (90, 200, 90, 255)}
# Each stroke of a digit on a 3 x 5 grid: the cells lit.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def write_text(out, name, text):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def plain(w, h, fill, outline=(90, 60, 30, 255)):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((0, 0, w - 1, h - 1), radius=min(12, h // 3), fill=fill,
                                          outline=outline, width=3)
    return img


def disc(size, fill, ring=(255, 255, 255, 200)):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((2, 2, size - 3, size - 3), fill=fill, outline=(40, 30, 20, 255), width=3)
    d.ellipse((size // 4, size // 5, size // 2, size // 2 - 2), fill=ring)
    return img


def wheel(size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i, colour in enumerate(SECTOR_COLOURS):
        d.pieslice((4, 4, size - 5, size - 5), 36 * i - 90, 36 * (i + 1) - 90, fill=colour,
                   outline=(60, 40, 20, 255), width=2)
    c = size / 2
    for i in range(10):
        a = math.radians(36 * i - 90)
        x, y = c + (c - 12) * math.cos(a), c + (c - 12) * math.sin(a)
        d.ellipse((x - 5, y - 5, x + 5, y + 5), fill=(250, 240, 200, 255))
    d.ellipse((c - 30, c - 30, c + 30, c + 30), fill=(120, 80, 40, 255), outline=(40, 30, 20, 255), width=3)
    return img


def arrow(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).polygon([(0, 0), (w - 1, 0), (w // 2, h - 1)], fill=(220, 40, 40, 255),
                                outline=(80, 10, 10, 255))
    return img


def rays(size, colour):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = size / 2
    for i in range(12):
        a0, a1 = math.radians(30 * i), math.radians(30 * i + 12)
        d.polygon([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)),
                   (c + c * math.cos(a1), c + c * math.sin(a1))], fill=colour)
    return img


def ring(size, colour):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((4, 4, size - 5, size - 5), outline=colour, width=size // 10)
    return img


def dragon(w, h, standing):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    body = (70, 160, 80, 255)
    top = 10 if standing else h // 3
    d.ellipse((w // 6, top + h // 4, w - w // 6, h - 4), fill=body, outline=(20, 60, 30, 255), width=3)
    d.ellipse((w // 4, top, 3 * w // 4, top + h // 3), fill=body, outline=(20, 60, 30, 255), width=3)
    d.ellipse((w // 2 - 14, top + h // 10, w // 2 - 4, top + h // 10 + 10), fill=(255, 255, 255, 255))
    d.ellipse((w // 2 + 4, top + h // 10, w // 2 + 14, top + h // 10 + 10), fill=(255, 255, 255, 255))
    return img


def digit(n, w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cw, ch = w / 3, h / 5
    for k, lit in enumerate(DIGITS[n]):
        if lit == "1":
            x, y = (k % 3) * cw, (k // 3) * ch
            d.rectangle((x, y, x + cw - 1, y + ch - 1), fill=(255, 255, 255, 255), outline=(60, 30, 0, 255))
    return img


def write_atlas(out, path, frames):
    """path.xml and path.png: the frames (name, picture) in rows of at most
    1024 pixels."""
    pad, limit = 2, 1024
    x = y = row = width = 0
    places = []
    for name, img in frames:
        if x and x + img.width > limit:
            x, y, row = 0, y + row + pad, 0
        places.append((name, img, x, y))
        x += img.width + pad
        row = max(row, img.height)
        width = max(width, x)
    sheet = Image.new("RGBA", (width, y + row), (0, 0, 0, 0))
    base = os.path.basename(path)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<TextureAtlas imagePath="%s.png">' % base]
    for name, img, px, py in places:
        sheet.paste(img, (px, py))
        lines.append('  <SubTexture name="%s" x="%d" y="%d" width="%d" height="%d"/>'
                     % (name, px, py, img.width, img.height))
    lines.append("</TextureAtlas>")
    save(sheet, out, path + ".png")
    write_text(out, path + ".xml", "\n".join(lines) + "\n")


def wheel_data():
    items = [("coins_1", [25, 30]), ("coins_2", [50]), ("coins_3", [100, 150]), ("hammer", [1, 2]),
             ("shuffle", [1]), ("vert_line", [1]), ("exchange", [1]), ("box", [1]), ("talisman", [1])]
    groups = [{"itemID": i + 1, "items": [{"item_name": n, "amount": a} for a in amounts]}
              for i, (n, amounts) in enumerate(items)]
    classic = [1, 4, 2, 5, 9, 6, 3, 7, 8, 4]
    chances = [20, 12, 10, 10, 6, 10, 3, 10, 5, 14]
    golden = [2, 4, 3, 9, 8, 5, 2, 6, 3, 7]

    def layout(ids, weights):
        return {"sectors": [{"itemID": i, "chance_1": c} for i, c in zip(ids, weights)]}

    def balance(ids):
        return [{"stepID": s, "itemID": i} for s, i in enumerate(ids)]

    return {
        "wheels": {"free": [{"begin": 0, "end": -1, "name": "classic"}],
                   "buy": [{"begin": 0, "end": 9, "name": "classic"},
                           {"begin": 10, "end": -1, "name": "classic"},
                           {"begin": 10, "end": -1, "name": "golden"}]},
        "ArrowData": {"arrow1": {"arrowangle": [0.0, 0.15, 0.35, 0.5],
                                 "wheelangle": [0.6, 0.45, 0.3, 0.15], "speed": 6.0}},
        "Parameters": {"start_speed": 1.2, "breaking": 0.35, "change_balance_after": 5},
        "items": groups,
        "FirstPrizesTwists": {
            "use_balance_free": False,
            "free": {"0": balance([1, 4, 2])},
            "use_balance_buy": True,
            "buy": {"0": balance([1, 8, 4, 2, 9]), "1": balance([4, 1, 5, 6, 2]),
                    "2": balance([2, 6, 1, 3, 4])},
        },
        "Data": {"classic": layout(classic, chances), "golden": layout(golden, [12, 12, 8, 6, 6, 12, 12, 10, 8, 14])},
        "item_rating": [{"item_name": "coins_1", "price": 1}, {"item_name": "coins_2", "price": 1},
                        {"item_name": "coins_3", "price": 1}, {"item_name": "hammer", "price": 15},
                        {"item_name": "shuffle", "price": 15}, {"item_name": "vert_line", "price": 15},
                        {"item_name": "exchange", "price": 15}, {"item_name": "box", "price": 50},
                        {"item_name": "gems", "price": 20}, {"item_name": "disco", "price": 25},
                        {"item_name": "add_moves", "price": 25}],
    }


WHEEL_WINDOW = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The wheel window's background: a 700 x 660 frame at (10, 30) of a
     720 x 700 picture; the title ribbon over its top edge. -->
<root bgw="700" bgh="660" bgx="10" bgy="30" w="720" h="700">
  <part file="window.title_plate" x="100" y="0" sizex="520" sizey="70"/>
</root>
"""

DAILY_WINDOW = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The daily reward's background: an 880 x 520 frame at (10, 30) of a
     900 x 560 picture; the title ribbon over its top edge. -->
<root fw="880" fh="520" bgx="10" bgy="30" w="900" h="560">
  <part file="window.title_plate" x="190" y="0" sizex="520" sizey="70"/>
</root>
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = args.out
    write_text(out, "properties/wheel_of_fortune.json", json.dumps(wheel_data(), indent=2) + "\n")
    write_text(out, "properties/wheel_of_fortune.xml", WHEEL_WINDOW)
    write_text(out, "properties/dailyreward_window.xml", DAILY_WINDOW)

    frames = [("wheel", wheel(400)), ("arrow", arrow(40, 70)), ("dragon", dragon(120, 160, True)),
              ("win_field", ring(300, (250, 220, 90, 255))), ("glow", rays(360, (255, 240, 150, 150))),
              ("light_2048", disc(260, (255, 250, 210, 120), (255, 255, 255, 60)))]
    frames += [(name, disc(64, colour)) for name, colour in PRIZE_COLOURS.items()]
    frames += [("number_%d" % n, digit(n, 20, 28)) for n in range(10)]
    write_atlas(out, "images/wheel_of_fortune/wheel", frames)

    daily = "images/daily_reward/"
    pictures = {
        "present_field": plain(240, 300, (250, 235, 190, 255)),
        "accept": disc(80, (90, 190, 90, 255)),
        "present": plain(140, 140, (220, 70, 90, 255), (120, 20, 40, 255)),
        "present_cover": plain(140, 50, (240, 200, 60, 255), (120, 90, 10, 255)),
        "gold_1": disc(60, (250, 210, 60, 255)),
        "gold_2": disc(60, (245, 180, 30, 255)),
        "wheel": wheel(160),
        "wheel_glow": rays(260, (255, 240, 150, 150)),
        "reward_field": plain(200, 80, (120, 60, 140, 255), (60, 20, 80, 255)),
        "glow": rays(260, (255, 250, 200, 140)).resize((260, 320)),
        "dragon_sitting": dragon(140, 180, False),
        "dragon_stands": dragon(140, 180, True),
    }
    for name, img in pictures.items():
        save(img, out, daily + name + ".png")
    save(plain(260, 80, (70, 180, 70, 255), (30, 90, 30, 255)), out, "images/commons/buttons/btn2.png")
    save(plain(300, 90, (240, 150, 40, 255), (130, 70, 10, 255)), out, "images/commons/buttons/lose_btn.png")


if __name__ == "__main__":
    main()
