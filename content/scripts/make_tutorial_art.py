#!/usr/bin/env python3
"""Makes the tutorial's art: the dialog, the arrows, the highlight border,
the tapping hand (a Spine skeleton and a bone animation cut from one sheet)
and the map tutorials' chest and castle atlases.

    make_tutorial_art.py --out DIR

writes, under DIR,
  images/tutorial/dragon.png, w_tutorial.png   the dialog's dragon and panel
  images/tutorial/bottom.png, left.png         the dialog's pointers
  images/tutorial/arrow.png, darrow.png        the bobbing arrow (points up)
                                               and the double arrow, 64 x 128
  images/tutorial/border.png                   the highlight's corner (10 x 12)
  images/tutorial/border_t.png, border_b.png,  its edges, stretched between
      border_l.png, border_r.png               the corners (6 pixels thick)
  images/tutorial/hand.png                     the hand; also the sheet the
                                               bone animation hand.xml cuts
  images/tutorial/hand.xml                     "touch_left", "touch_right"
  images/tutorial/hand.{json,atlas}, hand_page.png   the Spine hand:
      "touch_left", "touch_right", "swipe_up", "swipe_down", "swipe_left",
      "swipe_right"
  images/tutorial/tutorial_chest.{xml,png}     "building_close", "field",
      "star_build", "slash", "number_0".."number_9"
  images/tutorial/tutorial_castle_1.{xml,png}  "castle_1", "castle1_1"
  images/match3/interface/time.png, target.png the highlight's icons
  images/commons/buttons/btn_play.png          the level window's play button
The same inputs give the same bytes.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_spine_skeletons import Page, keys, write  # noqa: E402
from make_window_art import save  # noqa: E402

# The border's colours, told apart by the tests: corner, top, bottom, left,
# right.
CORNER = (255, 255, 255, 255)
EDGES = {"border_t": ((255, 64, 64, 255), 8, 6), "border_b": ((64, 255, 64, 255), 8, 6),
         "border_l": ((64, 64, 255, 255), 6, 8), "border_r": ((255, 255, 64, 255), 6, 8)}
HAND = (250, 214, 176, 255)


def solid(w, h, colour):
    return Image.new("RGBA", (w, h), colour)


def dragon():
    img = Image.new("RGBA", (160, 180), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((20, 40, 150, 175), fill=(70, 160, 80, 255), outline=(30, 80, 40, 255), width=4)
    d.ellipse((50, 0, 130, 80), fill=(90, 180, 100, 255), outline=(30, 80, 40, 255), width=4)
    d.ellipse((70, 25, 82, 37), fill=(255, 255, 255, 255))
    d.ellipse((98, 25, 110, 37), fill=(255, 255, 255, 255))
    return img


def panel():
    img = Image.new("RGBA", (640, 220), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((2, 2, 637, 217), radius=28, fill=(250, 240, 210, 255),
                                          outline=(120, 80, 40, 255), width=6)
    return img


def arrow(double):
    """One cell wide and two long: an arrow in cells then spans the two cells
    before the one it points at, its tip on that cell's edge."""
    img = Image.new("RGBA", (64, 128), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    fill, line = (255, 200, 40, 255), (140, 80, 10, 255)
    if double:
        d.polygon([(32, 2), (62, 40), (42, 40), (42, 88), (62, 88), (32, 126), (2, 88), (22, 88),
                   (22, 40), (2, 40)], fill=fill, outline=line)
    else:
        d.polygon([(32, 2), (62, 40), (42, 40), (42, 126), (22, 126), (22, 40), (2, 40)],
                  fill=fill, outline=line)
    return img


def paint_hand(d, w, h):
    """A hand pointing up: the finger, then the palm (drawn for 64 x 80,
    scaled to the size asked)."""
    s = w / 64
    line = max(2, round(2 * s))
    d.rounded_rectangle((22 * s, 0, 38 * s, 44 * s), radius=8 * s, fill=HAND,
                        outline=(150, 100, 60, 255), width=line)
    d.rounded_rectangle((8 * s, 30 * s, w - 4 * s, h - 2 * s), radius=16 * s, fill=HAND,
                        outline=(150, 100, 60, 255), width=line)


def hand_picture():
    img = Image.new("RGBA", (64, 80), (0, 0, 0, 0))
    paint_hand(ImageDraw.Draw(img), 64, 80)
    return img


def hand_bones():
    """The bone animation: one part, the whole hand picture, pressing down."""
    def k(t, y, s):
        return (f'<pos time="{t:g}" x="0" y="{y:g}" angle="0" scaleX="{s:g}" scaleY="{s:g}" '
                f'alpha="1"/>')
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<root>"]
    for ident in ("touch_left", "touch_right"):
        lines.append(f'  <Animation id="{ident}" time="1" pivotX="0" pivotY="0">')
        lines.append('    <part name="hand" texture="0:0:64:80:0:0" moving_type="spline" '
                     'order="0" centerX="32" centerY="0">')
        lines += ["      " + k(0, 0, 1), "      " + k(0.4, 12, 0.9), "      " + k(1, 0, 1)]
        lines.append("    </part>")
        lines.append("  </Animation>")
    lines.append("</root>")
    return "\n".join(lines) + "\n"


def hand_skeleton():
    """Skeletons are drawn at half their size on the game screen: the hand
    stands a cell wide (64), its finger tip on the bone, and a swipe moves
    it one cell on (128)."""
    page = Page("hand_page.png")
    page.add("hand", 128, 160, paint_hand)
    press = {"scale": keys(("x", "y"), [(0, (1, 1)), (0.3, (0.85, 0.85)), (0.6, (1, 1))])}
    swipes = {"swipe_up": (0, 128), "swipe_down": (0, -128), "swipe_left": (-128, 0),
              "swipe_right": (128, 0)}
    animations = {"touch_left": {"bones": {"hand": press}},
                  "touch_right": {"bones": {"hand": press}}}
    for name, (dx, dy) in swipes.items():
        animations[name] = {"bones": {"hand": {"translate": keys(
            ("x", "y"), [(0, (0, 0)), (0.8, (dx, dy)), (1.2, (dx, dy))])}}}
    skeleton = {
        "skeleton": {"width": 128, "height": 160},
        "bones": [{"name": "root"}, {"name": "hand", "parent": "root"}],
        "slots": [{"name": "hand", "bone": "hand", "attachment": "hand"}],
        "skins": {"default": {"hand": {"hand": {"y": -80, "width": 128, "height": 160}}}},
        "animations": animations,
    }
    return page, skeleton


def write_atlas(out, name, frames):
    """frames: (name, w, h, colour) packed left to right on one row."""
    folder = os.path.join(out, "images", "tutorial")
    os.makedirs(folder, exist_ok=True)
    width = sum(w + 2 for _, w, _, _ in frames)
    height = max(h for _, _, h, _ in frames)
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', f'<TextureAtlas imagePath="{name}.png">']
    x = 0
    for frame, w, h, colour in frames:
        img.paste(solid(w, h, colour), (x, 0))
        lines.append(f'  <SubTexture name="{frame}" x="{x}" y="0" width="{w}" height="{h}"/>')
        x += w + 2
    lines.append("</TextureAtlas>")
    img.save(os.path.join(folder, name + ".png"), optimize=False)
    with open(os.path.join(folder, name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    t = "images/tutorial/"
    save(dragon(), out, t + "dragon.png")
    save(panel(), out, t + "w_tutorial.png")
    save(solid(40, 24, (250, 240, 210, 255)), out, t + "bottom.png")
    save(solid(24, 40, (250, 240, 210, 255)), out, t + "left.png")
    save(arrow(False), out, t + "arrow.png")
    save(arrow(True), out, t + "darrow.png")
    save(solid(10, 12, CORNER), out, t + "border.png")
    for name, (colour, w, h) in EDGES.items():
        save(solid(w, h, colour), out, t + name + ".png")
    save(hand_picture(), out, t + "hand.png")
    with open(os.path.join(out, t + "hand.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write(hand_bones())
    # The skeleton's page has a name of its own: hand.png is the bone sheet.
    write(os.path.join(out, "images"), "tutorial", "hand", *hand_skeleton())
    digits = [(f"number_{i}", 14, 20, (255, 255, 255, 255)) for i in range(10)]
    write_atlas(out, "tutorial_chest", [("building_close", 120, 100, (160, 110, 60, 255)),
                                        ("field", 90, 30, (220, 200, 150, 255)),
                                        ("star_build", 24, 24, (255, 220, 40, 255)),
                                        ("slash", 10, 20, (255, 255, 255, 255))] + digits)
    # The castle tutorial lights the castle by its map picture's name.
    write_atlas(out, "tutorial_castle_1", [("castle_1", 140, 160, (170, 170, 190, 255)),
                                           ("castle1_1", 140, 160, (170, 170, 190, 255))])
    save(solid(40, 40, (80, 160, 240, 255)), out, "images/match3/interface/time.png")
    save(solid(36, 30, (240, 120, 40, 255)), out, "images/match3/interface/target.png")
    save(solid(180, 90, (70, 180, 70, 255)), out, "images/commons/buttons/btn_play.png")


if __name__ == "__main__":
    main()
