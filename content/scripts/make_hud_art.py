#!/usr/bin/env python3
"""Makes what the level HUD, its goal panels and the score road show and
play: pictures with Pillow, particle effects in our particle library's
format and sounds with sox (Debian package sox).

    make_hud_art.py --out DIR

writes, under DIR,
  images/commons/lower_interface/options_exit.png  the pause menu's exit
      button, 96 x 96, a door on a round plate
  images/match3/interface/done.png             the done tick, 48 x 48
  images/match3/interface/bar_cover_1.png, bar_cover_2.png  the road's left
      and right covers, 24 x 56
  images/match3/interface/score_road_1..3.png  three road segments, 96 x 40
  images/match3/interface/checkpoint.png       a star's flag on the road
  images/match3/interface/slider_00.png        the road's 1-pixel-wide rail
  images/match3/interface/star1.png, star2.png the road's first two stars
  images/match3/interface/carriage_1..3.png    carriage bodies by level
  images/match3/interface/carriage_wheel.png   a carriage wheel
  images/match3/sls_01.png                     the score goal's star marker
  images/match3/drops1_icon..drops3_icon.png   the drop goals' icons
  images/match3/resources/i0..i5.png           the resource goals' icons, one
      per gem type, 100 x 100 like the drops
  images/friends/silhouette.png, silhouette_woman.png  avatars of friends
      without a picture, 64 x 64
  1024/images/commons/particles/stars.pyro, stars-iPhone.pyro  a star
      lighting up on the road
  1024/images/commons/particles/stars-carriege.pyro, -iPhone  a friend's
      carriage knocked off the road
  sounds/match3/<name>.wav   "match3.star", "match3.target", "match3.arrive1"
The same run gives the same bytes.
"""

import argparse
import math
import os
import shutil
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_art import GEM_COLOURS  # noqa: E402
from make_board_frame_art import star  # noqa: E402
from make_board_start_art import icon  # noqa: E402
from make_effects import emitter, soft_dot, texture, write_effects  # noqa: E402
from make_effects import star as glint  # noqa: E402
from make_sounds import mono  # noqa: E402

CLEAR = (0, 0, 0, 0)
DARK = (40, 30, 50, 255)
GOLD = (250, 200, 40, 255)
GOLD_RIM = (140, 90, 10, 255)


def canvas(w, h):
    img = Image.new("RGBA", (w, h), CLEAR)
    return img, ImageDraw.Draw(img)


def exit_button(size):
    img, d = canvas(size, size)
    d.ellipse((2, 2, size - 3, size - 3), fill=(200, 70, 60, 255), outline=DARK, width=4)
    m = size // 4
    d.rectangle((m + 6, m, size - m - 6, size - m), outline=(255, 240, 220, 255), width=5)
    d.ellipse((size - m - 20, size // 2 - 4, size - m - 12, size // 2 + 4), fill=(255, 240, 220, 255))
    return img


def tick(size):
    img, d = canvas(size, size)
    d.ellipse((2, 2, size - 3, size - 3), fill=(60, 170, 70, 255), outline=(20, 80, 30, 255), width=3)
    d.line([(size * 0.25, size * 0.52), (size * 0.43, size * 0.7), (size * 0.76, size * 0.32)],
           fill=(255, 255, 255, 255), width=max(3, size // 9))
    return img


def cover(w, h):
    img, d = canvas(w, h)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=w // 3, fill=(90, 60, 40, 255), outline=DARK, width=2)
    return img


def road(w, h, n):
    img, d = canvas(w, h)
    d.rectangle((0, 0, w - 1, h - 1), fill=(120, 90, 60, 255))
    d.rectangle((0, h - 8, w - 1, h - 1), fill=(80, 60, 40, 255))
    # Sleepers that shift with the picture number, so the road seems to move.
    for k in range(3):
        x = (k * w // 3 + n * 8) % w
        d.rectangle((x, 6, x + 6, h - 12), fill=(90, 65, 45, 255))
    return img


def flag(w, h):
    img, d = canvas(w, h)
    d.line([(2, 0), (2, h - 1)], fill=DARK, width=3)
    d.polygon([(4, 2), (w - 1, 8), (4, 14)], fill=(230, 60, 60, 255))
    return img


def carriage(level):
    w, h = 120, 64
    img, d = canvas(w, h)
    colours = {1: (70, 120, 200, 255), 2: (200, 120, 60, 255), 3: (150, 80, 190, 255)}
    d.rounded_rectangle((4, 8, w - 5, h - 5), radius=12, fill=colours[level], outline=DARK, width=3)
    d.rectangle((20, 0, w - 21, 12), fill=colours[level], outline=DARK, width=2)
    return img


def wheel(size):
    img, d = canvas(size, size)
    d.ellipse((1, 1, size - 2, size - 2), fill=(60, 50, 40, 255), outline=DARK, width=2)
    c = size / 2
    for k in range(4):
        a = k * math.pi / 4
        d.line([(c - c * 0.8 * math.cos(a), c - c * 0.8 * math.sin(a)),
                (c + c * 0.8 * math.cos(a), c + c * 0.8 * math.sin(a))], fill=(200, 180, 140, 255), width=2)
    return img


def silhouette(size, woman):
    img, d = canvas(size, size)
    d.rectangle((0, 0, size - 1, size - 1), fill=(180, 190, 200, 255))
    grey = (110, 120, 130, 255)
    d.ellipse((size * 0.3, size * 0.15, size * 0.7, size * 0.55), fill=grey)
    d.pieslice((size * 0.1, size * 0.55, size * 0.9, size * 1.3), 180, 360, fill=grey)
    if woman:
        d.polygon([(size * 0.26, size * 0.3), (size * 0.2, size * 0.7), (size * 0.34, size * 0.55)], fill=grey)
        d.polygon([(size * 0.74, size * 0.3), (size * 0.8, size * 0.7), (size * 0.66, size * 0.55)], fill=grey)
    return img


PICTURES = {
    "commons/lower_interface/options_exit.png": lambda: exit_button(96),
    "match3/interface/done.png": lambda: tick(48),
    "match3/interface/bar_cover_1.png": lambda: cover(24, 56),
    "match3/interface/bar_cover_2.png": lambda: cover(24, 56),
    "match3/interface/score_road_1.png": lambda: road(96, 40, 1),
    "match3/interface/score_road_2.png": lambda: road(96, 40, 2),
    "match3/interface/score_road_3.png": lambda: road(96, 40, 3),
    "match3/interface/checkpoint.png": lambda: flag(20, 36),
    "match3/interface/slider_00.png": lambda: Image.new("RGBA", (1, 6), (60, 40, 30, 255)),
    "match3/interface/star1.png": lambda: star(40, (230, 180, 60, 255), GOLD_RIM),
    "match3/interface/star2.png": lambda: star(44, (240, 190, 50, 255), GOLD_RIM),
    "match3/interface/carriage_1.png": lambda: carriage(1),
    "match3/interface/carriage_2.png": lambda: carriage(2),
    "match3/interface/carriage_3.png": lambda: carriage(3),
    "match3/interface/carriage_wheel.png": lambda: wheel(28),
    "match3/sls_01.png": lambda: star(36, GOLD, GOLD_RIM),
    "match3/drops1_icon.png": lambda: icon(100, (90, 200, 250, 255), "diamond"),
    "match3/drops2_icon.png": lambda: icon(100, (250, 150, 90, 255), "diamond"),
    "match3/drops3_icon.png": lambda: icon(100, (160, 250, 120, 255), "diamond"),
    **{f"match3/resources/i{k}.png": (lambda c=c: icon(100, c, "star")) for k, c in enumerate(GEM_COLOURS)},
    "friends/silhouette.png": lambda: silhouette(64, False),
    "friends/silhouette_woman.png": lambda: silhouette(64, True),
}


def stars_effect(big):
    return (["# Gold glints around a star the carriage has reached.", ""]
            + texture("glint", glint(24 if big else 16))
            + emitter("stars", texture="glint", blend="additive", burst=30 if big else 16, rate=0,
                      duration=0.3, life="0.4 0.9", speed="20 90", spread=360, radius=10,
                      size="0 6  0.3 14  1 2", colour="0 255 240 160  1 255 200 60",
                      alpha="0 0  0.2 1  1 0", max=40, seed=23))


def carriage_effect(big):
    return (["# Dust where a friend's carriage leaves the road.", ""]
            + texture("dust", soft_dot(16, 1.5))
            + emitter("dust", texture="dust", blend="normal", burst=24 if big else 12, rate=0,
                      duration=0.3, life="0.3 0.8", speed="30 120", spread=180, gravity="0 120",
                      size="0 10  1 4", colour="0 220 200 170  1 160 140 120",
                      alpha="0 0.8  1 0", max=30, seed=29))


PARTICLES = {
    "stars": lambda: stars_effect(True),
    "stars-iPhone": lambda: stars_effect(False),
    "stars-carriege": lambda: carriage_effect(True),
    "stars-carriege-iPhone": lambda: carriage_effect(False),
}

# "match3.<name>": sox effects of one mono channel
SOUNDS = {
    "star": ["synth", "0.4", "sine", "880-1760", "fade", "q", "0.01", "0.4", "0.2", "vol", "0.4"],
    "target": ["synth", "0.15", "triangle", "1200", "fade", "q", "0.005", "0.15", "0.08", "vol", "0.35"],
    "arrive1": ["synth", "0.2", "sine", "700-1000", "fade", "q", "0.005", "0.2", "0.1", "vol", "0.35"],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    if not shutil.which("sox"):
        sys.exit("make_hud_art.py: sox is missing (Debian package sox)")
    for name, make in PICTURES.items():
        path = os.path.join(out, "images", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        make().save(path, optimize=False)
    write_effects(os.path.join(out, "1024", "images", "commons", "particles"), PARTICLES)
    sounds = os.path.join(out, "sounds", "match3")
    os.makedirs(sounds, exist_ok=True)
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)


if __name__ == "__main__":
    main()
