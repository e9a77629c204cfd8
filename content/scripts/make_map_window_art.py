#!/usr/bin/env python3
"""Draws the art of the map's level-start and chest windows with Pillow and
writes the chest window's background layout.

    make_map_window_art.py --out DIR

writes, under DIR:
  images/map/l_info/btn_play.png (260 x 90), btn_close.png (64 x 64)  the
      level-start window's buttons
  images/map/l_info/l_rate_bronze.png, l_rate_sylver.png, l_rate_gold.png
      the medals of the stars won (90 x 90)
  images/map/l_info/pedestal_long.png (200 x 60), pedestal_short.png
      (160 x 40)  the pedestals under the avatars
  images/map/b_info/field1.png (460 x 120)  the chest window's text field;
      field2.png (520 x 170), the field the chest and the carriage stand on;
      star.png (40 x 40), the star of the required line
  images/builds/info/chest.png (130 x 120), glow_rays2.png (180 x 180),
      arrow.png (70 x 50)
  properties/chest_info.xml  the chest window's background layout (size
      form: sizex, sizey)
The same run gives the same bytes.
"""

import argparse
import math
import os

import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_end_window_art import CLEAR, DARK, plate  # noqa: E402


def play_button():
    img = plate(260, 90, (80, 190, 90, 255), DARK, 30, 4)
    d = ImageDraw.Draw(img)
    d.polygon([(105, 20), (105, 70), (160, 45)], fill=(255, 255, 255, 255), outline=DARK)
    return img


def close_button():
    img = Image.new("RGBA", (64, 64), CLEAR)
    d = ImageDraw.Draw(img)
    d.ellipse((2, 2, 61, 61), fill=(200, 50, 40, 255), outline=DARK, width=3)
    d.line((20, 20, 44, 44), fill=(255, 255, 255, 255), width=7)
    d.line((44, 20, 20, 44), fill=(255, 255, 255, 255), width=7)
    return img


def medal(fill):
    img = Image.new("RGBA", (90, 90), CLEAR)
    d = ImageDraw.Draw(img)
    d.polygon([(30, 0), (45, 30), (60, 0)], fill=(60, 90, 200, 255))
    d.ellipse((12, 24, 78, 88), fill=fill, outline=DARK, width=3)
    d.ellipse((28, 40, 62, 72), outline=(255, 255, 255, 160), width=3)
    return img


def pedestal(w, h):
    img = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(img)
    d.polygon([(10, 0), (w - 11, 0), (w - 1, h - 1), (0, h - 1)], fill=(170, 130, 80, 255), outline=DARK)
    d.line((10, 6, w - 11, 6), fill=(220, 190, 130, 255), width=3)
    return img


def star(size, fill):
    img = Image.new("RGBA", (size, size), CLEAR)
    d = ImageDraw.Draw(img)
    c, r = size / 2, size / 2 - 2
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    d.polygon(points, fill=fill, outline=DARK)
    return img


def chest():
    img = Image.new("RGBA", (130, 120), CLEAR)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((5, 10, 124, 60), radius=20, fill=(150, 90, 40, 255), outline=DARK, width=3)
    d.rectangle((5, 50, 124, 115), fill=(130, 75, 30, 255), outline=DARK, width=3)
    d.rectangle((55, 45, 75, 75), fill=(240, 200, 60, 255), outline=DARK, width=2)
    return img


def glow():
    img = Image.new("RGBA", (180, 180), CLEAR)
    d = ImageDraw.Draw(img)
    for i in range(12):
        a = i * math.pi / 6
        b = a + math.pi / 18
        d.polygon([(90, 90), (90 + 88 * math.cos(a), 90 + 88 * math.sin(a)),
                   (90 + 88 * math.cos(b), 90 + 88 * math.sin(b))], fill=(255, 240, 150, 150))
    return img


def arrow():
    img = Image.new("RGBA", (70, 50), CLEAR)
    d = ImageDraw.Draw(img)
    d.polygon([(0, 15), (40, 15), (40, 0), (69, 25), (40, 49), (40, 35), (0, 35)],
              fill=(240, 170, 40, 255), outline=DARK)
    return img


PICTURES = {
    "images/map/l_info/btn_play.png": play_button,
    "images/map/l_info/btn_close.png": close_button,
    "images/map/l_info/l_rate_bronze.png": lambda: medal((190, 120, 60, 255)),
    "images/map/l_info/l_rate_sylver.png": lambda: medal((200, 200, 210, 255)),
    "images/map/l_info/l_rate_gold.png": lambda: medal((250, 200, 40, 255)),
    "images/map/l_info/pedestal_long.png": lambda: pedestal(200, 60),
    "images/map/l_info/pedestal_short.png": lambda: pedestal(160, 40),
    "images/map/b_info/field1.png": lambda: plate(460, 120, (120, 80, 50, 255), (70, 40, 20, 255), 16, 3),
    "images/map/b_info/field2.png": lambda: plate(520, 170, (200, 170, 120, 255), (120, 70, 30, 255), 20, 3),
    "images/map/b_info/star.png": lambda: star(40, (250, 210, 40, 255)),
    "images/builds/info/chest.png": chest,
    "images/builds/info/glow_rays2.png": glow,
    "images/builds/info/arrow.png": arrow,
}

# The chest window's plate: 600 x 470 on a 604 x 474 picture, the title
# plate across its top.
CHEST_INFO = """<?xml version="1.0" encoding="utf-8"?>
<root bgw="600" bgh="470" bgx="2" bgy="2" w="604" h="474">
  <plate file="window.title_plate" x="102" y="10" sizex="400" sizey="64"/>
</root>
"""


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for name, draw in PICTURES.items():
        save(draw(), args.out, name)
    path = os.path.join(args.out, "properties/chest_info.xml")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(CHEST_INFO)


if __name__ == "__main__":
    main()
