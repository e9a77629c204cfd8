#!/usr/bin/env python3
"""Draws the comics' speech bubbles and the skip button with Pillow.

    make_comix_art.py --out DIR

writes DIR/comix/common/dialog.png (1376 x 730, a white rounded bubble
with a blue rim and a tail at its lower left), DIR/comix/common/dialog_small.png
(the same at 1376 x 500) and DIR/commons/buttons/skip_btn.png (a 180 x 72
rounded grey-blue button). The same inputs give the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw

RIM = (0, 114, 193, 255)
FILL = (255, 255, 255, 245)


def bubble(width, height):
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    body = height - 90
    d.rounded_rectangle([8, 8, width - 8, body], radius=min(120, body // 3), fill=FILL,
                        outline=RIM, width=10)
    tail = [(160, body - 6), (300, body - 6), (120, height - 8)]
    d.polygon(tail, fill=FILL)
    d.line([tail[0], tail[2], tail[1]], fill=RIM, width=10)
    return img


def skip_button():
    img = Image.new("RGBA", (180, 72), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([2, 2, 177, 69], radius=30, fill=(70, 110, 160, 255),
                        outline=(240, 240, 250, 255), width=4)
    d.polygon([(120, 20), (150, 36), (120, 52)], fill=(240, 240, 250, 255))
    return img


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(bubble(1376, 730), out, "comix/common/dialog.png")
    save(bubble(1376, 500), out, "comix/common/dialog_small.png")
    save(skip_button(), out, "commons/buttons/skip_btn.png")


if __name__ == "__main__":
    main()
