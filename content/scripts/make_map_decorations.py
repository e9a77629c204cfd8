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
  images/map/spine/halo_behind.{json,atlas,png}, halo_forward.{...}  the
                   glow behind and in front of a closed chest: skins
                   "normal" (warm) and "winter" (icy), "animation" (a slow
                   pulse and turn);
  images/map/spine/add_stars_anim.{json,atlas,png}  the burst over the chest
                   the won stars fly to: "animation";
  images/map/spine/piece_anim.{json,atlas,png}  the puff on the start
                   marker: "animation";
  images/map/spine/allocation.{json,atlas,png}  the glow on the next
                   level's badge: "animation" (a loop);
  images/map/spine/mill.json, mill.png  the chapters' mill, a frame
                   animation (the map reads an "ani" object's file as the
                   frame animation reader's XML under the skeletons' name):
                   "DoAnim" (its sails turning, looped) and "click" (a fast
                   spin, once); six frames of 120 x 160;
  images/map/deco/tree.png  a tree (90 x 120) on a clear ground;
  images/map/clouds/cloud.png  the cloud drifting over the map (400 x 200,
                   white, opaque in its middle).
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


def glow(name, fills, size=160, turn=True):
    """A round glow: the default skin's picture and one per skin in fills."""
    page = Page(name + ".png")
    page.add("glow", size // 2, size // 2, ellipse(fills["default"], None))
    for skin, fill in fills.items():
        if skin != "default":
            page.add("glow-" + skin, size // 2, size // 2, ellipse(fill, None))
    anim = {"bones": {"glow": {"scale": keys(("x", "y"), [(0, (1, 1)), (0.8, (1.15, 1.15)),
                                                         (1.6, (1, 1))])}}}
    if turn:
        anim["bones"]["glow"]["rotate"] = keys("angle", [(0, 0), (0.8, 180), (1.6, 360)], None)
    return page, {
        "skeleton": {"width": size, "height": size},
        "bones": [{"name": "root"}, {"name": "glow", "parent": "root"}],
        "slots": [{"name": "glow", "bone": "glow", "attachment": "glow"}],
        "skins": {skin: {"glow": {"glow": dict({"width": size, "height": size},
                                                **({} if skin == "default"
                                                   else {"path": "glow-" + skin}))}}
                  for skin in fills},
        "animations": {"animation": anim},
    }


def burst(name, fill, size=128, length=0.6):
    """A flash that grows and fades once."""
    page = Page(name + ".png")
    page.add("flash", size // 2, size // 2, ellipse(fill, None))
    return page, {
        "skeleton": {"width": size, "height": size},
        "bones": [{"name": "root"}, {"name": "flash", "parent": "root"}],
        "slots": [{"name": "flash", "bone": "flash", "attachment": "flash"}],
        "skins": {"default": {"flash": {"flash": {"width": size, "height": size}}}},
        "animations": {"animation": {
            "bones": {"flash": {"scale": keys(("x", "y"), [(0, (0.2, 0.2)), (length, (1.4, 1.4))])}},
            "slots": {"flash": {"color": keys("color", [(0, "ffffffff"), (length, "ffffff00")])}},
        }},
    }


HALO = {"default": (255, 230, 150, 160), "normal": (255, 220, 120, 170),
        "winter": (170, 220, 255, 170)}


MILL_FRAME = (120, 160)


def mill_frame(turn):
    """The mill with its sails turned by turn degrees."""
    w, h = MILL_FRAME
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(40, h - 1), (80, h - 1), (70, 50), (50, 50)], fill=(190, 150, 100, 255))
    sails = Image.new("RGBA", (110, 110), (0, 0, 0, 0))
    s = ImageDraw.Draw(sails)
    s.rectangle((50, 2, 60, 107), fill=(240, 240, 230, 255))
    s.rectangle((2, 50, 107, 60), fill=(240, 240, 230, 255))
    sails = sails.rotate(turn, resample=Image.NEAREST)
    img.alpha_composite(sails, (w // 2 - 55, 0))
    d.ellipse((w // 2 - 6, 49, w // 2 + 6, 61), fill=(120, 80, 50, 255))
    return img


def write_mill(out):
    """A frame animation sheet and its document, under the name the map's
    "mill" object gives."""
    folder = os.path.join(out, "images/map/spine")
    os.makedirs(folder, exist_ok=True)
    w, h = MILL_FRAME
    frames = 6
    sheet = Image.new("RGBA", (frames * (w + 2), h), (0, 0, 0, 0))
    for i in range(frames):
        sheet.paste(mill_frame(i * 15), (i * (w + 2), 0))
    sheet.save(os.path.join(folder, "mill.png"), optimize=False)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<animsprite>",
             '  <img path="images/map/spine/mill" regx="0" regy="0"/>', "  <framelist>"]
    lines += ['    <frame regx="%d" regy="%d" x="%d" y="0" w="%d" h="%d" xform="1 0 0 1 0 0"/>'
              % (w // 2, h // 2, i * (w + 2), w, h) for i in range(frames)]
    lines += ["  </framelist>", "  <func>"]
    for name, delay, kind, seq in (("DoAnim", 160, "loop", range(frames)),
                                   ("click", 40, "once", list(range(frames)) * 2)):
        lines.append('    <anim name="%s" delay="%d" type="%s">' % (name, delay, kind))
        lines += ['      <framemap seq="%d"/>' % i for i in seq]
        lines.append("    </anim>")
    lines += ["  </func>", "</animsprite>"]
    with open(os.path.join(folder, "mill.json"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def cloud():
    img = Image.new("RGBA", (400, 200), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for box in ((20, 60, 180, 190), (110, 10, 290, 190), (220, 50, 380, 190)):
        d.ellipse(box, fill=(255, 255, 255, 255))
    return img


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
    skeletons = {
        "windmill": windmill,
        "fountain": fountain,
        "halo_behind": lambda: glow("halo_behind", HALO, 200),
        "halo_forward": lambda: glow("halo_forward", HALO, 120),
        "add_stars_anim": lambda: burst("add_stars_anim", (255, 230, 60, 230)),
        "piece_anim": lambda: burst("piece_anim", (240, 240, 240, 220), 96, 0.4),
        "allocation": lambda: glow("allocation", {"default": (255, 250, 180, 150)}, 160, False),
    }
    for name, make in skeletons.items():
        page, skeleton = make()
        write(args.out, "images/map/spine", name, page, skeleton)
    write_mill(args.out)
    for name, img in (("images/map/deco/tree.png", tree()), ("images/map/clouds/cloud.png", cloud())):
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        img.save(path, optimize=False)


if __name__ == "__main__":
    main()
