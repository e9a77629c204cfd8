#!/usr/bin/env python3
"""Makes the sample bone animation: a waving helper figure cut into parts.

    make_bone_animation.py --out DIR

writes DIR/helper.xml (the animations: a "root" with one "Animation" per id,
each a tree of moving parts keyed over a time from 0 to 1) and DIR/helper.png
(the sheet its parts are cut from; a part's "texture" is x:y:w:h:a:b on it).
Every key states its alpha, which defaults to 0 when left out. A sub-part's
position is a point of its parent's image (the head's chin sits at the top
of the body), and each part turns about its centre. The same inputs give the
same bytes.
"""

import argparse
import os
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageDraw

SHEET = (128, 128)
# name: (x, y, w, h), drawn by draw_parts
PARTS = {
    "body": (0, 0, 48, 64),
    "head": (56, 0, 40, 40),
    "arm": (100, 0, 14, 44),
    "hand": (56, 48, 20, 20),
}


def draw_parts():
    img = Image.new("RGBA", SHEET)
    d = ImageDraw.Draw(img)
    x, y, w, h = PARTS["body"]
    d.rounded_rectangle((x, y, x + w - 1, y + h - 1), radius=14, fill=(60, 120, 200, 255),
                        outline=(30, 60, 120, 255), width=3)
    x, y, w, h = PARTS["head"]
    d.ellipse((x, y, x + w - 1, y + h - 1), fill=(250, 210, 170, 255), outline=(150, 100, 60, 255),
              width=2)
    d.ellipse((x + 11, y + 14, x + 15, y + 18), fill=(30, 30, 30, 255))
    d.ellipse((x + 24, y + 14, x + 28, y + 18), fill=(30, 30, 30, 255))
    d.arc((x + 10, y + 18, x + 30, y + 32), 20, 160, fill=(120, 40, 40, 255), width=2)
    x, y, w, h = PARTS["arm"]
    d.rounded_rectangle((x, y, x + w - 1, y + h - 1), radius=6, fill=(60, 120, 200, 255),
                        outline=(30, 60, 120, 255), width=2)
    x, y, w, h = PARTS["hand"]
    d.ellipse((x, y, x + w - 1, y + h - 1), fill=(250, 210, 170, 255), outline=(150, 100, 60, 255),
              width=2)
    return img


def key(time, x=0.0, y=0.0, angle=0.0, scale_x=1.0, scale_y=1.0, alpha=1.0):
    return (f'<pos time="{time:g}" x="{x:g}" y="{y:g}" angle="{angle:g}" scaleX="{scale_x:g}" '
            f'scaleY="{scale_y:g}" alpha="{alpha:g}"/>')


def part(tag, name, order, center, keys, motion="spline", children=(), indent=2):
    x, y, w, h = PARTS[name]
    pad = " " * indent
    lines = [f'{pad}<{tag} name={quoteattr(name)} texture="{x}:{y}:{w}:{h}:0:0" '
             f'moving_type="{motion}" order="{order}" centerX="{center[0]}" centerY="{center[1]}">']
    lines += [pad + "  " + k for k in keys]
    for child in children:
        lines += child(indent + 2)
    lines.append(f"{pad}</{tag}>")
    return lines


def figure(arm_keys, hand_keys, body_keys, head_keys, arm_motion="spline"):
    def hand(indent):
        return part("movingPart", "hand", 4, (10, 4), hand_keys, "line", indent=indent)

    def arm(indent):
        return part("movingPart", "arm", 3, (7, 4), arm_keys, arm_motion, [hand], indent)

    def head(indent):
        return part("movingPart", "head", 2, (20, 36), head_keys, indent=indent)

    return part("part", "body", 1, (24, 64), body_keys, children=[head, arm], indent=4)


def animations():
    still_hand = [key(0, 7, 40), key(1, 7, 40)]
    breathe = [key(0), key(0.5, 0, -2, scale_y=1.03), key(1)]
    nod = [key(0, 24, 4), key(0.5, 24, 3, 0.05), key(1, 24, 4)]
    out = []
    out.append(("idle", 2.0, figure([key(0, 40, 14, -0.2), key(1, 40, 14, -0.2)], still_hand,
                                    breathe, nod)))
    out.append(("idle1", 1.2, figure([key(0, 40, 14, -0.2), key(0.5, 40, 14, -0.6),
                                      key(1, 40, 14, -0.2)], still_hand, breathe, nod)))
    out.append(("idle2", 1.5, figure([key(0, 40, 14, -0.2), key(1, 40, 14, -0.2)], still_hand,
                                     [key(0), key(0.5, 0, 0, 0.05), key(1)],
                                     [key(0, 24, 4), key(0.3, 23, 4, -0.1), key(1, 24, 4)])))
    # One wave of the arm, the hand blinking out and in by steps.
    out.append(("wave", 1.0, figure(
        [key(0, 40, 14, -0.2), key(0.25, 40, 14, -2.4), key(0.5, 40, 14, -1.8),
         key(0.75, 40, 14, -2.4), key(1, 40, 14, -0.2)],
        [key(0, 7, 40), key(0.4, 7, 40, alpha=0.4), key(0.6, 7, 40), key(1, 7, 40)],
        breathe, nod, arm_motion="spline")))
    out.append(("jump", 0.8, figure(
        [key(0, 40, 14, -0.2), key(1, 40, 14, -0.2)], still_hand,
        [key(0), key(0.3, 0, -40, scale_y=1.05), key(0.6, 0, 0, scale_y=0.95), key(1)],
        nod, arm_motion="step")))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    draw_parts().save(os.path.join(args.out, "helper.png"), "PNG", optimize=False)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<root>"]
    for ident, time, parts in animations():
        lines.append(f'  <Animation id="{ident}" time="{time:g}" pivotX="0" pivotY="0">')
        lines += parts
        lines.append("  </Animation>")
    lines.append("</root>")
    with open(os.path.join(args.out, "helper.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
