#!/usr/bin/env python3
"""Makes the level's power-up bar: its pictures and sounds (sox, Debian
package sox; Pillow, Debian package python3-pil).

    make_power_up_content.py --out DIR

writes, under DIR,
  images/match3/atlases/gui_atlas.{xml,png}  "cell_bg", "boost", "coin", "count",
                                             "hammer", "shuffle", "vert_line", "exchange"
  images/match3/spine/power_up_select.{json,atlas,png}  "animation" (1 s loop), the ring
                                             round the selected slot
  sounds/match3/power_vert_line.wav          "match3.power_vert_line", the line falling down its column
  sounds/match3/power_shuffle.wav            "match3.power_shuffle", the board's pieces shuffled
  sounds/match3/power_exchange.wav           "match3.power_exchange", the magic ball taking a piece
The same run gives the same bytes.
"""

import argparse
import os
import shutil
import sys

from PIL import ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_fx import solid, write_atlas  # noqa: E402
from make_sounds import mono  # noqa: E402
from make_spine_skeletons import Page, keys, write  # noqa: E402

# Slots of 76 units stand 80 apart in the 320 units left for the bar.
CELL = 76
ICON = 56
OUTLINE = (30, 20, 40, 255)


def plate(fill):
    def paint(img):
        w, h = img.size
        ImageDraw.Draw(img).rounded_rectangle((0, 0, w - 1, h - 1), radius=w // 6, fill=fill,
                                              outline=(200, 170, 240, 255), width=2)
    return paint


def round_badge(fill, rim):
    def paint(img):
        w, h = img.size
        ImageDraw.Draw(img).ellipse((1, 1, w - 2, h - 2), fill=fill, outline=rim, width=2)
    return paint


def hammer(img):
    d = ImageDraw.Draw(img)
    d.rectangle((24, 20, 32, 52), fill=(150, 100, 60, 255), outline=OUTLINE)
    d.rounded_rectangle((8, 6, 48, 22), radius=4, fill=(170, 170, 185, 255), outline=OUTLINE, width=2)


def shuffle(img):
    d = ImageDraw.Draw(img)
    d.arc((8, 8, 48, 48), 200, 340, fill=(90, 220, 120, 255), width=7)
    d.arc((8, 8, 48, 48), 20, 160, fill=(90, 220, 120, 255), width=7)
    d.polygon([(44, 14), (52, 28), (36, 26)], fill=(90, 220, 120, 255))
    d.polygon([(12, 42), (4, 28), (20, 30)], fill=(90, 220, 120, 255))


def vert_line(img):
    d = ImageDraw.Draw(img)
    d.rectangle((22, 4, 34, 52), fill=(120, 200, 255, 255), outline=OUTLINE)
    d.polygon([(28, 0), (40, 14), (16, 14)], fill=(220, 240, 255, 255))
    d.polygon([(28, 55), (40, 42), (16, 42)], fill=(220, 240, 255, 255))


def exchange(img):
    d = ImageDraw.Draw(img)
    d.ellipse((6, 6, 50, 50), fill=(230, 120, 230, 255), outline=OUTLINE, width=2)
    d.ellipse((16, 14, 28, 26), fill=(255, 230, 255, 255))


FRAMES = [
    ("cell_bg", CELL, CELL, plate((60, 40, 90, 230))),
    ("boost", CELL, CELL, solid((0, 0, 0, 0))),
    ("coin", 24, 24, round_badge((250, 200, 40, 255), (150, 100, 10, 255))),
    ("count", 40, 40, round_badge((210, 40, 40, 255), (255, 255, 255, 255))),
    ("hammer", ICON, ICON, hammer),
    ("shuffle", ICON, ICON, shuffle),
    ("vert_line", ICON, ICON, vert_line),
    ("exchange", ICON, ICON, exchange),
]


def select_skeleton():
    """A golden ring round the selected slot, pulsing once a second; drawn at
    twice the slot's size, as the phone's skeletons are shown at half."""
    size = 2 * (CELL + 20)
    page = Page("power_up_select.png")

    def ring(d, w, h):
        for i, a in enumerate((90, 160, 255)):
            d.rounded_rectangle((i * 4, i * 4, w - 1 - i * 4, h - 1 - i * 4), radius=w // 5,
                                outline=(255, 220, 80, a), width=6)
    page.add("ring", size, size, ring)
    skeleton = {
        "skeleton": {"width": size, "height": size},
        "bones": [{"name": "root"}, {"name": "ring", "parent": "root"}],
        "slots": [{"name": "ring", "bone": "ring", "attachment": "ring"}],
        "skins": {"default": {"ring": {"ring": {"width": size, "height": size}}}},
        "animations": {"animation": {
            "bones": {"ring": {"scale": keys(("x", "y"), [(0, (1, 1)), (0.5, (1.06, 1.06)),
                                                         (1.0, (1, 1))])}},
            "slots": {"ring": {"color": keys("color", [(0, "ffffffff"), (0.5, "ffffff99"),
                                                       (1.0, "ffffffff")])}},
        }},
    }
    return page, skeleton


SOUNDS = {
    "power_vert_line": ["synth", "0.35", "sawtooth", "1800-300", "fade", "q", "0.005", "0.35", "0.1",
                        "vol", "0.35"],
    "power_shuffle": ["synth", "0.45", "pinknoise", "bandpass", "900", "400", "tremolo", "12", "60",
                      "fade", "q", "0.01", "0.45", "0.15", "vol", "0.45"],
    "power_exchange": ["synth", "0.4", "sine", "500-1400", "sine", "700-2000", "fade", "q", "0.005",
                       "0.4", "0.15", "vol", "0.35"],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    if not shutil.which("sox"):
        sys.exit("make_power_up_content.py: sox is missing (Debian package sox)")
    atlases = os.path.join(out, "images", "match3", "atlases")
    sounds = os.path.join(out, "sounds", "match3")
    os.makedirs(atlases, exist_ok=True)
    os.makedirs(sounds, exist_ok=True)
    write_atlas(atlases, "gui_atlas", FRAMES)
    write(os.path.join(out, "images"), "match3/spine", "power_up_select", *select_skeleton())
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)


if __name__ == "__main__":
    main()
