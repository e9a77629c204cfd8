#!/usr/bin/env python3
"""Draws the map HUD's pictures and skeletons with Pillow.

    make_map_hud_art.py --out DIR

writes, under DIR:
  images/commons/upper_interface/interface_coach.png  the lives plate
      (200 x 64), a heart at its left;
  images/commons/upper_interface/timer.png   the life timer's plate (120 x 40);
  images/commons/upper_interface/ticket.png  the store's sale ticket (48 x 28);
  images/commons/buttons/cam_btn.png         the back-to-player badge (96 x 96);
  images/commons/buttons/carriages_btn.png   the carriages badge (96 x 96);
  images/commons/buttons/fortune_button.png  the wheel of fortune (120 x 120)
      and fortune_button_glow.png, its rays (180 x 180);
  images/commons/buttons/message_shape.png   the messages' count badge (36 x 36);
  images/offer/button_offer.png              the limited offer's badge (96 x 96);
  images/commons/buttons/pigeon.{json,atlas,png}  the messages pigeon: "idle"
      and "walk1" (it walks off);
  images/map/animations/button.{json,atlas,png}   the glow behind a hinted
      button: "animation" and the larger "animation2", both looping.
The same inputs give the same bytes.
"""

import argparse
import math
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_end_window_art import heart  # noqa: E402
from make_menu_art import badge  # noqa: E402
from make_panel_art import plate, save  # noqa: E402
from make_spine_skeletons import Page, ellipse, keys, write  # noqa: E402

WOOD = (120, 72, 36, 255)
WOOD_LIGHT = (170, 112, 60, 255)
CLEAR = (0, 0, 0, 0)


def lives_plate():
    img = plate(200, 64, WOOD_LIGHT, WOOD)
    img.alpha_composite(heart(52, 48), (6, 8))
    return img


def wheel(size):
    img = Image.new("RGBA", (size, size), CLEAR)
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, size - 1, size - 1), fill=(140, 90, 10, 255))
    colours = [(230, 60, 50, 255), (250, 200, 40, 255), (60, 150, 230, 255), (80, 190, 90, 255)]
    for i in range(8):
        d.pieslice((6, 6, size - 7, size - 7), i * 45, (i + 1) * 45, fill=colours[i % 4])
    c = size // 2
    d.ellipse((c - 12, c - 12, c + 12, c + 12), fill=(250, 240, 220, 255))
    return img


def rays(size):
    img = Image.new("RGBA", (size, size), CLEAR)
    d = ImageDraw.Draw(img)
    c = size / 2
    for i in range(12):
        a = i * math.pi / 6
        b = a + math.pi / 24
        d.polygon([(c, c), (c + c * math.cos(a), c + c * math.sin(a)),
                   (c + c * math.cos(b), c + c * math.sin(b))], fill=(255, 240, 150, 150))
    return img


def count_badge(size):
    img = Image.new("RGBA", (size, size), CLEAR)
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, size - 1, size - 1), fill=(255, 255, 255, 255))
    d.ellipse((3, 3, size - 4, size - 4), fill=(220, 40, 40, 255))
    return img


def pigeon():
    page = Page("pigeon.png")
    page.add("body", 72, 56, ellipse((200, 200, 215, 255)))
    page.add("wing", 40, 24, ellipse((150, 150, 170, 255)))
    skeleton = {
        "skeleton": {"width": 96, "height": 96},
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 8},
                  {"name": "wing", "parent": "body", "x": -6, "y": 6}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "wing", "bone": "wing", "attachment": "wing"}],
        "skins": {"default": {"body": {"body": {"width": 72, "height": 56}},
                              "wing": {"wing": {"width": 40, "height": 24}}}},
        "animations": {
            "idle": {"bones": {"wing": {"rotate": keys("angle", [(0, 0), (0.5, 20), (1, 0)])}}},
            # The pigeon walks off to the left and is gone.
            "walk1": {"bones": {"body": {"translate": keys(("x", "y"), [(0, (0, 0)), (1, (-160, 0))],
                                                         None)}}},
        },
    }
    return page, skeleton


def glow():
    page = Page("button.png")
    page.add("glow", 160, 160, ellipse((255, 240, 160, 140), None))
    skeleton = {
        "skeleton": {"width": 160, "height": 160},
        "bones": [{"name": "root"}, {"name": "glow", "parent": "root"}],
        "slots": [{"name": "glow", "bone": "glow", "attachment": "glow"}],
        "skins": {"default": {"glow": {"glow": {"width": 160, "height": 160}}}},
        "animations": {
            "animation": {"bones": {"glow": {"scale": keys(("x", "y"), [(0, (0.9, 0.9)), (0.5, (1.1, 1.1)),
                                                                      (1, (0.9, 0.9))])}}},
            "animation2": {"bones": {"glow": {"scale": keys(("x", "y"), [(0, (1.6, 1.6)), (0.5, (1.9, 1.9)),
                                                                       (1, (1.6, 1.6))])}}},
        },
    }
    return page, skeleton


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    ui = "images/commons/upper_interface/"
    buttons = "images/commons/buttons/"
    save(lives_plate(), out, ui + "interface_coach.png")
    save(plate(120, 40, (60, 40, 90, 255), WOOD), out, ui + "timer.png")
    save(plate(48, 28, (240, 190, 60, 255), (150, 100, 20, 255)), out, ui + "ticket.png")
    save(badge((60, 120, 180, 255), "@"), out, buttons + "cam_btn.png")
    save(badge((140, 80, 40, 255), "C"), out, buttons + "carriages_btn.png")
    save(wheel(120), out, buttons + "fortune_button.png")
    save(rays(180), out, buttons + "fortune_button_glow.png")
    save(count_badge(36), out, buttons + "message_shape.png")
    save(badge((200, 60, 140, 255), "%"), out, "images/offer/button_offer.png")
    write(out, "images/commons/buttons", "pigeon", *pigeon())
    write(out, "images/map/animations", "button", *glow())


if __name__ == "__main__":
    main()
