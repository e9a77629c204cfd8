#!/usr/bin/env python3
"""Makes the records a fresh sample backend starts with: what the people who
run the game would publish for this version (Pillow and the standard
library only).

    make_sample_update.py --out DIR

writes DIR/seed.json, {"classes": [{"className", "records": [...]}, ...]},
in the form the backend's "seed" control takes (a member
{"__file": {"name", "base64"}} becomes a stored file):
  Updates      a content update, version 1.25: the bonus table
               properties/bonus.xml with a fourth continue's bonus, and the
               archive level_pictures.zip whose updatedFiles.xml lists
               1024/ and 2048/ copies of the background a first launch's
               level 1 stands on, images/match3/bgs/bg0.png (a green meadow
               under a sun at 1024, a red dusk at 2048), each with its MD5
  UpdatesVer   this game version's entry: no update prompt, one device
  action       the sale files bank_action (the bank sale), action_powerup
               (the power-up bank sale, its start and end the download's),
               offers (the offers file of
               sample_offers.py),
               store_local_1 (a store sale with a segment) and local_1 (a
               bank sale whose end is the download's placeholder)
  offers       the custom offer window summer_pack's description
  offerImages  its downloaded picture summer_pack_art
  Progress, Notifications, Message_dev, Images
               the desktop Facebook account's friends' progress, the
               player's and a friend's mailbox, a developer news item and
               its picture record (make_social_content.py, so the ids agree)
The same run gives the same bytes.
"""

import argparse
import base64
import hashlib
import io
import json
import os
import sys
import zipfile

from PIL import ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from make_board_start_art import background  # noqa: E402
from make_social_content import records as social_records  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sample_offers  # noqa: E402

GAME_VERSION = "1.5.1"  # what the game tells the backend it is
UPDATE_VERSION = 1.25   # exact in single precision
LEVEL_BACKGROUND = "images/match3/bgs/bg0.png"


def png(img):
    data = io.BytesIO()
    img.save(data, format="PNG", optimize=False)
    return data.getvalue()


def stored(name, data):
    return {"__file": {"name": name, "base64": base64.b64encode(data).decode("ascii")}}


def archive(entries):
    """A zip of (name, bytes) with fixed dates, so its bytes repeat."""
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as z:
        for name, body in entries:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, body)
    return data.getvalue()


def update_record(filename, data, directory=""):
    record = {
        "filename": filename,
        "file": stored(filename, data),
        "md5": hashlib.md5(data).hexdigest(),
        "version": UPDATE_VERSION,
        "application_version": GAME_VERSION,
        "device": "all",
        "language": "all",
        "platform": "all",
    }
    if directory:
        record["directory"] = directory
    return record


BONUS_TABLE = b"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Bonuses offered with a continue, by the continue's number; the sample
     update adds the fourth. -->
<root>
  <bonus id="1" num="5" type="moves" image="images/commons/icons/arrow_1"/>
  <bonus id="2" num="1" type="hammer" image="images/open_castle/hammer"/>
  <bonus id="3" num="10" type="moves" image="images/commons/icons/arrow_1"/>
  <bonus id="4" num="15" type="moves" image="images/commons/icons/arrow_1"/>
</root>
"""


def level_pictures():
    meadow = background(1138, 1138, (150, 210, 120), (40, 120, 50))
    d = ImageDraw.Draw(meadow)
    d.ellipse((860, 90, 1040, 270), fill=(255, 225, 90, 255))  # a sun
    dusk = background(1138, 1138, (120, 20, 30), (230, 90, 60))
    manifest = ("<?xml version=\"1.0\"?>\n<files>\n"
                "  <file name=\"1024/%s\"/>\n  <file name=\"2048/%s\"/>\n</files>\n"
                % (LEVEL_BACKGROUND, LEVEL_BACKGROUND)).encode()
    return archive([("updatedFiles.xml", manifest),
                    ("1024/" + LEVEL_BACKGROUND, png(meadow)),
                    ("2048/" + LEVEL_BACKGROUND, png(dusk))])


# The store sale: two boosters cheaper for two days, for players from
# level 2 on; the next store sale waits an hour after its end.
STORE_SALE = json.dumps({
    "type": "sale", "time": 172800, "timeout": 3600, "level": 0, "purchase": 0,
    "last_purchase": 0, "stuck_lvl": 0,
    "items": [
        {"boost_type": "hammer", "price": 60, "old_price": 90, "percent": 33,
         "time_booster": 0, "popular": True, "best": False},
        {"boost_type": "shuffle", "price": 45, "old_price": 60, "percent": 25,
         "time_booster": 0, "popular": False, "best": True},
    ],
    "segment": {"min_level": 2},
})
# The bank sale: more coins on three bundles. Its end is the ten-character
# placeholder the download replaces with the sale's end.
BANK_SALE = (
    '{"type": "sale", "time": 0000000000, "items": ['
    '{"price_id": "coins.pack.2", "gold_count": 120, "old_price": 80, "button_id": 1, '
    '"percent": 50, "popular": true, "best": false, "item_id": "", "item_count": 0, "type": ""}, '
    '{"price_id": "coins.pack.4", "gold_count": 500, "old_price": 350, "button_id": 3, '
    '"percent": 43, "popular": false, "best": true, "item_id": "", "item_count": 0, "type": ""}, '
    '{"price_id": "coins.pack.6", "gold_count": 2400, "old_price": 1600, "button_id": 5, '
    '"percent": 50, "popular": false, "best": false, "item_id": "", "item_count": 0, "type": ""}'
    '], "segment": {}}')

# The power-up bank sale: three hammers with the third bundle. Its start and
# end of 0 become the download's now and a day later.
POWERUP_SALE = (
    '{"type": "power", "starttime": 0, "time": 0, "items": ['
    '{"item_id": "hammer", "type": "power_up", "item_count": 3, "button_id": 2, "pack_count": 0}'
    '], "segment": {}}')


def sale(filename, text, version=1.0, suffix=".json"):
    return {
        "filename": filename,
        "file": stored(filename + suffix, text.encode()),
        "version": version,
        "action_active": True,
        "end_time": 4102444800,  # 2100-01-01
        "platform": "all",
        "segment": "all",
        "app_version": GAME_VERSION,
    }


def classes():
    return [
        {"className": "Updates", "records": [
            update_record("bonus.xml", BONUS_TABLE, "properties"),
            update_record("level_pictures.zip", level_pictures()),
        ]},
        {"className": "UpdatesVer", "records": [
            {"GameVersion": GAME_VERSION, "platform": "all", "CritUpdVer": 0,
             "Multidevices": False},
        ]},
        {"className": "action", "records": [
            sale("bank_action", '{"bank": {"discount": 20}, "end_time": 4102444800}'),
            sale("action_powerup", POWERUP_SALE),
            sale("offers", sample_offers.offers_file(), suffix=".xml"),
            sale("store_local_1", STORE_SALE),
            sale("local_1", BANK_SALE),
        ]},
        {"className": "offers", "records": [
            {"offer": "summer_pack", "platform": "all", "app_version": GAME_VERSION,
             "file": stored("summer_pack.xml", sample_offers.window_file().encode())},
        ]},
        {"className": "offerImages", "records": [
            {"name": "summer_pack_art", "platform": "all", "app_version": GAME_VERSION,
             "language": "all", "device": "all",
             "file": stored("summer_pack_art.png", sample_offers.picture())},
        ]},
    ]


def social_classes():
    """The desktop account's people as the backend knows them (make_social_content.py)."""
    return [{"className": name, "records": records}
            for name, records in sorted(social_records().items())]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    out = ap.parse_args().out
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "seed.json")
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        json.dump({"classes": classes() + social_classes()}, f, indent=1, sort_keys=True)
        f.write("\n")
    os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
