#!/usr/bin/env python3
"""Makes the carriages' pictures, their dust and their sounds.

    make_carriage_art.py --out DIR

writes, under DIR:
  images/carriages/<N>/body.png, wheel.png  the carriage of carriage level
                   N - 1, N = 1..4: a coach body, bigger and brighter with
                   each level (body 120 x 80 up to 150 x 98, wheels 36 up to
                   42 pixels), a spoked wheel;
  images/carriages/shadow.png  the shadow under a carriage (150 x 24);
  images/map/spine/dust.{json,atlas,png}  the dust a carriage changes its
                   skin behind: "idle1" (a puff that grows and fades over a
                   second);
  sounds/map/map_carriage.wav, carriage_upgrade.wav  a carriage setting off
                   and a carriage changing its skin;
  images/builds/info/field.png, glow_rays.png, glow.png, dragon.png  the
                   new-carriage window's field (300 x 160), its turning rays
                   (360 x 360), glow (240 x 240) and the tutorials' dragon;
  images/commons/buttons/share_checkbox.png  the share box (the windows' check box);
  properties/NewChest.xml  the new-carriage window's background layout;
  images/carriage_viewer/field_lock.png, field_unlock.png  the carriage
                   board's row fields (560 x 180), carriage_lock.png,
                   carriage_unlock.png the frames round a row's carriage
                   (200 x 180), arrow_up.png, arrow_down.png its arrows;
  images/commons/buttons/btn_collect.png  a row's collect button (160 x 60);
  properties/award_window.xml  the carriage board's background layout;
  1024/images/commons/particles/fireworksCarriage.pyro, -iPhone.pyro  the
                   new-carriage window's fireworks (tablet and phone sizes).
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
from make_spine_skeletons import Page, ellipse, keys, write  # noqa: E402
from make_effects import emitter, star, texture, write_effects  # noqa: E402
from make_tutorial_art import dragon  # noqa: E402
from make_window_art import checkbox, save  # noqa: E402

# (body width, body height, wheel size, body colour) per folder.
FOLDERS = {
    1: (120, 80, 36, (150, 70, 40, 255)),
    2: (130, 86, 38, (40, 110, 170, 255)),
    3: (140, 92, 40, (60, 140, 70, 255)),
    4: (150, 98, 42, (200, 160, 40, 255)),
}


def body(w, h, fill):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((2, h // 4, w - 3, h - 3), radius=10, fill=fill, outline=(40, 25, 15, 255),
                        width=3)
    d.rounded_rectangle((w // 6, 2, w - w // 6 - 1, h // 4 + 6), radius=8, fill=fill,
                        outline=(40, 25, 15, 255), width=3)
    for x in (w // 4, w // 2 + 4):
        d.rectangle((x - 10, h // 4 + 10, x + 10, h // 2 + 8), fill=(230, 230, 200, 255),
                    outline=(40, 25, 15, 255), width=2)
    return img


def wheel(size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((1, 1, size - 2, size - 2), fill=(70, 45, 25, 255), outline=(20, 15, 10, 255), width=3)
    c = size / 2
    for k in range(4):
        a = k * math.pi / 4
        dx, dy = math.cos(a) * (c - 4), math.sin(a) * (c - 4)
        d.line((c - dx, c - dy, c + dx, c + dy), fill=(210, 180, 120, 255), width=3)
    d.ellipse((c - 4, c - 4, c + 4, c + 4), fill=(210, 180, 120, 255))
    return img


def shadow():
    img = Image.new("RGBA", (150, 24), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((0, 0, 149, 23), fill=(0, 0, 0, 90))
    return img


def dust():
    page = Page("dust.png")
    page.add("puff", 64, 64, ellipse((235, 225, 205, 230), None))
    return page, {
        "skeleton": {"width": 160, "height": 160},
        "bones": [{"name": "root"}, {"name": "puff", "parent": "root"}],
        "slots": [{"name": "puff", "bone": "puff", "attachment": "puff"}],
        "skins": {"default": {"puff": {"puff": {"width": 160, "height": 160}}}},
        "animations": {"idle1": {
            "bones": {"puff": {"scale": keys(("x", "y"), [(0, (0.3, 0.3)), (0.5, (1.2, 1.2)),
                                                         (1.0, (1.5, 1.5))])}},
            "slots": {"puff": {"color": keys("color", [(0, "ffffffff"), (0.6, "ffffffff"),
                                                       (1.0, "ffffff00")])}},
        }},
    }


def field():
    img = Image.new("RGBA", (300, 160), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((0, 20, 299, 159), fill=(120, 180, 90, 255), outline=(60, 110, 50, 255),
                                width=4)
    return img


def rays():
    img = Image.new("RGBA", (360, 360), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for k in range(12):
        a0, a1 = k * 30, k * 30 + 12
        d.pieslice((0, 0, 359, 359), a0, a1, fill=(255, 240, 160, 120))
    return img


def glow():
    img = Image.new("RGBA", (240, 240), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for r in range(120, 0, -10):
        d.ellipse((120 - r, 120 - r, 120 + r, 120 + r), fill=(255, 250, 200, 30))
    return img


NEW_CHEST = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The new-carriage window's background: a 700 x 520 frame at (20, 40) of
     a 740 x 580 picture, the title plate over its top edge. -->
<root fw="700" fh="520" bgx="20" bgy="40" w="740" h="580">
  <part file="window.title_plate" x="190" y="4" scalex="1.0"/>
</root>
"""


def plate(w, h, fill, outline):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).rectangle((1, 1, w - 2, h - 2), fill=fill, outline=outline, width=4)
    return img


def arrow(up):
    img = Image.new("RGBA", (64, 48), (0, 0, 0, 0))
    tip, base = (4, 44) if up else (44, 4)
    ImageDraw.Draw(img).polygon([(32, tip), (4, base), (60, base)], fill=(230, 180, 60, 255),
                                outline=(110, 70, 20, 255))
    return img


AWARD_WINDOW = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The carriage board's background: a 700 x 700 frame at (20, 40) of a
     740 x 760 picture, the title plate over its top edge (fw and fh repeat
     bgw and bgh for the window kit's composer). -->
<root bgw="700" bgh="700" fw="700" fh="700" bgx="20" bgy="40" w="740" h="760">
  <part file="window.title_plate" x="190" y="4"/>
</root>
"""


def fireworks(scale):
    size = lambda v: round(v * scale)  # noqa: E731
    return (["# Bursts of coloured sparks over a new carriage.", ""]
            + texture("spark", star(16))
            + emitter("fireworks", texture="spark", blend="additive", burst=60, rate=40,
                      duration=2.0, life="0.6 1.2", speed=f"{size(80)} {size(260)}", spread=360,
                      radius=size(200), gravity=f"0 {size(120)}", size=f"0 {size(16)}  1 {size(4)}",
                      colour="0 255 240 120  0.5 255 120 200  1 120 200 255", alpha="0 1  1 0",
                      max=240, seed=31))


def tone(path, seconds, f0, f1, volume=0.4, rate=22050):
    """A sine sweeping from f0 to f1 Hz with a short fade at both ends."""
    n = int(seconds * rate)
    frames = bytearray()
    phase = 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (f0 + (f1 - f0) * t) / rate
        env = min(1.0, i / (0.01 * rate), (n - i) / (0.1 * rate))
        frames += struct.pack("<h", int(32767 * volume * env * math.sin(phase)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for folder, (w, h, size, fill) in FOLDERS.items():
        save(body(w, h, fill), args.out, "images/carriages/%d/body.png" % folder)
        save(wheel(size), args.out, "images/carriages/%d/wheel.png" % folder)
    save(shadow(), args.out, "images/carriages/shadow.png")
    page, skeleton = dust()
    write(args.out, "images/map/spine", "dust", page, skeleton)
    for name, img in (("images/builds/info/field.png", field()), ("images/builds/info/glow_rays.png", rays()),
                      ("images/builds/info/glow.png", glow()), ("images/builds/info/dragon.png", dragon()),
                      ("images/commons/buttons/share_checkbox.png", checkbox())):
        save(img, args.out, name)
    viewer = (("field_lock", plate(560, 180, (200, 190, 170, 255), (120, 110, 90, 255))),
              ("field_unlock", plate(560, 180, (250, 235, 170, 255), (170, 130, 60, 255))),
              ("carriage_lock", plate(200, 180, (170, 170, 170, 255), (90, 90, 90, 255))),
              ("carriage_unlock", plate(200, 180, (255, 245, 200, 255), (200, 150, 50, 255))),
              ("arrow_up", arrow(True)), ("arrow_down", arrow(False)))
    for name, img in viewer:
        save(img, args.out, "images/carriage_viewer/%s.png" % name)
    save(plate(160, 60, (70, 170, 70, 255), (30, 90, 30, 255)), args.out, "images/commons/buttons/btn_collect.png")
    props = os.path.join(args.out, "properties")
    os.makedirs(props, exist_ok=True)
    with open(os.path.join(props, "NewChest.xml"), "w", encoding="utf-8") as f:
        f.write(NEW_CHEST)
    with open(os.path.join(props, "award_window.xml"), "w", encoding="utf-8") as f:
        f.write(AWARD_WINDOW)
    write_effects(os.path.join(args.out, "1024", "images", "commons", "particles"),
                  {"fireworksCarriage": lambda: fireworks(1.0), "fireworksCarriage-iPhone": lambda: fireworks(0.6)})
    sounds = os.path.join(args.out, "sounds", "map")
    os.makedirs(sounds, exist_ok=True)
    tone(os.path.join(sounds, "map_carriage.wav"), 0.4, 220, 330)
    tone(os.path.join(sounds, "carriage_upgrade.wav"), 0.6, 500, 1400)


if __name__ == "__main__":
    main()
