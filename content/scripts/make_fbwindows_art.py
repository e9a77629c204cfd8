#!/usr/bin/env python3
"""Draws the Facebook windows' pictures with Pillow and writes the connect
window's background layout.

    make_fbwindows_art.py --out DIR

writes, under DIR:
  images/commons/windows/border_1_blue.png  the blue bottom border (64 x 12);
  images/commons/windows/border_2_blue.png  the blue side border (12 x 64);
  images/commons/windows/fb_icon.png        the round Facebook icon (120 x 120);
  images/commons/windows/fb_decoration.png  a ring of stars (200 x 200);
  images/commons/windows/dragon.png         a green dragon (200 x 240);
  images/commons/buttons/btn_close_blue.png the blue close button (56 x 56);
  images/commons/buttons/btn_connect.png    the connect button (320 x 96,
                                            "Connect");
  images/commons/buttons/bot_1.png, bot_2.png, bot_3.png  three small bots
                                            (56 x 56) in red, yellow, green;
  images/commons/buttons/btn1_grey.png      the inactive send button (240 x 64);
  images/commons/buttons/btn2_1.png         the check-all button (240 x 64);
  images/commons/fields/first_tab.png, second_tab.png  the tab strips
                                            (680 x 64), the first or the
                                            second tab raised;
  images/commons/fields/name_friend.png     a friend row's plate (320 x 72);
  images/commons/icons/heart_big.png        a big heart (100 x 90);
  properties/fb_connect_window.xml          the connect window's background
                                            layout (scale form).
The same inputs give the same bytes.
"""

import argparse
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_window_art import FONT, border, framed, labelled, save, write  # noqa: E402

BLUE = (40, 80, 170, 255)
BLUE_LIGHT = (90, 140, 230, 255)
FB_BLUE = (59, 89, 152, 255)
WHITE = (255, 255, 255, 255)


def close_blue():
    img = Image.new("RGBA", (56, 56), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([0, 0, 55, 55], fill=BLUE)
    d.ellipse([4, 4, 51, 51], fill=BLUE_LIGHT)
    d.line([17, 17, 38, 38], fill=WHITE, width=7)
    d.line([17, 38, 38, 17], fill=WHITE, width=7)
    return img


def fb_icon():
    img = Image.new("RGBA", (120, 120), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 119, 119], radius=26, fill=FB_BLUE)
    font = ImageFont.truetype(FONT, 96)
    box = d.textbbox((0, 0), "f", font=font)
    d.text((70 - (box[2] - box[0]) // 2 - box[0], 120 - box[3] + 6), "f", font=font, fill=WHITE)
    return img


def star_points(cx, cy, outer, inner, turn=0.0):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + turn + i * math.pi / 5
        points.append((round(cx + r * math.cos(a)), round(cy - r * math.sin(a))))
    return points


def decoration():
    img = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i in range(8):
        a = i * math.pi / 4
        cx, cy = 100 + 84 * math.cos(a), 100 + 84 * math.sin(a)
        d.polygon(star_points(cx, cy, 14, 6, a), fill=(255, 220, 90, 255))
    return img


def dragon():
    img = Image.new("RGBA", (200, 240), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    green, dark = (70, 170, 80, 255), (30, 100, 40, 255)
    d.polygon([(20, 120), (0, 40), (70, 100)], fill=dark)      # wing
    d.ellipse([40, 100, 170, 230], fill=green)                 # body
    d.ellipse([80, 20, 180, 110], fill=green)                  # head
    d.polygon([(100, 30), (110, 0), (125, 28)], fill=dark)     # horn
    d.polygon([(140, 28), (160, 2), (165, 34)], fill=dark)
    d.ellipse([140, 50, 156, 66], fill=WHITE)
    d.ellipse([145, 55, 153, 63], fill=(0, 0, 0, 255))
    d.ellipse([70, 140, 140, 220], fill=(200, 230, 120, 255))  # belly
    return img


def bot(colour):
    img = Image.new("RGBA", (56, 56), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    dark = tuple(max(0, c - 80) for c in colour[:3]) + (255,)
    d.rounded_rectangle([4, 10, 51, 55], radius=12, fill=dark)
    d.rounded_rectangle([6, 10, 49, 51], radius=12, fill=colour)
    d.line([28, 10, 28, 2], fill=dark, width=3)
    d.ellipse([24, 0, 32, 8], fill=dark)
    d.ellipse([14, 22, 24, 32], fill=WHITE)
    d.ellipse([32, 22, 42, 32], fill=WHITE)
    d.ellipse([17, 25, 22, 30], fill=(0, 0, 0, 255))
    d.ellipse([35, 25, 40, 30], fill=(0, 0, 0, 255))
    return img


def tab_strip(first_raised):
    w, h = 680, 64
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    raised, low = (250, 240, 200, 255), (200, 180, 130, 255)
    left, right = (raised, low) if first_raised else (low, raised)
    d.rounded_rectangle([0, 0, w // 2 - 3, h - 1], radius=18, fill=left)
    d.rounded_rectangle([w // 2 + 2, 0, w - 1, h - 1], radius=18, fill=right)
    return img


def heart_big():
    img = Image.new("RGBA", (100, 90), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    red = (220, 40, 70, 255)
    d.ellipse([0, 0, 54, 54], fill=red)
    d.ellipse([46, 0, 99, 54], fill=red)
    d.polygon([(4, 38), (96, 38), (50, 89)], fill=red)
    d.ellipse([16, 12, 32, 28], fill=(255, 160, 170, 255))
    return img


FB_CONNECT_WINDOW = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The Facebook offer's 700 x 520 plate with blue borders, the title
     ribbon over its top; made by make_fbwindows_art.py. -->
<root fw="700" fh="520" bgx="0" bgy="0" w="700" h="520">
  <part file="window.title_plate" x="100" y="4" scalex="1.4"/>
</root>
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(border(64, 12, True, BLUE, BLUE_LIGHT), out, "images/commons/windows/border_1_blue.png")
    save(border(12, 64, False, BLUE, BLUE_LIGHT), out, "images/commons/windows/border_2_blue.png")
    save(fb_icon(), out, "images/commons/windows/fb_icon.png")
    save(decoration(), out, "images/commons/windows/fb_decoration.png")
    save(dragon(), out, "images/commons/windows/dragon.png")
    save(close_blue(), out, "images/commons/buttons/btn_close_blue.png")
    save(labelled(320, 96, (60, 110, 210, 255), (20, 50, 120, 255), "Connect", 40), out,
         "images/commons/buttons/btn_connect.png")
    for i, colour in enumerate([(220, 60, 60, 255), (240, 200, 50, 255), (70, 190, 90, 255)]):
        save(bot(colour), out, "images/commons/buttons/bot_%d.png" % (i + 1))
    save(labelled(240, 64, (150, 150, 150, 255), (90, 90, 90, 255), "", 0), out,
         "images/commons/buttons/btn1_grey.png")
    save(labelled(240, 64, (60, 140, 200, 255), (20, 70, 120, 255), "", 0), out,
         "images/commons/buttons/btn2_1.png")
    save(tab_strip(True), out, "images/commons/fields/first_tab.png")
    save(tab_strip(False), out, "images/commons/fields/second_tab.png")
    save(framed(320, 72, (90, 60, 120, 255), (140, 100, 180, 255), 16, 14), out, "images/commons/fields/name_friend.png")
    save(heart_big(), out, "images/commons/icons/heart_big.png")
    write(out, "properties/fb_connect_window.xml", FB_CONNECT_WINDOW)


if __name__ == "__main__":
    main()
