#!/usr/bin/env python3
"""Draws the developer tools' pictures with Pillow.

    make_cheats_art.py --out DIR

writes, under DIR:
  images/commons/buttons/win_btn.png        a grid cell's button (200 x 64);
  images/commons/buttons/btn1_.png          the wide button (240 x 64);
  images/commons/windows/small_window/bg.png  the difficulty window's plate;
  images/commons/windows/lose_window/timer_bg.png  a difficulty button;
  images/match3/interface/cheatpanel.png    the board piece panel's strip;
  images/match3/atlases/cheats.{xml,png}    the strip's pieces "0".."5" with
                                            their "v", "h" and "cb" forms and
                                            "multicolor".
The same inputs give the same bytes.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprite_art import write_atlas  # noqa: E402
from make_window_art import save  # noqa: E402

GREY = (60, 64, 72, 255)
EDGE = (200, 200, 210, 255)
PIECES = [(32, 196, 235, 255), (71, 255, 24, 255), (109, 61, 218, 255),
          (255, 204, 21, 255), (228, 41, 164, 255), (251, 61, 40, 255)]


def plate(w, h, fill, edge=EDGE):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle([0, 0, w - 1, h - 1], radius=min(w, h) // 5, fill=fill,
                                          outline=edge, width=3)
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(plate(200, 64, GREY), out, "images/commons/buttons/win_btn.png")
    save(plate(240, 64, (40, 70, 110, 255)), out, "images/commons/buttons/btn1_.png")
    save(plate(300, 220, (90, 60, 40, 240)), out, "images/commons/windows/small_window/bg.png")
    # Also the lose window's countdown plate: room for a digit of the
    # 75-point font at 1.75.
    save(plate(124, 124, (150, 40, 40, 255)), out, "images/commons/windows/lose_window/timer_bg.png")
    save(plate(68, 7 * 68, (30, 30, 40, 200)), out, "images/match3/interface/cheatpanel.png")
    # The atlas colours tell the forms apart: a line form is lighter, a cross
    # bomb darker, the multicolour piece white.
    frames = []
    for prefix, shade in (("", 1.0), ("v", 1.2), ("h", 1.1), ("cb", 0.6)):
        for i, colour in enumerate(PIECES):
            frames.append((prefix + str(i),
                           tuple(min(255, int(c * shade)) for c in colour[:3]) + (255,)))
    frames.append(("multicolor", (255, 255, 255, 255)))
    folder = os.path.join(out, "images", "match3", "atlases")
    os.makedirs(folder, exist_ok=True)
    write_atlas(folder, "cheats", (64, 64, 8, frames))


if __name__ == "__main__":
    main()
