#!/usr/bin/env python3
"""Draws the end-of-level windows' art with Pillow and writes their layouts,
the dragon's skeleton, the star particles and the sounds (sox, Debian
package sox).

    make_end_window_art.py --out DIR

writes, under DIR:
  images/commons/windows/window_standart.png  the plate of the win and final
      lose windows (600 x 440); stars_hole.png, the strip of the three star
      holes (360 x 100); window_text.png, the text strip (540 x 90)
  images/commons/windows/lose_window/field.png, btn_play_on.png  the lose
      window's text field (520 x 150) and its play-on button (300 x 70)
  images/commons/buttons/btn_buy.png, lose2_btn.png, button_heart.png,
      replay_btn.png, next_btn.png  button faces
  images/buy_lives/coin.png, images/bank/bonus.png, images/bank/plus.png
  images/match3/inventory/vert_line.png, images/match3/dragon_scared.png,
      images/match3/lose2_dragon.png, images/match3/star_0..2.png and the
      goal icons images/match3/scores, bots, drops, gems
  images/match3/spine/dragon.{json,atlas,png}  the win window's dragon:
      skins "default" and "halloween", the looping animation "idle2"
  properties/lose_window.xml, lose_window-iPhone.xml  the lose window's
      background layout (size form: sizex, sizey)
  1024/images/commons/particles/lvl_win_stars1, lvl_win_stars2 and
      lvl_win_stars_loop, each .pyro and -iPhone.pyro
  sounds/match3/<name>.wav for "match3.lose", "match3.lose_final" and
      "match3.star1" to "match3.star3"
The same run gives the same bytes.
"""

import argparse
import os
import shutil
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_frame_art import star  # noqa: E402
from make_effects import emitter, soft_dot, texture  # noqa: E402
from make_effects import star as glint  # noqa: E402
from make_sounds import mono  # noqa: E402
from make_spine_skeletons import Page, ellipse, keys, write  # noqa: E402

CLEAR = (0, 0, 0, 0)
DARK = (40, 30, 20, 255)


def plate(w, h, fill, outline=DARK, radius=14, width=4):
    img = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((1, 1, w - 2, h - 2), radius=radius, fill=fill, outline=outline, width=width)
    return img


def window_plate():
    img = plate(600, 440, (250, 236, 196, 255), (120, 70, 30, 255), 28, 8)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((90, 12, 510, 84), radius=18, fill=(170, 60, 40, 255), outline=DARK, width=3)
    return img


def stars_hole():
    img = plate(360, 100, (200, 170, 120, 255), (120, 80, 40, 255), 40, 3)
    d = ImageDraw.Draw(img)
    for cx in (60, 180, 300):
        d.ellipse((cx - 38, 12, cx + 38, 88), fill=(120, 90, 60, 255))
    return img


def dragon(w, h, green, mood):
    img = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(img)
    d.polygon([(w // 4, h // 4), (w // 6, 2), (w // 3, h // 6)], fill=(230, 220, 180, 255), outline=DARK)
    d.polygon([(3 * w // 4, h // 4), (5 * w // 6, 2), (2 * w // 3, h // 6)], fill=(230, 220, 180, 255),
              outline=DARK)
    d.ellipse((6, h // 8, w - 7, h - 5), fill=green, outline=DARK, width=3)
    for cx in (w // 3, 2 * w // 3):
        d.ellipse((cx - w // 10, h // 3, cx + w // 10, h // 3 + w // 5), fill=(250, 250, 250, 255),
                  outline=DARK)
        d.ellipse((cx - w // 30, h // 3 + w // 10, cx + w // 30, h // 3 + w // 6), fill=DARK)
    if mood == "scared":
        d.ellipse((w // 2 - w // 10, 2 * h // 3, w // 2 + w // 10, 2 * h // 3 + h // 6), fill=DARK)
    else:
        d.arc((w // 4, 2 * h // 3, 3 * w // 4, h - h // 10), start=200, end=340, fill=DARK, width=3)
    return img


def heart(w, h):
    img = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(img)
    r = w // 4
    d.ellipse((w // 2 - 2 * r, 4, w // 2, 4 + 2 * r), fill=(220, 40, 60, 255))
    d.ellipse((w // 2, 4, w // 2 + 2 * r, 4 + 2 * r), fill=(220, 40, 60, 255))
    d.polygon([(w // 2 - 2 * r + 2, 4 + r + 6), (w // 2 + 2 * r - 2, 4 + r + 6), (w // 2, h - 4)],
              fill=(220, 40, 60, 255))
    return img


def arrow_button(w, h, fill, pointing):
    img = plate(w, h, fill)
    d = ImageDraw.Draw(img)
    if pointing == "right":
        d.polygon([(w // 2 - 16, h // 4), (w // 2 + 20, h // 2), (w // 2 - 16, 3 * h // 4)], fill=DARK)
    else:
        d.arc((w // 2 - 20, h // 2 - 20, w // 2 + 20, h // 2 + 20), start=30, end=330, fill=DARK, width=6)
    return img


def line_icon(size):
    img = Image.new("RGBA", (size, size), CLEAR)
    d = ImageDraw.Draw(img)
    d.rectangle((size // 2 - 6, 4, size // 2 + 6, size - 5), fill=(120, 200, 255, 255), outline=DARK)
    d.polygon([(size // 2, 0), (size // 2 - 14, 16), (size // 2 + 14, 16)], fill=(60, 140, 230, 255))
    return img


def gem(size, fill):
    img = Image.new("RGBA", (size, size), CLEAR)
    d = ImageDraw.Draw(img)
    s = size
    d.polygon([(s // 2, 2), (s - 3, s // 2), (s // 2, s - 3), (2, s // 2)], fill=fill, outline=DARK)
    return img


def plus(size):
    img = Image.new("RGBA", (size, size), CLEAR)
    d = ImageDraw.Draw(img)
    d.rectangle((size // 2 - 5, 3, size // 2 + 5, size - 4), fill=(60, 180, 60, 255))
    d.rectangle((3, size // 2 - 5, size - 4, size // 2 + 5), fill=(60, 180, 60, 255))
    return img


PICTURES = {
    "images/commons/windows/window_standart.png": window_plate,
    "images/commons/windows/stars_hole.png": stars_hole,
    # One line of the 75-point font: the win window's score, the final lose
    # window's text.
    "images/commons/windows/window_text.png": lambda: plate(540, 90, (120, 70, 40, 255), DARK, 24, 2),
    "images/commons/windows/lose_window/field.png": lambda: plate(520, 150, (120, 80, 50, 255),
                                                                  (70, 40, 20, 255), 16, 3),
    "images/commons/windows/lose_window/btn_play_on.png": lambda: plate(300, 70, (80, 190, 90, 255)),
    "images/commons/buttons/btn_buy.png": lambda: plate(300, 70, (240, 170, 40, 255)),
    "images/commons/buttons/lose2_btn.png": lambda: arrow_button(200, 70, (80, 190, 90, 255), "round"),
    "images/commons/buttons/replay_btn.png": lambda: arrow_button(150, 70, (240, 170, 40, 255), "round"),
    "images/commons/buttons/next_btn.png": lambda: arrow_button(150, 70, (80, 190, 90, 255), "right"),
    "images/commons/buttons/button_heart.png": lambda: heart(110, 100),
    "images/buy_lives/coin.png": lambda: star(40, (250, 200, 40, 255), (140, 90, 10, 255)),
    "images/bank/bonus.png": lambda: plate(96, 96, (90, 60, 160, 255), DARK, 48, 3),
    "images/bank/plus.png": lambda: plus(32),
    "images/match3/inventory/vert_line.png": lambda: line_icon(64),
    "images/match3/dragon_scared.png": lambda: dragon(120, 120, (70, 170, 80, 255), "scared"),
    "images/match3/lose2_dragon.png": lambda: dragon(140, 140, (90, 150, 90, 255), "sad"),
    "images/match3/star_0.png": lambda: star(80, (250, 210, 40, 255), (150, 100, 10, 255)),
    "images/match3/star_1.png": lambda: star(90, (250, 210, 40, 255), (150, 100, 10, 255)),
    "images/match3/star_2.png": lambda: star(80, (250, 210, 40, 255), (150, 100, 10, 255)),
    "images/match3/scores.png": lambda: star(72, (255, 240, 120, 255), DARK),
    "images/match3/gems.png": lambda: gem(72, (80, 160, 250, 255)),
    "images/match3/drops.png": lambda: gem(72, (60, 200, 230, 255)),
    "images/match3/bots.png": lambda: dragon(72, 72, (200, 90, 200, 255), "scared"),
}

# The lose window's background: a plate with the frame kit's borders and a
# ribbon behind the title; the phone layout is the same plate. It is taller
# than the other end windows: its countdown stands between the text field
# and the offer button.
LOSE_WINDOW = """<?xml version="1.0" encoding="utf-8"?>
<root fw="600" fh="480" bgx="0" bgy="0" w="600" h="480">
  <ribbon file="window.title_plate" x="100" y="12" sizex="400" sizey="72"/>
</root>
"""


def dragon_skeleton():
    page = Page("dragon.png")
    page.add("body", 120, 100, ellipse((70, 170, 80, 255)))
    page.add("body_halloween", 120, 100, ellipse((240, 140, 40, 255)))
    page.add("wing", 80, 50, ellipse((60, 140, 70, 255)))
    skeleton = {
        "skeleton": {"width": 160, "height": 140},
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 50},
                  {"name": "wing", "parent": "body", "x": -50, "y": 30}],
        "slots": [{"name": "wing", "bone": "wing", "attachment": "wing"},
                  {"name": "body", "bone": "body", "attachment": "body"}],
        "skins": {
            "default": {"wing": {"wing": {"width": 80, "height": 50}},
                        "body": {"body": {"width": 120, "height": 100}}},
            "halloween": {"body": {"body": {"name": "body_halloween", "width": 120, "height": 100}}},
        },
        "animations": {
            "idle2": {
                "bones": {"body": {"scale": keys(("x", "y"), [(0, (1, 1)), (0.6, (1.05, 0.96)),
                                                             (1.2, (1, 1))])},
                          "wing": {"rotate": keys("angle", [(0, 0), (0.6, 25), (1.2, 0)])}},
            },
        },
    }
    return page, skeleton


def star_particles(name, burst, loop, size):
    rate = 12 if loop else 60
    keys_ = dict(texture="glint", blend="additive", burst=burst, rate=rate, life="0.4 0.9",
                 speed="20 120", spread=360, radius=10, size=f"0 {size}  1 2",
                 colour="0 255 255 220  1 255 200 80", alpha="0 1  1 0", max=burst * 3, seed=burst)
    if not loop:
        keys_["duration"] = 0.3
    return (["# Glints around a win window's star.", ""] + texture("glint", glint(16))
            + emitter(name, **keys_))


PARTICLES = {
    "lvl_win_stars1": lambda s: star_particles("lvl_win_stars1", 30, False, s),
    "lvl_win_stars2": lambda s: star_particles("lvl_win_stars2", 30, False, s),
    "lvl_win_stars_loop": lambda s: star_particles("lvl_win_stars_loop", 6, True, s),
}

# "match3.<name>": sox effects of one mono channel
SOUNDS = {
    "lose": ["synth", "0.6", "triangle", "440-220", "fade", "q", "0.01", "0.6", "0.2", "vol", "0.4"],
    "lose_final": ["synth", "1.0", "sine", "330-110", "fade", "q", "0.01", "1.0", "0.4", "vol", "0.4"],
    "star1": ["synth", "0.3", "sine", "880", "fade", "q", "0.01", "0.3", "0.1", "vol", "0.4"],
    "star2": ["synth", "0.3", "sine", "1100", "fade", "q", "0.01", "0.3", "0.1", "vol", "0.4"],
    "star3": ["synth", "0.4", "sine", "1320", "fade", "q", "0.01", "0.4", "0.15", "vol", "0.4"],
}


def save_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    if not shutil.which("sox"):
        sys.exit("make_end_window_art.py: sox is missing (Debian package sox)")
    for name, make in PICTURES.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        make().save(path, optimize=False)
    for name in ("lose_window.xml", "lose_window-iPhone.xml"):
        save_text(os.path.join(out, "properties", name), LOSE_WINDOW)
    page, skeleton = dragon_skeleton()
    write(out, "images/match3/spine", "dragon", page, skeleton)
    particles = os.path.join(out, "1024", "images", "commons", "particles")
    for name, make in PARTICLES.items():
        for suffix, size in (("", 14), ("-iPhone", 8)):
            save_text(os.path.join(particles, name + suffix + ".pyro"),
                      "\n".join(["pyro 1", ""] + make(size)))
    sounds = os.path.join(out, "sounds", "match3")
    os.makedirs(sounds, exist_ok=True)
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)


if __name__ == "__main__":
    main()
