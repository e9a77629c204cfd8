#!/usr/bin/env python3
"""Draws the pictures of a level's end with Pillow.

    make_level_end_art.py --out DIR

writes, under DIR/images/:
  match3/interface/star_fly.png  the bonus star that flies from the board to
      the score panel, 40 x 40, gold with a dark rim, clear around it
  bank/dragon_sad.png            the sad dragon of the exit confirmation,
      96 x 96: a green head with drooping eyes and a frown, clear around it
The same run gives the same bytes.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_frame_art import star  # noqa: E402

CLEAR = (0, 0, 0, 0)


def sad_dragon(size):
    img = Image.new("RGBA", (size, size), CLEAR)
    d = ImageDraw.Draw(img)
    green, dark = (70, 170, 80, 255), (20, 70, 30, 255)
    # Horns, then the head over them.
    d.polygon([(22, 26), (14, 2), (36, 18)], fill=(230, 220, 180, 255), outline=dark)
    d.polygon([(size - 22, 26), (size - 14, 2), (size - 36, 18)], fill=(230, 220, 180, 255),
              outline=dark)
    d.ellipse((8, 12, size - 9, size - 5), fill=green, outline=dark, width=3)
    # Eyes that droop outwards, with their pupils low.
    for cx in (32, size - 32):
        d.ellipse((cx - 10, 38, cx + 10, 58), fill=(250, 250, 250, 255), outline=dark)
        d.ellipse((cx - 4, 48, cx + 4, 56), fill=dark)
    d.line([(20, 36), (42, 30)], fill=dark, width=3)
    d.line([(size - 20, 36), (size - 42, 30)], fill=dark, width=3)
    # The frown and a tear.
    d.arc((30, 68, size - 31, 92), start=200, end=340, fill=dark, width=3)
    d.ellipse((18, 60, 26, 72), fill=(90, 160, 250, 255))
    return img


PICTURES = {
    "match3/interface/star_fly.png": lambda: star(40, (250, 200, 40, 255), (140, 90, 10, 255)),
    "bank/dragon_sad.png": lambda: sad_dragon(96),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for name, make in PICTURES.items():
        path = os.path.join(args.out, "images", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        make().save(path, optimize=False)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
