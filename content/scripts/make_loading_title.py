#!/usr/bin/env python3
"""Makes the title picture the title-look transition shows over its veil.

    make_loading_title.py --out DIR

writes DIR/loading/game_title_localize/title_game_img.png: a 320 x 96 plate,
a violet band with a gold rim on a transparent ground, and three gem shapes
(red, green, blue diamonds) across it. The same run gives the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw

WIDTH, HEIGHT = 320, 96
RIM = 240, 180, 40, 255
BAND = 110, 40, 150, 255
GEMS = (220, 40, 40, 255), (40, 200, 60, 255), (40, 80, 220, 255)


def title():
    img = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle((2, 8, WIDTH - 3, HEIGHT - 9), radius=18, fill=RIM)
    draw.rounded_rectangle((8, 14, WIDTH - 9, HEIGHT - 15), radius=14, fill=BAND)
    cy = HEIGHT // 2
    for i, colour in enumerate(GEMS):
        cx = WIDTH * (i + 1) // 4
        draw.polygon([(cx, cy - 24), (cx + 20, cy), (cx, cy + 24), (cx - 20, cy)], fill=colour)
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    folder = os.path.join(args.out, "loading", "game_title_localize")
    os.makedirs(folder, exist_ok=True)
    title().save(os.path.join(folder, "title_game_img.png"), optimize=False)


if __name__ == "__main__":
    main()
