#!/usr/bin/env python3
"""Makes the map's decorations: Spine skeletons that idle and answer taps,
and a plain picture to stand on the map.

    make_map_decorations.py --out DIR

writes, under DIR:
  images/map/spine/windmill.{json,atlas,png}  a windmill whose sails turn:
                   "idle1", "idle2" (slow and slower turns), "click1",
                   "click2" (a fast spin, a wobble);
  images/map/spine/fountain.{json,atlas,png}  a fountain: "idle1" (its
                   water rising and falling) and "animation" (a burst);
  images/map/deco/tree.png  a tree (90 x 120) on a clear ground.
The same inputs give the same bytes.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_spine_skeletons import Page, ellipse, keys, rounded, write  # noqa: E402


def windmill():
    page = Page("windmill.png")
    page.add("tower", 48, 96, rounded((200, 170, 120, 255)))
    page.add("sails", 128, 128, lambda d, w, h: (d.rectangle((w // 2 - 6, 2, w // 2 + 6, h - 3),
                                                             fill=(240, 240, 230, 255)),
                                                 d.rectangle((2, h // 2 - 6, w - 3, h // 2 + 6),
                                                             fill=(240, 240, 230, 255))))
    turn = lambda t: {"bones": {"sails": {"rotate": keys("angle", [(0, 0), (t / 2, 180), (t, 360)],
                                                         None)}}}
    skeleton = {
        "skeleton": {"width": 128, "height": 160},
        "bones": [{"name": "root"}, {"name": "tower", "parent": "root", "y": 48},
                  {"name": "sails", "parent": "tower", "y": 40}],
        "slots": [{"name": "tower", "bone": "tower", "attachment": "tower"},
                  {"name": "sails", "bone": "sails", "attachment": "sails"}],
        "skins": {"default": {"tower": {"tower": {"width": 48, "height": 96}},
                              "sails": {"sails": {"width": 128, "height": 128}}}},
        "animations": {
            "idle1": turn(4.0),
            "idle2": turn(6.0),
            "click1": turn(0.6),
            "click2": {"bones": {"sails": {"rotate": keys("angle", [(0, 0), (0.2, 25), (0.4, -25),
                                                                    (0.6, 0)])}}},
        },
    }
    return page, skeleton


def fountain():
    page = Page("fountain.png")
    page.add("basin", 96, 40, ellipse((150, 150, 170, 255)))
    page.add("water", 32, 64, ellipse((120, 190, 250, 200), None))
    skeleton = {
        "skeleton": {"width": 96, "height": 110},
        "bones": [{"name": "root"}, {"name": "basin", "parent": "root", "y": 20},
                  {"name": "water", "parent": "basin", "y": 40}],
        "slots": [{"name": "basin", "bone": "basin", "attachment": "basin"},
                  {"name": "water", "bone": "water", "attachment": "water"}],
        "skins": {"default": {"basin": {"basin": {"width": 96, "height": 40}},
                              "water": {"water": {"width": 32, "height": 64}}}},
        "animations": {
            "idle1": {"bones": {"water": {"scale": keys(("x", "y"), [(0, (1, 0.8)), (1, (1, 1.1)),
                                                                    (2, (1, 0.8))])}}},
            "animation": {"bones": {"water": {"scale": keys(("x", "y"), [(0, (1, 1)),
                                                                        (0.3, (1.3, 1.6)),
                                                                        (0.6, (1, 1))])}}},
        },
    }
    return page, skeleton


def tree():
    img = Image.new("RGBA", (90, 120), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle((38, 70, 52, 119), fill=(110, 70, 40, 255))
    d.ellipse((5, 2, 85, 85), fill=(50, 140, 60, 255))
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for name, make in (("windmill", windmill), ("fountain", fountain)):
        page, skeleton = make()
        write(args.out, "images/map/spine", name, page, skeleton)
    path = os.path.join(args.out, "images/map/deco/tree.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tree().save(path, optimize=False)


if __name__ == "__main__":
    main()
