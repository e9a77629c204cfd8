#!/usr/bin/env python3
"""Draws the start-up loading screen's pictures with Pillow.

    make_loading_art.py --out DIR

writes, under DIR:
  loading/logo.png       the full-screen logo picture (1920 x 1080): a night
                         sky gradient with the game's name and a row of gems
                         in its upper half, leaving room below for the bar,
                         the progress line and the tip plate;
  loading/loading2.png   the bar drawn above the progress line (900 x 48);
  images/friends/ava_frame.png  the frame of a player's avatar (100 x 100);
  images/map/ava.png     the default avatar inside it (96 x 96);
  images/wait/1.png, 2.png, 3.png  the connecting indicator's success, failure
                         and busy pictures (64 x 64).
The same inputs give the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
GEMS = [(60, 120, 230), (60, 190, 90), (150, 100, 60), (240, 210, 60), (150, 150, 160),
        (220, 60, 60)]


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def logo():
    w, h = 1920, 1080
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / (h - 1)
        d.line([(0, y), (w, y)], fill=(int(20 + 40 * t), int(24 + 30 * t), int(70 + 60 * t), 255))
    size = 110
    left = (w - len(GEMS) * (size + 30) + 30) // 2
    for i, colour in enumerate(GEMS):
        x = left + i * (size + 30)
        y = 360
        d.polygon([(x + size // 2, y), (x + size, y + size // 2), (x + size // 2, y + size),
                   (x, y + size // 2)], fill=colour + (255,), outline=(255, 255, 255, 255))
    font = ImageFont.truetype(FONT, 180)
    text = "Halvex"
    box = d.textbbox((0, 0), text, font=font)
    d.text(((w - (box[2] - box[0])) // 2, 120), text, font=font, fill=(255, 236, 170, 255),
           stroke_width=6, stroke_fill=(60, 30, 10, 255))
    return img


def bar():
    img = Image.new("RGBA", (900, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 899, 47], radius=24, fill=(255, 255, 255, 60),
                        outline=(255, 236, 170, 255), width=4)
    for i in range(12):
        x = 40 + i * 70
        d.ellipse([x, 14, x + 20, 34], fill=GEMS[i % len(GEMS)] + (255,))
    return img


def avatar_frame():
    img = Image.new("RGBA", (100, 100), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 99, 99], radius=14, outline=(240, 200, 90, 255), width=6)
    return img


def avatar():
    img = Image.new("RGBA", (96, 96), (90, 140, 200, 255))
    d = ImageDraw.Draw(img)
    d.ellipse([30, 14, 66, 50], fill=(250, 220, 180, 255))
    d.pieslice([14, 52, 82, 120], 180, 360, fill=(250, 220, 180, 255))
    return img


def wait(kind):
    img = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([2, 2, 61, 61], fill=(30, 30, 40, 200), outline=(255, 255, 255, 255), width=3)
    if kind == 1:
        d.line([(16, 34), (28, 46), (48, 20)], fill=(90, 220, 90, 255), width=6)
    elif kind == 2:
        d.line([(20, 20), (44, 44)], fill=(230, 70, 70, 255), width=6)
        d.line([(44, 20), (20, 44)], fill=(230, 70, 70, 255), width=6)
    else:
        d.arc([14, 14, 50, 50], 0, 270, fill=(255, 236, 170, 255), width=6)
    return img


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(logo(), out, "loading/logo.png")
    save(bar(), out, "loading/loading2.png")
    save(avatar_frame(), out, "images/friends/ava_frame.png")
    save(avatar(), out, "images/map/ava.png")
    for kind in (1, 2, 3):
        save(wait(kind), out, f"images/wait/{kind}.png")


if __name__ == "__main__":
    main()
