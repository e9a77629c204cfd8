#!/usr/bin/env python3
"""Draws the main menu's Facebook login button and its coin award with Pillow.

    make_facebook_art.py --out DIR

writes, under DIR:
  images/commons/buttons/facebook_btn.png     the login button (420 x 110): a
                                              blue rounded plate with "Log in";
  images/commons/buttons/btn_bonus_coins.png  the award plate (220 x 76) the
                                              coin and the "+N" text sit on;
  images/commons/icons/coin.png               a gold coin (40 x 40).
The same inputs give the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
GOLD = (250, 200, 60, 255)
GOLD_DARK = (190, 130, 30, 255)


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def login_button():
    w, h = 420, 110
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=34, fill=(30, 50, 110, 255))
    d.rounded_rectangle((6, 6, w - 7, h - 13), radius=28, fill=(60, 95, 180, 255))
    font = ImageFont.truetype(FONT, 40)
    box = d.textbbox((0, 0), "Log in", font=font)
    d.text((30 - box[0], (h - 8 - (box[3] - box[1])) // 2 - box[1]), "Log in", font=font,
           fill=(255, 255, 255, 255))
    return img


def award_plate():
    w, h = 220, 76
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=26, fill=GOLD_DARK)
    d.rounded_rectangle((4, 4, w - 5, h - 5), radius=22, fill=(200, 40, 60, 255))
    return img


def coin():
    w = h = 40
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, w - 1, h - 1), fill=GOLD_DARK)
    d.ellipse((4, 4, w - 5, h - 5), fill=GOLD)
    d.ellipse((13, 13, w - 14, h - 14), outline=GOLD_DARK, width=3)
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(login_button(), out, "images/commons/buttons/facebook_btn.png")
    save(award_plate(), out, "images/commons/buttons/btn_bonus_coins.png")
    save(coin(), out, "images/commons/icons/coin.png")


if __name__ == "__main__":
    main()
