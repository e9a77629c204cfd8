#!/usr/bin/env python3
"""Draws the match-3 board's frame pieces, the score decoration, the strip
under the board and the drop exit marker with Pillow.

    make_board_frame_art.py --out DIR

writes, under DIR/images/match3/:
  border/border_00.png         the horizontal edge, 64 x 16, its outer side up
  border/border_01.png         the vertical edge, 16 x 64, its outer side left
  border/border_corner_00.png  the outer corner, 16 x 16, as at a top-left cell
  border/border_corner_01.png  the inner corner, 16 x 16, the cells to its
                               right and below
  interface/score_border_left.png, score_border_right.png   the score road's
      ends; score_border_center.png and score_border_center2.png its middle and
      its cap, one pixel wide (the board stretches them to a width);
      score.png the score plate; star3.png the third star; bg_field.png the
      strip under the board
  drop_end.png                 the marker under a drop's exit cell
The edge and corner pictures shade by the distance from the cells, so pieces
meet without seams. The same run gives the same bytes.
"""

import argparse
import math
import os

from PIL import Image, ImageDraw

CELL = 64
RIM = 16
CLEAR = (0, 0, 0, 0)


def rim_colour(t):
    """The frame's colour t pixels out from the cells' side (0 <= t < RIM)."""
    if t < 2:
        return (236, 206, 140, 255)
    if t >= RIM - 2:
        return (44, 26, 12, 255)
    k = (t - 2) / (RIM - 5)
    return (int(160 - 90 * k), int(108 - 66 * k), int(54 - 32 * k), 255)


def shaded(w, h, distance):
    """A w x h picture shaded by distance(x, y) from the cells; None is clear."""
    img = Image.new("RGBA", (w, h), CLEAR)
    for y in range(h):
        for x in range(w):
            t = distance(x, y)
            if t is not None and t < RIM:
                img.putpixel((x, y), rim_colour(t))
    return img


def horizontal_edge():
    return shaded(CELL, RIM, lambda x, y: RIM - 1 - y)


def vertical_edge():
    return shaded(RIM, CELL, lambda x, y: RIM - 1 - x)


def outer_corner():
    # A quarter ring about the cells' corner at the bottom right.
    return shaded(RIM, RIM, lambda x, y: int(math.hypot(RIM - 0.5 - x, RIM - 0.5 - y)))


def inner_corner():
    # Where two edges meet around a missing cell: a mitred join.
    return shaded(RIM, RIM, lambda x, y: min(RIM - 1 - x, RIM - 1 - y))


def plate(w, h, fill, rim):
    img = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=h // 3, fill=rim)
    d.rounded_rectangle((3, 3, w - 4, h - 4), radius=max(1, h // 3 - 2), fill=fill)
    return img


def column(h, fill, rim):
    img = Image.new("RGBA", (1, h), fill)
    for y in (0, 1, h - 2, h - 1):
        img.putpixel((0, y), rim)
    return img


def star(size, fill, rim):
    img = Image.new("RGBA", (size, size), CLEAR)
    c = size / 2
    points = []
    for i in range(10):
        r = (size / 2 - 1) if i % 2 == 0 else size / 5
        a = math.pi / 2 + i * math.pi / 5
        points.append((round(c + r * math.cos(a), 3), round(c - r * math.sin(a), 3)))
    ImageDraw.Draw(img).polygon(points, fill=fill, outline=rim)
    return img


def drop_end(w, h):
    img = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(img)
    d.polygon([(0, 0), (w - 1, 0), (w // 2, h - 1)], fill=(60, 160, 250, 255),
              outline=(20, 60, 140, 255))
    return img


ROAD = (90, 60, 130, 255)
ROAD_RIM = (40, 24, 70, 255)

PICTURES = {
    "border/border_00.png": horizontal_edge,
    "border/border_01.png": vertical_edge,
    "border/border_corner_00.png": outer_corner,
    "border/border_corner_01.png": inner_corner,
    "interface/score_border_left.png": lambda: plate(40, 28, ROAD, ROAD_RIM),
    "interface/score_border_right.png": lambda: plate(40, 28, ROAD, ROAD_RIM),
    "interface/score_border_center.png": lambda: column(28, ROAD, ROAD_RIM),
    "interface/score_border_center2.png": lambda: column(28, (150, 110, 200, 255), ROAD_RIM),
    "interface/score.png": lambda: plate(120, 40, (250, 220, 120, 255), (150, 100, 30, 255)),
    "interface/star3.png": lambda: star(48, (255, 214, 90, 255), (196, 140, 30, 255)),
    "interface/bg_field.png": lambda: plate(480, 96, (30, 24, 50, 200), (70, 56, 100, 220)),
    "drop_end.png": lambda: drop_end(48, 24),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    for name, draw in PICTURES.items():
        path = os.path.join(out, "images", "match3", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        draw().save(path, optimize=False)


if __name__ == "__main__":
    main()
