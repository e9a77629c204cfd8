#!/usr/bin/env python3
"""Draws the made-up friends' pictures with Pillow.

    make_fake_friend_art.py --out DIR

writes, under DIR, images/friends/ava1.png, ava2.png and ava3.png: the
portraits of the three made-up friends who stand in for real ones (the
game frames them like any friend's picture), 96 x 96, each on a background
of its own colour. The same run gives the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw

SIZE = 96
SKIN = (236, 196, 160, 255)
# Background, hair and shirt of each made-up friend.
FRIENDS = [
    ((90, 170, 230, 255), (120, 70, 40, 255), (220, 80, 70, 255)),
    ((120, 200, 120, 255), (40, 30, 25, 255), (250, 200, 60, 255)),
    ((230, 150, 190, 255), (230, 190, 90, 255), (90, 90, 200, 255)),
]


def portrait(background, hair, shirt):
    img = Image.new("RGBA", (SIZE, SIZE), background)
    d = ImageDraw.Draw(img)
    s = SIZE
    d.pieslice((s * 0.12, s * 0.62, s * 0.88, s * 1.35), 180, 360, fill=shirt)
    d.ellipse((s * 0.28, s * 0.14, s * 0.72, s * 0.62), fill=hair)
    d.ellipse((s * 0.32, s * 0.22, s * 0.68, s * 0.62), fill=SKIN)
    for x in (0.43, 0.57):
        d.ellipse((s * x - 3, s * 0.38 - 3, s * x + 3, s * 0.38 + 3), fill=(40, 40, 50, 255))
    d.arc((s * 0.42, s * 0.42, s * 0.58, s * 0.54), 20, 160, fill=(150, 60, 60, 255), width=2)
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    folder = os.path.join(out, "images", "friends")
    os.makedirs(folder, exist_ok=True)
    for n, colours in enumerate(FRIENDS, 1):
        portrait(*colours).save(os.path.join(folder, "ava%d.png" % n), optimize=False)


if __name__ == "__main__":
    main()
