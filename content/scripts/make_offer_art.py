#!/usr/bin/env python3
"""Draws the offer window's pictures with Pillow and writes its layout.

    make_offer_art.py --out DIR

writes, under DIR:
  images/offer/plate.png         the window's plate (760 x 560): a violet
                                 frame, a lighter inside, a ribbon for the
                                 title and two round badges (sale, discount);
  images/offer/list_top.png, list_middle.png, list_bottom.png
                                 the item list's three pieces (320 wide; the
                                 middle one is stretched to the lines);
  images/offer/box.png           the gift box that pops after a purchase
                                 (150 x 150);
  properties/window_offer.xml    the layout: the plate drawn into the cached
                                 picture (no plain window plate under it:
                                 fw and fh 0), the list pieces and the box
                                 as named sprites.
The same inputs give the same bytes.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bank_art import save, write  # noqa: E402

FRAME = (96, 48, 140, 255)
INSIDE = (150, 110, 190, 255)
RIBBON = (220, 70, 110, 255)
BADGE = (250, 200, 50, 255)
BADGE_RING = (170, 110, 20, 255)
LIST = (110, 66, 40, 255)
LIST_EDGE = (60, 34, 18, 255)
BOX = (60, 170, 200, 255)
BOW = (230, 60, 60, 255)


W, H = 760, 560


def plate():
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 40, W - 1, H - 1], radius=44, fill=FRAME)
    d.rounded_rectangle([16, 56, W - 17, H - 17], radius=32, fill=INSIDE)
    d.polygon([(150, 6), (610, 6), (650, 50), (610, 94), (150, 94), (110, 50)], fill=RIBBON)
    for cx in (80, W - 80):
        d.ellipse([cx - 62, 58, cx + 62, 182], fill=BADGE_RING)
        d.ellipse([cx - 54, 66, cx + 54, 174], fill=BADGE)
    return img


def list_piece(h, top, bottom):
    img = Image.new("RGBA", (320, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 319, h - 1], fill=LIST)
    d.line([(0, 0), (0, h - 1)], fill=LIST_EDGE, width=4)
    d.line([(319, 0), (319, h - 1)], fill=LIST_EDGE, width=4)
    if top:
        d.line([(0, 1), (319, 1)], fill=LIST_EDGE, width=4)
    if bottom:
        d.line([(0, h - 2), (319, h - 2)], fill=LIST_EDGE, width=4)
    return img


def box():
    img = Image.new("RGBA", (150, 150), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([15, 55, 134, 144], fill=BOX)
    d.rectangle([5, 35, 144, 60], fill=BOX)
    d.rectangle([65, 35, 84, 144], fill=BOW)
    d.ellipse([35, 5, 75, 40], outline=BOW, width=8)
    d.ellipse([75, 5, 115, 40], outline=BOW, width=8)
    return img


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    out = args.out
    save(plate(), out, "images/offer/plate.png")
    save(list_piece(16, True, False), out, "images/offer/list_top.png")
    save(list_piece(8, False, False), out, "images/offer/list_middle.png")
    save(list_piece(16, False, True), out, "images/offer/list_bottom.png")
    save(box(), out, "images/offer/box.png")
    write(out, "properties/window_offer.xml",
          '<?xml version="1.0" encoding="UTF-8"?>\n'
          '<!-- The offer window, made by make_offer_art.py: the plate drawn into\n'
          '     the cached picture, the list pieces and the gift box as sprites. -->\n'
          '<root fw="0" fh="0" bgx="0" bgy="0" w="760" h="560">\n'
          '  <img file="images/offer/plate" x="0" y="0" sizex="760" sizey="560" im="1"/>\n'
          '  <spr name="lbt" file="images/offer/list_top" x="0" y="0" cx="0" cy="0"/>\n'
          '  <spr name="lbm" file="images/offer/list_middle" x="0" y="0" cx="0" cy="0"/>\n'
          '  <spr name="lbb" file="images/offer/list_bottom" x="0" y="0" cx="0" cy="0"/>\n'
          '  <spr name="box" file="images/offer/box" x="570" y="300" cx="0" cy="0"/>\n'
          '</root>\n')


if __name__ == "__main__":
    main()
