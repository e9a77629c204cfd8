#!/usr/bin/env python3
"""Makes the map castles' pictures and effects.

    make_castle_art.py --out DIR

writes, under DIR:
  images/map/castle/chapter1.{xml,png}  chapter 1's castle atlas: "castle1_1"
                   (the unbuilt castle, 240 x 200, grey stone) and
                   "castle1_2" (the built one, 240 x 220, gold);
  images/map/castle/bots/bots.{xml,png}  the good bot's flat pictures:
                   "good_bot_stand" and "good_bot_jump" (48 x 64, yellow);
  images/map/castle/cage.{json,atlas,png}  the prison's cage with up to five
                   bad bots inside: "1_full" (five), "2_bots_5" (four),
                   "3_bots_4" (three), "4_bots_3" (two), "5_bots_2" (one),
                   "6_bots_1" (none left), each a loop;
  images/map/castle/fx/glow.{json,atlas,png}  the glow round an unbuilt
                   castle: "animation1" to "animation4" (slower and wider);
  images/map/castle/fx/addbot.{json,atlas,png}  the flash as a good bot gets
                   home: "animation3";
  images/map/castle/fx/break.{json,atlas,png}  the cage breaking open:
                   "animation3" (shards flying apart, 1 s);
  images/map/castle/info/field.png, bot.png, evil_bot.png, prison.png,
  id_1.png       the castle info window's field (600 x 240), good and bad
                   bot (120 x 120), prison (200 x 200) and castle 1
                   (220 x 200);
  images/builds/info/field1.png  the info windows' text panel
                   (600 x 100; their arrow comes with the map windows' art);
  images/map/castle/info/field2.png, bots.png  the castle-open window's
                   field (600 x 170) and its row of cheering bots (140 x 100);
  images/open_castle/shelf.png  the prizes' shelf (560 x 120), and the prize
                   icons images/open_castle/<name>.png (80 x 80) of the
                   boosters gems, disco, add_moves and the power-ups hammer,
                   shuffle, vert_line, exchange and pack, with
                   images/bank/gold_1.png (coins) and
                   images/commons/icons/arrow_1.png (moves);
  images/commons/buttons/btn_receive.png, btn_get.png  the collect button
                   ("Collect", "Get", 220 x 70; the share box comes with
                   the carriage art);
  properties/CastleOpenWindow.xml  the castle-open window's background: a
                   680 x 550 frame at (20, 30) of a 720 x 590 picture, the
                   title ribbon over its top;
  properties/CastleWindow.xml  the castle info window's background: a
                   660 x 520 frame at (20, 30) of a 700 x 560 picture, the
                   title ribbon over its top;
  sounds/map/jail_open.wav, sounds/map/wow.wav  the cage breaking (a falling
                   rattle) and the castle-open window's cheer (a rising chord).
The same inputs give the same bytes.
"""

import argparse
import math
import os
import struct
import sys
import wave

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_spine_skeletons import Page, ellipse, keys, rounded, write  # noqa: E402

CASTLE_UNBUILT = (150, 150, 160, 255)
CASTLE_BUILT = (235, 195, 60, 255)
CAGE_BARS = (70, 60, 50, 255)
CAGE_BOT = (60, 110, 240, 255)
# The cage rows by bots left, from full to empty.
CAGE_ROWS = [("1_full", 5), ("2_bots_5", 4), ("3_bots_4", 3), ("4_bots_3", 2),
             ("5_bots_2", 1), ("6_bots_1", 0)]


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def castle_picture(w, h, fill):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle((20, h // 3, w - 21, h - 1), fill=fill, outline=(40, 40, 40, 255), width=3)
    for x in (0, w // 2 - 25, w - 50):
        d.rectangle((x, 0, x + 49, h // 3 + 10), fill=fill, outline=(40, 40, 40, 255), width=3)
    d.rectangle((w // 2 - 20, h - 60, w // 2 + 19, h - 1), fill=(60, 40, 30, 255))
    return img


def bot_picture(w, h, jump):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    top = 0 if jump else 8
    d.ellipse((4, top, w - 5, top + w - 8), fill=(240, 210, 40, 255), outline=(30, 30, 40, 255))
    d.rectangle((w // 2 - 10, top + w - 10, w // 2 + 9, h - 1), fill=(200, 160, 30, 255))
    return img


def write_atlas(out, path, frames):
    """path.xml and path.png: the frames (name, picture) side by side."""
    pad = 2
    width = sum(img.width + pad for _, img in frames)
    height = max(img.height for _, img in frames)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    base = os.path.basename(path)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<TextureAtlas imagePath="%s.png">' % base]
    x = 0
    for name, img in frames:
        sheet.paste(img, (x, 0))
        lines.append('  <SubTexture name="%s" x="%d" y="0" width="%d" height="%d"/>'
                     % (name, x, img.width, img.height))
        x += img.width + pad
    lines.append("</TextureAtlas>")
    save(sheet, out, path + ".png")
    with open(os.path.join(out, path + ".xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def cage():
    page = Page("cage.png")
    page.add("bars", 120, 100, lambda d, w, h: (
        d.rectangle((1, 1, w - 2, h - 2), outline=CAGE_BARS, width=5),
        [d.line((x, 2, x, h - 3), fill=CAGE_BARS, width=4) for x in range(20, w - 10, 20)]))
    page.add("bot", 18, 18, ellipse(CAGE_BOT))
    slots = [{"name": "bot%d" % i, "bone": "root", "attachment": "bot"} for i in range(5)]
    slots.append({"name": "bars", "bone": "root", "attachment": "bars"})
    skin = {"bars": {"bars": {"width": 120, "height": 100}}}
    for i in range(5):
        skin["bot%d" % i] = {"bot": {"x": -40 + i * 20, "y": -25, "width": 18, "height": 18}}
    animations = {}
    for name, shown in CAGE_ROWS:
        animations[name] = {"slots": {
            "bot%d" % i: {"color": keys("color", [(0, "ffffffff" if i < shown else "ffffff00"),
                                                  (0.5, "ffffffff" if i < shown else "ffffff00")],
                                        None)}
            for i in range(5)}}
    return page, {"skeleton": {"width": 120, "height": 100}, "bones": [{"name": "root"}],
                  "slots": slots, "skins": {"default": skin}, "animations": animations}


def glow():
    page = Page("glow.png")
    page.add("glow", 120, 120, ellipse((255, 240, 160, 150), None))
    animations = {}
    for i, (period, grow) in enumerate(((1.6, 1.15), (2.0, 1.25), (1.2, 1.1), (2.4, 1.3)), 1):
        animations["animation%d" % i] = {"bones": {"glow": {"scale": keys(
            ("x", "y"), [(0, (1, 1)), (period / 2, (grow, grow)), (period, (1, 1))])}}}
    return page, {"skeleton": {"width": 240, "height": 240},
                  "bones": [{"name": "root"}, {"name": "glow", "parent": "root"}],
                  "slots": [{"name": "glow", "bone": "glow", "attachment": "glow"}],
                  "skins": {"default": {"glow": {"glow": {"width": 240, "height": 240}}}},
                  "animations": animations}


def addbot():
    page = Page("addbot.png")
    page.add("flash", 64, 64, ellipse((255, 255, 200, 230), None))
    return page, {"skeleton": {"width": 128, "height": 128},
                  "bones": [{"name": "root"}, {"name": "flash", "parent": "root"}],
                  "slots": [{"name": "flash", "bone": "flash", "attachment": "flash"}],
                  "skins": {"default": {"flash": {"flash": {"width": 128, "height": 128}}}},
                  "animations": {"animation3": {
                      "bones": {"flash": {"scale": keys(("x", "y"), [(0, (0.2, 0.2)),
                                                                     (0.6, (1.4, 1.4))])}},
                      "slots": {"flash": {"color": keys("color", [(0, "ffffffff"),
                                                                  (0.6, "ffffff00")])}}}}}


def shards():
    page = Page("break.png")
    page.add("shard", 24, 12, rounded(CAGE_BARS, None))
    bones = [{"name": "root"}]
    slots, skin, moves = [], {}, {}
    for i, (dx, dy) in enumerate(((-80, 40), (80, 40), (-60, -60), (60, -60), (0, 90))):
        bones.append({"name": "s%d" % i, "parent": "root"})
        slots.append({"name": "s%d" % i, "bone": "s%d" % i, "attachment": "shard"})
        skin["s%d" % i] = {"shard": {"width": 24, "height": 12}}
        moves["s%d" % i] = {"translate": keys(("x", "y"), [(0, (0, 0)), (1.0, (dx, dy))]),
                            "rotate": keys("angle", [(0, 0), (1.0, 270)], None)}
    fade = {"s%d" % i: {"color": keys("color", [(0, "ffffffff"), (1.0, "ffffff00")])}
            for i in range(5)}
    return page, {"skeleton": {"width": 200, "height": 200}, "bones": bones, "slots": slots,
                  "skins": {"default": skin},
                  "animations": {"animation3": {"bones": moves, "slots": fade}}}


def write_wav(out, name, tones, length, rate=22050):
    """A mono 16-bit tone: the tones (start Hz, end Hz) summed, fading out."""
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    n = int(length * rate)
    frames = bytearray()
    phases = [0.0] * len(tones)
    for i in range(n):
        t = i / n
        v = 0.0
        for k, (f0, f1) in enumerate(tones):
            phases[k] += 2 * math.pi * (f0 + (f1 - f0) * t) / rate
            v += math.sin(phases[k])
        frames += struct.pack("<h", int(9000 * (1 - t) * v / len(tones)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


CASTLE_WINDOW = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The castle info window's background: a 660 x 520 frame at (20, 30) of a
     700 x 560 picture; the title ribbon over its top edge. -->
<root bgw="660" bgh="520" bgx="20" bgy="30" w="700" h="560">
  <part file="window.title_plate" x="170" y="0" sizex="360" sizey="70"/>
</root>
"""


CASTLE_OPEN_WINDOW = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The castle-open window's background: a 680 x 550 frame at (20, 30) of a
     720 x 590 picture; the title ribbon over its top edge. -->
<root fw="680" fh="550" bgx="20" bgy="30" w="720" h="590">
  <part file="window.title_plate" x="180" y="0" scalex="1.0"/>
</root>
"""

ICONS = {"gems": (80, 200, 240, 255), "disco": (230, 90, 200, 255), "add_moves": (90, 200, 90, 255),
         "hammer": (150, 100, 60, 255), "shuffle": (240, 170, 40, 255),
         "vert_line": (60, 120, 230, 255), "exchange": (200, 60, 60, 255),
         "pack": (170, 120, 230, 255)}


def icon(fill, size=80):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((4, 4, size - 5, size - 5), fill=fill, outline=(40, 30, 20, 255), width=3)
    d.ellipse((size // 4, size // 5, size // 2, size // 2 - 4), fill=(255, 255, 255, 160))
    return img


def button_face(w, h, label):
    from PIL import ImageFont
    img = plain(w, h, (70, 180, 70, 255), (30, 90, 30, 255))
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 30)
    d = ImageDraw.Draw(img)
    box = d.textbbox((0, 0), label, font=font)
    d.text(((w - box[2]) // 2, (h - box[3]) // 2 - 2), label, font=font, fill=(255, 255, 255, 255))
    return img


def plain(w, h, fill, outline=(90, 60, 30, 255)):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((0, 0, w - 1, h - 1), radius=12, fill=fill,
                                          outline=outline, width=3)
    return img


def round_bot(size, body, eyes):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((4, 4, size - 5, size - 5), fill=body, outline=(30, 30, 40, 255), width=3)
    for ex in (size // 3, 2 * size // 3):
        d.ellipse((ex - 8, size // 3, ex + 8, size // 3 + 16), fill=eyes)
    return img


def prison_picture(size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle((2, 2, size - 3, size - 3), outline=CAGE_BARS, width=8)
    for x in range(30, size - 10, 30):
        d.line((x, 4, x, size - 5), fill=CAGE_BARS, width=6)
    return img


def arrow_picture(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).polygon([(0, h // 3), (w // 2, h // 3), (w // 2, 0), (w - 1, h // 2),
                                 (w // 2, h - 1), (w // 2, 2 * h // 3), (0, 2 * h // 3)],
                                fill=(220, 60, 40, 255))
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    write_atlas(args.out, "images/map/castle/chapter1",
                [("castle1_1", castle_picture(240, 200, CASTLE_UNBUILT)),
                 ("castle1_2", castle_picture(240, 220, CASTLE_BUILT))])
    write_atlas(args.out, "images/map/castle/bots/bots",
                [("good_bot_stand", bot_picture(48, 64, False)),
                 ("good_bot_jump", bot_picture(48, 64, True))])
    for folder, name, make in (("images/map/castle", "cage", cage),
                               ("images/map/castle/fx", "glow", glow),
                               ("images/map/castle/fx", "addbot", addbot),
                               ("images/map/castle/fx", "break", shards)):
        page, skeleton = make()
        write(args.out, folder, name, page, skeleton)
    info = "images/map/castle/info/"
    save(plain(600, 240, (205, 170, 110, 255)), args.out, info + "field.png")
    save(round_bot(120, (240, 210, 40, 255), (30, 30, 40, 255)), args.out, info + "bot.png")
    save(round_bot(120, CAGE_BOT, (230, 40, 40, 255)), args.out, info + "evil_bot.png")
    save(prison_picture(200), args.out, info + "prison.png")
    save(castle_picture(220, 200, CASTLE_BUILT), args.out, info + "id_1.png")
    save(plain(600, 100, (250, 240, 200, 255)), args.out, "images/builds/info/field1.png")
    save(plain(600, 170, (190, 220, 150, 255)), args.out, info + "field2.png")
    bots = Image.new("RGBA", (140, 100), (0, 0, 0, 0))
    for k, x in enumerate((0, 45, 90)):
        bots.paste(round_bot(50, (240, 210, 40, 255), (30, 30, 40, 255)), (x, 50 - 20 * (k % 2)))
    save(bots, args.out, info + "bots.png")
    save(plain(560, 120, (150, 100, 60, 255), (90, 60, 30, 255)), args.out, "images/open_castle/shelf.png")
    for name, fill in ICONS.items():
        save(icon(fill), args.out, "images/open_castle/%s.png" % name)
    save(icon((250, 200, 40, 255)), args.out, "images/bank/gold_1.png")
    save(arrow_picture(80, 60), args.out, "images/commons/icons/arrow_1.png")
    save(button_face(220, 70, "Collect"), args.out, "images/commons/buttons/btn_receive.png")
    save(button_face(220, 70, "Get"), args.out, "images/commons/buttons/btn_get.png")
    os.makedirs(os.path.join(args.out, "properties"), exist_ok=True)
    for name, text in (("CastleWindow", CASTLE_WINDOW), ("CastleOpenWindow", CASTLE_OPEN_WINDOW)):
        with open(os.path.join(args.out, "properties/%s.xml" % name), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write(text)
    write_wav(args.out, "sounds/map/jail_open.wav", [(900, 200), (1300, 300)], 0.5)
    write_wav(args.out, "sounds/map/wow.wav", [(400, 600), (500, 750), (600, 900)], 0.7)


if __name__ == "__main__":
    main()
