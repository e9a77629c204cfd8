#!/usr/bin/env python3
"""Draws the four custom cursor pictures with Pillow.

    make_cursors.py --out DIR

writes DIR/cursor_pointer.png (an arrow), cursor_hand.png (an open hand),
cursor_dragging.png (a closed hand) and cursor_text.png (an I-beam), 32 x 32,
white with a dark outline on transparent pixels. The same inputs give the
same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw

SIZE = 32
FILL = (255, 255, 255, 255)
LINE = (20, 20, 30, 255)


def canvas():
    img = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def pointer():
    img, d = canvas()
    d.polygon([(2, 2), (2, 26), (9, 20), (14, 30), (18, 28), (13, 18), (22, 18)], fill=FILL,
              outline=LINE)
    return img


def hand(closed):
    img, d = canvas()
    top = 12 if closed else 3
    for x in (8, 13, 18, 23):
        d.rounded_rectangle([x - 2, top, x + 2, 20], radius=2, fill=FILL, outline=LINE)
    d.rounded_rectangle([6, 14, 26, 29], radius=5, fill=FILL, outline=LINE)
    return img


def text():
    img, d = canvas()
    d.rectangle([14, 5, 17, 27], fill=FILL, outline=LINE)
    d.rectangle([9, 3, 22, 6], fill=FILL, outline=LINE)
    d.rectangle([9, 26, 22, 29], fill=FILL, outline=LINE)
    return img


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    pictures = {"pointer": pointer(), "hand": hand(False), "dragging": hand(True), "text": text()}
    for name, img in pictures.items():
        img.save(os.path.join(out, f"cursor_{name}.png"), optimize=False)


if __name__ == "__main__":
    main()
