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
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_window_art import framed, labelled, save  # noqa: E402

FRAME = (120, 70, 40, 255)
INSIDE = (244, 234, 163, 255)
ROW = (96, 62, 150, 255)
ROW_EDGE = (60, 36, 100, 255)


def avatar_frame():
    img = Image.new("RGBA", (76, 76), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 75, 75], radius=12, outline=(255, 214, 90, 255), width=5)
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
    save(framed(900, 680, FRAME, INSIDE, 40, 30, 16), out, "images/commons/windows/notification/base.png")
    save(framed(800, 84, ROW_EDGE, ROW, 18, 16), out, "images/commons/fields/field_message2.png")
    save(avatar_frame(), out, "images/commons/fields/field_ava2.png")
    # The accept label is drawn by the window, over a plain face.
    save(labelled(240, 80, (60, 170, 70, 255), (20, 110, 30, 255), "", 0), out, "images/commons/buttons/btn3.png")
    save(labelled(240, 80, (150, 150, 150, 255), (100, 100, 100, 255), "", 0), out,
         "images/commons/buttons/btn3_grey.png")
    save(arrow(True), out, "images/commons/buttons/arrow_up.png")
    save(arrow(False), out, "images/commons/buttons/arrow_down.png")
    save(heart((250, 170, 180, 255)), out, "images/commons/icons/heart_1.png")
    save(heart((220, 30, 50, 255)), out, "images/commons/icons/heart_2.png")
    save(moves_arrow(), out, "images/commons/icons/arrow_2.png")


if __name__ == "__main__":
    main()
