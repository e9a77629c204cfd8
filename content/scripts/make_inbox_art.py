#!/usr/bin/env python3
"""Draws the messages window's pictures with Pillow.

    make_inbox_art.py --out DIR

writes, under DIR:
  images/commons/windows/notification/base.png  the window's plate (900 x 680);
  images/commons/fields/field_message2.png      a row's plate (800 x 84);
  images/commons/fields/field_ava2.png          the frame round a row's picture (76 x 76);
  images/commons/buttons/btn3.png               the accept button (240 x 80, its label drawn by the game);
  images/commons/buttons/btn3_grey.png          the same, greyed, while nothing is checked;
  images/commons/buttons/arrow_up.png           the list's scroll arrows (60 x 30);
  images/commons/buttons/arrow_down.png
  images/commons/icons/heart_1.png              a friend asks for a life (48 x 48, pale heart);
  images/commons/icons/heart_2.png              a friend sent a life (red heart);
  images/commons/icons/arrow_2.png              a friend sent moves (green arrow).
The same inputs give the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw

FRAME = (120, 70, 40, 255)
INSIDE = (244, 234, 163, 255)
ROW = (96, 62, 150, 255)
ROW_EDGE = (60, 36, 100, 255)


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def plate():
    img = Image.new("RGBA", (900, 680), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 899, 679], radius=40, fill=FRAME)
    d.rounded_rectangle([16, 16, 883, 663], radius=30, fill=INSIDE)
    return img


def row():
    img = Image.new("RGBA", (800, 84), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 799, 83], radius=18, fill=ROW_EDGE)
    d.rounded_rectangle([3, 3, 796, 80], radius=16, fill=ROW)
    return img


def avatar_frame():
    img = Image.new("RGBA", (76, 76), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 75, 75], radius=12, outline=(255, 214, 90, 255), width=5)
    return img


def button(colour, dark):
    w, h = 240, 80
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 4, w - 1, h - 1], radius=h // 3, fill=dark)
    d.rounded_rectangle([0, 0, w - 1, h - 6], radius=h // 3, fill=colour)
    return img


def arrow(up):
    img = Image.new("RGBA", (60, 30), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    points = [(0, 29), (59, 29), (30, 0)] if up else [(0, 0), (59, 0), (30, 29)]
    d.polygon(points, fill=(255, 214, 90, 255))
    return img


def heart(colour):
    img = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([4, 6, 26, 28], fill=colour)
    d.ellipse([22, 6, 44, 28], fill=colour)
    d.polygon([(5, 21), (43, 21), (24, 44)], fill=colour)
    return img


def moves_arrow():
    img = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([4, 18, 28, 30], fill=(40, 170, 60, 255))
    d.polygon([(28, 6), (46, 24), (28, 42)], fill=(40, 170, 60, 255))
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    out = ap.parse_args().out
    save(plate(), out, "images/commons/windows/notification/base.png")
    save(row(), out, "images/commons/fields/field_message2.png")
    save(avatar_frame(), out, "images/commons/fields/field_ava2.png")
    save(button((60, 170, 70, 255), (20, 110, 30, 255)), out, "images/commons/buttons/btn3.png")
    save(button((150, 150, 150, 255), (100, 100, 100, 255)), out, "images/commons/buttons/btn3_grey.png")
    save(arrow(True), out, "images/commons/buttons/arrow_up.png")
    save(arrow(False), out, "images/commons/buttons/arrow_down.png")
    save(heart((250, 170, 180, 255)), out, "images/commons/icons/heart_1.png")
    save(heart((220, 30, 50, 255)), out, "images/commons/icons/heart_2.png")
    save(moves_arrow(), out, "images/commons/icons/arrow_2.png")


if __name__ == "__main__":
    main()
