#!/usr/bin/env python3
"""Draws the chapters' map pictures and the menu's game-services button with
Pillow.

    make_chapter_art.py --out DIR [--chapters N]

writes, under DIR:
  images/map/chapter<C>/map<K>.png  the five map sections of each chapter
                            (1024 x 768): a hillside in the chapter's colours
                            with a winding path, the section's number in the
                            corner;
  images/commons/buttons/btn_gp.png, btn_gpgs.png  the game-services button
                            signed out (grey) and signed in (green), 96 x 96.
The same inputs give the same bytes.
"""

import argparse
import math
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
RIM = (240, 190, 60, 255)
# Sky and ground of each chapter.
PALETTES = [((120, 180, 230), (70, 150, 60)), ((230, 170, 120), (150, 110, 60)),
            ((150, 140, 210), (60, 110, 120))]


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def section(chapter, k):
    w, h = 1024, 768
    sky, ground = PALETTES[(chapter - 1) % len(PALETTES)]
    img = Image.new("RGBA", (w, h), sky + (255,))
    d = ImageDraw.Draw(img)
    # A rolling hill line, a different phase for each section.
    hill = [(x, int(h * 0.45 + 40 * math.sin((x / w + k * 0.37) * 2 * math.pi))) for x in
            range(0, w + 16, 16)]
    d.polygon(hill + [(w, h), (0, h)], fill=ground + (255,))
    path = [(int(w * (0.2 + 0.6 * t) + 120 * math.sin(t * 5 + k)), int(h * (0.55 + 0.4 * t)))
            for t in [i / 20 for i in range(21)]]
    d.line(path, fill=(230, 210, 160, 255), width=28, joint="curve")
    font = ImageFont.truetype(FONT, 48)
    d.text((24, 16), "%d-%d" % (chapter, k), font=font, fill=(255, 255, 255, 255),
           stroke_width=3, stroke_fill=(40, 40, 40, 255))
    return img


def games_button(signed_in):
    w = h = 96
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, w - 1, h - 1), fill=RIM)
    d.ellipse((6, 6, w - 7, h - 7), fill=(50, 160, 80, 255) if signed_in else (120, 120, 130, 255))
    # A controller's outline: a rounded body and two buttons.
    d.rounded_rectangle((22, 36, 74, 62), radius=12, outline=(255, 255, 255, 255), width=5)
    d.ellipse((56, 42, 64, 50), fill=(255, 255, 255, 255))
    d.line((32, 49, 44, 49), fill=(255, 255, 255, 255), width=4)
    d.line((38, 43, 38, 55), fill=(255, 255, 255, 255), width=4)
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--chapters", type=int, default=2)
    args = parser.parse_args()
    for c in range(1, args.chapters + 1):
        for k in range(1, 6):
            save(section(c, k), args.out, "images/map/chapter%d/map%d.png" % (c, k))
    save(games_button(False), args.out, "images/commons/buttons/btn_gp.png")
    save(games_button(True), args.out, "images/commons/buttons/btn_gpgs.png")


if __name__ == "__main__":
    main()
