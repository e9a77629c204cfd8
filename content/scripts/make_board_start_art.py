#!/usr/bin/env python3
"""Makes the pictures a match-3 board sets up at level start: its
background, the level-start display and the sprites it lays over the cells
(Pillow only).

    make_board_start_art.py --out DIR

writes, under DIR,
  images/match3/bgs/bg0.png, bg1.png          board backgrounds (group "bgs")
  images/match3/start_task.png                the level-start panel
  images/match3/darker.png                    the plate under a goal count
  images/match3/inventory/message_bg.png      the message plate
  images/match3/dragon_start.png              the figure on the start panel
  images/match3/star_icon.png, diamond_icon.png, ice_icon.png, back_icon.png,
  skull_icon.png                              the goals' start icons
  images/match3/pick.png                      the picked-cell marker
  images/match3/field_win.png                 the winning cell's glow
  images/match3/glow.png                      the board's hint glow
  images/match3/interface/moves.png           the moves plate
  images/match3/timer_cover_red.png           the timer's red cover
The same run gives the same bytes.
"""

import argparse
import math
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_panel_art import save  # noqa: E402

WOOD = (120, 72, 36, 255)
CREAM = (250, 240, 220, 255)
GOLD = (255, 214, 90, 255)
WHITE = (255, 255, 255, 255)


def plate(w, h, fill, rim, radius=None):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = h // 4 if radius is None else radius
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=r, fill=rim)
    d.rounded_rectangle((4, 4, w - 5, h - 5), radius=max(r - 3, 0), fill=fill)
    return img


def background(w, h, top, bottom):
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / (h - 1)
        d.line((0, y, w - 1, y), fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    for i in range(12):  # soft hills
        x = (i * 197) % w
        d.ellipse((x - 160, h - 220 + (i % 3) * 30, x + 160, h + 120), fill=(40, 90, 50, 255))
    return img


def ring(size, colour, width):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, size - 1, size - 1), outline=colour, width=width)
    return img


def icon(size, colour, shape):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    m = size // 8
    if shape == "star":
        c, r1, r2 = size / 2, size / 2 - m, size / 5
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            r = r1 if k % 2 == 0 else r2
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        d.polygon(pts, fill=colour)
    elif shape == "diamond":
        d.polygon([(size / 2, m), (size - m, size / 2), (size / 2, size - m), (m, size / 2)], fill=colour)
    elif shape == "skull":
        d.ellipse((m, m, size - m, size - 2 * m), fill=colour)
        d.rectangle((size * 0.3, size - 3 * m, size * 0.7, size - m), fill=colour)
        for ex in (size * 0.35, size * 0.65):
            d.ellipse((ex - m, size * 0.4 - m, ex + m, size * 0.4 + m), fill=(40, 30, 50, 255))
    else:
        d.rounded_rectangle((m, m, size - m, size - m), radius=m, fill=colour)
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    out = ap.parse_args().out
    save(background(1138, 1138, (40, 30, 90), (230, 140, 90)), out, "images/match3/bgs/bg0.png")
    save(background(1138, 1138, (20, 60, 110), (120, 200, 230)), out, "images/match3/bgs/bg1.png")
    save(plate(640, 360, CREAM, WOOD, 40), out, "images/match3/start_task.png")
    # The count's plate sits at a third of its icon's size: wide enough for
    # a score to reach ("12000") in the start display's count font.
    save(plate(180, 64, (0, 0, 0, 150), (0, 0, 0, 200), 14), out, "images/match3/darker.png")
    save(plate(400, 120, CREAM, WOOD), out, "images/match3/inventory/message_bg.png")
    dragon = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    d = ImageDraw.Draw(dragon)
    d.ellipse((20, 40, 140, 150), fill=(60, 150, 70, 255))
    d.ellipse((50, 10, 110, 70), fill=(70, 170, 80, 255))
    d.ellipse((64, 28, 76, 40), fill=WHITE)
    d.ellipse((86, 28, 98, 40), fill=WHITE)
    save(dragon, out, "images/match3/dragon_start.png")
    # The score goal's star keeps its left square and leaves the rest to its
    # count, which the start display lays at a third of the icon's width.
    star = Image.new("RGBA", (300, 100), (0, 0, 0, 0))
    star.paste(icon(100, GOLD, "star"), (0, 0))
    save(star, out, "images/match3/star_icon.png")
    save(icon(100, (120, 220, 255, 255), "diamond"), out, "images/match3/diamond_icon.png")
    save(icon(100, (200, 230, 255, 255), "square"), out, "images/match3/ice_icon.png")
    save(icon(100, (160, 110, 60, 255), "square"), out, "images/match3/back_icon.png")
    save(icon(100, (235, 235, 225, 255), "skull"), out, "images/match3/skull_icon.png")
    save(ring(32, (255, 255, 255, 230), 3), out, "images/match3/pick.png")
    save(ring(32, (255, 230, 120, 200), 6), out, "images/match3/field_win.png")
    save(ring(96, (255, 255, 200, 160), 12), out, "images/match3/glow.png")
    save(plate(200, 90, (60, 90, 150, 255), (30, 50, 100, 255)), out,
         "images/match3/interface/moves.png")
    save(plate(200, 90, (210, 50, 40, 200), (140, 20, 20, 255)), out,
         "images/match3/timer_cover_red.png")


if __name__ == "__main__":
    main()
