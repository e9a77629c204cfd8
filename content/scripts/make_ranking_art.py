#!/usr/bin/env python3
"""Draws the friends' ranking panel beside the end and level-start windows.

    make_ranking_art.py --out DIR

writes, under DIR:
  images/map/info/hs_panel.png          the panel (290 x 470), a plate with a
                                        title strip;
  images/friends/bg.png                 a friend's row (230 x 72);
  images/friends/fs_bg_player.png       the player's row (230 x 72), gold;
  images/friends/fs_circle.png          the waiting circle (64 x 64), a ring
                                        with a gap;
  images/friends/fs_btn_facebook.png    the connect row's button (230 x 64);
  images/friends/crown_1.png .. _3      the crowns of places 1-3 on tablets
                                        (40 x 28; phones show the pedestal's
                                        king01-03);
  images/numeric/0.png .. 9.png         the place digits (16 x 24);
  images/notifications/heart.png        the send-a-life heart (36 x 32);
  images/commons/buttons/bonus.png      the first-login bonus badge (40 x 40).
The same inputs give the same bytes.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_end_window_art import CLEAR, DARK, plate  # noqa: E402
from make_window_art import FONT, save  # noqa: E402

GOLD = (250, 200, 40, 255)
SILVER = (200, 200, 215, 255)
BRONZE = (190, 120, 60, 255)


def panel():
    img = plate(290, 470, (70, 110, 160, 255), DARK, 20, 5)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((14, 10, 275, 54), radius=12, fill=(40, 70, 120, 255))
    return img


def circle():
    img = Image.new("RGBA", (64, 64), CLEAR)
    d = ImageDraw.Draw(img)
    d.arc((4, 4, 59, 59), start=30, end=330, fill=(255, 255, 255, 255), width=8)
    return img


def crown(w, h, fill):
    img = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(img)
    base = h * 2 // 3
    d.polygon([(1, h - 1), (1, h // 4), (w // 4, base // 2), (w // 2, 1), (3 * w // 4, base // 2),
               (w - 2, h // 4), (w - 2, h - 1)], fill=fill, outline=DARK)
    return img


def digit(n):
    img = Image.new("RGBA", (16, 24), CLEAR)
    d = ImageDraw.Draw(img)
    font = ImageFont.truetype(FONT, 22)
    text = str(n)
    box = d.textbbox((0, 0), text, font=font)
    x = (16 - (box[2] - box[0])) // 2 - box[0]
    y = (24 - (box[3] - box[1])) // 2 - box[1]
    d.text((x, y), text, font=font, fill=(255, 240, 200, 255), stroke_width=1, stroke_fill=DARK)
    return img


def heart():
    img = Image.new("RGBA", (36, 32), CLEAR)
    d = ImageDraw.Draw(img)
    red = (220, 40, 60, 255)
    d.ellipse((1, 1, 19, 19), fill=red)
    d.ellipse((16, 1, 34, 19), fill=red)
    d.polygon([(2, 13), (34, 13), (18, 31)], fill=red)
    return img


def badge():
    img = Image.new("RGBA", (40, 40), CLEAR)
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, 39, 39), fill=(190, 130, 30, 255))
    d.ellipse((4, 4, 35, 35), fill=GOLD)
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(panel(), out, "images/map/info/hs_panel.png")
    save(plate(230, 72, (235, 225, 200, 255), DARK, 12, 3), out, "images/friends/bg.png")
    save(plate(230, 72, (250, 205, 90, 255), DARK, 12, 3), out, "images/friends/fs_bg_player.png")
    save(circle(), out, "images/friends/fs_circle.png")
    save(plate(230, 64, (60, 95, 180, 255), (30, 50, 110, 255), 18, 4), out, "images/friends/fs_btn_facebook.png")
    for n, fill in enumerate((GOLD, SILVER, BRONZE), 1):
        save(crown(40, 28, fill), out, "images/friends/crown_%d.png" % n)
    for n in range(10):
        save(digit(n), out, "images/numeric/%d.png" % n)
    save(heart(), out, "images/notifications/heart.png")
    save(badge(), out, "images/commons/buttons/bonus.png")


if __name__ == "__main__":
    main()
