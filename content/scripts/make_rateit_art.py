#!/usr/bin/env python3
"""Draws the rate window's pictures with Pillow.

    make_rateit_art.py --out DIR

writes, under DIR:
  images/rateit/base.png                the window's plate (640 x 400): a light
                                        frame with five stars where the title
                                        and the text leave room;
  images/commons/buttons/btn_rate.png   the rate button (240 x 80, "Rate").
The same inputs give the same bytes.
"""

import argparse
import math
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FRAME = (92, 54, 128, 255)
INSIDE = (38, 28, 70, 255)
STAR = (255, 214, 90, 255)


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def star(d, cx, cy, outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / 5
        points.append((round(cx + r * math.cos(a)), round(cy - r * math.sin(a))))
    d.polygon(points, fill=STAR)


def base():
    img = Image.new("RGBA", (640, 400), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 639, 399], radius=36, fill=FRAME)
    # Dark inside: the body text is white, the title pink.
    d.rounded_rectangle([14, 14, 625, 385], radius=26, fill=INSIDE)
    for i in range(5):
        star(d, 200 + i * 60, 262, 22, 9)
    return img


def rate_button():
    w, h = 240, 80
    colour = (230, 120, 40, 255)
    dark = (160, 60, 10, 255)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 4, w - 1, h - 1], radius=h // 3, fill=dark)
    d.rounded_rectangle([0, 0, w - 1, h - 6], radius=h // 3, fill=colour)
    font = ImageFont.truetype(FONT, 34)
    label = "Rate"
    box = d.textbbox((0, 0), label, font=font)
    d.text(((w - (box[2] - box[0])) // 2 - box[0], (h - 6 - (box[3] - box[1])) // 2 - box[1]),
           label, font=font, fill=(255, 255, 255, 255), stroke_width=2, stroke_fill=dark)
    return img


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(base(), out, "images/rateit/base.png")
    save(rate_button(), out, "images/commons/buttons/btn_rate.png")


if __name__ == "__main__":
    main()
