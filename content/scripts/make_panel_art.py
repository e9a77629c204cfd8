#!/usr/bin/env python3
"""Draws the coin panel's and the friends list's pictures with Pillow.

    make_panel_art.py --out DIR

writes, under DIR:
  images/commons/upper_interface/gui_gold.png          the map-look coin plate;
  images/match3/interface/gold_panel.png               the match-3 coin plate;
  images/commons/upper_interface/interface_crystal.png the coin icon;
  images/commons/upper_interface/label.png             the sale label;
  images/commons/buttons/shop_add.png                  the add-coins button;
  images/commons/list/item_plate.png                   a list entry's plate;
  images/commons/list/arrow_up.png, arrow_down.png     the page-step arrows.
The same inputs give the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw

WOOD = (120, 72, 36, 255)
WOOD_LIGHT = (170, 112, 60, 255)
GOLD = (255, 214, 90, 255)
GOLD_DARK = (196, 140, 30, 255)
GREEN = (70, 170, 60, 255)
WHITE = (255, 255, 255, 255)
RED = (210, 50, 40, 255)


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def plate(w, h, fill, rim):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=h // 3, fill=rim)
    d.rounded_rectangle((3, 3, w - 4, h - 4), radius=h // 3 - 2, fill=fill)
    return img


def coin(size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, size - 1, size - 1), fill=GOLD_DARK)
    d.ellipse((3, 3, size - 4, size - 4), fill=GOLD)
    d.rectangle((size // 2 - 2, size // 4, size // 2 + 1, 3 * size // 4), fill=GOLD_DARK)
    return img


def add_button(size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, size - 1, size - 1), fill=(30, 100, 30, 255))
    d.ellipse((3, 3, size - 4, size - 4), fill=GREEN)
    t = size // 8
    d.rectangle((size // 2 - t, size // 4, size // 2 + t - 1, 3 * size // 4), fill=WHITE)
    d.rectangle((size // 4, size // 2 - t, 3 * size // 4, size // 2 + t - 1), fill=WHITE)
    return img


def arrow(size, up):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    pts = [(size // 2, 4), (size - 5, size - 5), (4, size - 5)]
    if not up:
        pts = [(x, size - 1 - y) for x, y in pts]
    d.polygon(pts, fill=GOLD, outline=GOLD_DARK)
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    out = ap.parse_args().out
    save(plate(220, 64, WOOD_LIGHT, WOOD), out, "images/commons/upper_interface/gui_gold.png")
    save(plate(220, 64, (60, 90, 150, 255), (30, 50, 100, 255)), out,
         "images/match3/interface/gold_panel.png")
    save(coin(48), out, "images/commons/upper_interface/interface_crystal.png")
    save(plate(72, 28, RED, (140, 20, 20, 255)), out, "images/commons/upper_interface/label.png")
    save(add_button(56), out, "images/commons/buttons/shop_add.png")
    save(plate(180, 200, (250, 240, 220, 255), WOOD), out, "images/commons/list/item_plate.png")
    save(arrow(48, True), out, "images/commons/list/arrow_up.png")
    save(arrow(48, False), out, "images/commons/list/arrow_down.png")


if __name__ == "__main__":
    main()
