#!/usr/bin/env python3
"""Makes the castle bots' figures on the map, the castle's victory burst and
the bots' sounds.

Writes, under --out:
  images/map/castle/bots/bad.{json,atlas,png}  the bad bot "bot_bad": a blue
                   round body under horns, skin "bot_blue"; animations
                   "angry" (a shaking loop), "jump" (a hop), "run" (its legs
                   swinging) and "die" (a spin that fades it);
  images/map/castle/bots/good.{json,atlas,png}  the good bot running home:
                   skin "bot_yellow"; animations "move" (its legs swinging)
                   and "jump" (a hop);
  images/map/spine/castle_win.{json,atlas,png}  the castle's victory: eight
                   stars bursting out and fading ("animation", 2 s);
  sounds/map/bot_jump.wav, bot_running.wav, bot_landing.wav,
  bad_bot_death.wav, good_bot_add.wav  a hop's chirp, running steps, a thud,
                   a falling whine and a bright ding.
The same inputs give the same bytes.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_castle_art import write_wav  # noqa: E402
from make_spine_skeletons import Page, ellipse, keys, rounded, write  # noqa: E402

BLUE = (60, 110, 240, 255)
YELLOW = (240, 210, 40, 255)
GREY = (150, 150, 160, 255)


def legs_swinging(period):
    half = period / 2
    return {"leg_l": {"rotate": keys("angle", [(0, 25), (half, -25), (period, 25)], None)},
            "leg_r": {"rotate": keys("angle", [(0, -25), (half, 25), (period, -25)], None)}}


def hop():
    return {"bones": {"hip": {"translate": keys(("x", "y"), [(0, (0, 0)), (0.5, (0, 24)),
                                                             (1, (0, 0))])}}}


def figure(page_name, colour, skin, horns):
    """A round bot: body, head, eyes and legs, in the grey default and in its
    coloured skin."""
    page = Page(page_name)
    page.add("body", 40, 40, ellipse(GREY))
    page.add("body-" + skin, 40, 40, ellipse(colour))
    page.add("eye", 8, 8, ellipse((20, 20, 30, 255), None))
    page.add("leg", 10, 20, rounded((60, 60, 70, 255)))
    if horns:
        page.add("horn", 8, 14, rounded((230, 60, 50, 255)))
    slots = [{"name": "leg_l", "bone": "leg_l", "attachment": "leg"},
             {"name": "leg_r", "bone": "leg_r", "attachment": "leg"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "eye_l", "bone": "body", "attachment": "eye"},
             {"name": "eye_r", "bone": "body", "attachment": "eye"}]
    default = {"leg_l": {"leg": {"x": 9, "rotation": 90, "width": 10, "height": 20}},
               "leg_r": {"leg": {"x": 9, "rotation": 90, "width": 10, "height": 20}},
               "body": {"body": {"width": 40, "height": 40}},
               "eye_l": {"eye": {"x": -7, "y": 5, "width": 8, "height": 8}},
               "eye_r": {"eye": {"x": 7, "y": 5, "width": 8, "height": 8}}}
    if horns:
        slots += [{"name": "horn_l", "bone": "body", "attachment": "horn"},
                  {"name": "horn_r", "bone": "body", "attachment": "horn"}]
        default["horn_l"] = {"horn": {"x": -12, "y": 22, "rotation": 20, "width": 8, "height": 14}}
        default["horn_r"] = {"horn": {"x": 12, "y": 22, "rotation": -20, "width": 8, "height": 14}}
    skeleton = {
        "skeleton": {"width": 48, "height": 70},
        "bones": [{"name": "root"},
                  {"name": "hip", "parent": "root", "y": 18},
                  {"name": "body", "parent": "hip", "y": 20},
                  {"name": "leg_l", "parent": "hip", "x": -9, "rotation": -90, "length": 18},
                  {"name": "leg_r", "parent": "hip", "x": 9, "rotation": -90, "length": 18}],
        "slots": slots,
        "skins": {"default": default,
                  skin: {"body": {"body": {"path": "body-" + skin, "width": 40, "height": 40}}}},
    }
    return page, skeleton


def bad_bot():
    page, skeleton = figure("bad.png", BLUE, "bot_blue", True)
    fade = ["body", "eye_l", "eye_r", "leg_l", "leg_r", "horn_l", "horn_r"]
    skeleton["animations"] = {
        "angry": {"bones": {"body": {"rotate": keys("angle", [(0, -6), (0.15, 6), (0.3, -6)],
                                                    None)}}},
        "jump": hop(),
        "run": {"bones": legs_swinging(0.4)},
        "die": {"bones": {"hip": {"rotate": keys("angle", [(0, 0), (1, 360)], None),
                                  "scale": keys(("x", "y"), [(0, (1, 1)), (1, (0.3, 0.3))])}},
                "slots": {s: {"color": keys("color", [(0, "ffffffff"), (1, "ffffff00")])}
                          for s in fade}},
    }
    return page, skeleton


def good_bot():
    page, skeleton = figure("good.png", YELLOW, "bot_yellow", False)
    skeleton["animations"] = {"move": {"bones": legs_swinging(0.3)}, "jump": hop()}
    return page, skeleton


def castle_win():
    page = Page("castle_win.png")
    page.add("star", 32, 32, lambda d, w, h: d.polygon(
        [(w / 2 + (w / 2 - 1) * (1 if k % 2 == 0 else 0.45) * math.sin(k * math.pi / 5),
          h / 2 - (h / 2 - 1) * (1 if k % 2 == 0 else 0.45) * math.cos(k * math.pi / 5))
         for k in range(10)], fill=(255, 220, 60, 255), outline=(200, 120, 20, 255)))
    bones, slots, skin, moves = [{"name": "root"}], [], {}, {}
    for i in range(8):
        name = "star%d" % i
        angle = i * math.pi / 4
        bones.append({"name": name, "parent": "root"})
        slots.append({"name": name, "bone": name, "attachment": "star"})
        skin[name] = {"star": {"width": 32, "height": 32}}
        end = (round(160 * math.cos(angle), 2), round(160 * math.sin(angle), 2))
        moves[name] = {"translate": keys(("x", "y"), [(0, (0, 0)), (1.2, end)]),
                       "rotate": keys("angle", [(0, 0), (2, 180)], None)}
    fades = {"star%d" % i: {"color": keys("color", [(0, "ffffffff"), (1.2, "ffffffff"),
                                                    (2, "ffffff00")])}
             for i in range(8)}
    return page, {"skeleton": {"width": 360, "height": 360}, "bones": bones, "slots": slots,
                  "skins": {"default": skin},
                  "animations": {"animation": {"bones": moves, "slots": fades}}}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for folder, name, make in (("images/map/castle/bots", "bad", bad_bot),
                               ("images/map/castle/bots", "good", good_bot),
                               ("images/map/spine", "castle_win", castle_win)):
        page, skeleton = make()
        write(args.out, folder, name, page, skeleton)
    write_wav(args.out, "sounds/map/bot_jump.wav", [(500, 1100)], 0.25)
    write_wav(args.out, "sounds/map/bot_running.wav", [(180, 160), (360, 300)], 1.0)
    write_wav(args.out, "sounds/map/bot_landing.wav", [(160, 70)], 0.3)
    write_wav(args.out, "sounds/map/bad_bot_death.wav", [(900, 200)], 0.8)
    write_wav(args.out, "sounds/map/good_bot_add.wav", [(1200, 1250), (1800, 1850)], 0.5)


if __name__ == "__main__":
    main()
