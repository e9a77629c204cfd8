#!/usr/bin/env python3
"""Makes the animations a level's set-up puts on the board: the teleports'
entry and exit, and the flower factories' beds and flower.

    make_level_anims.py --out DIR

writes, under DIR,
  images/match3/anim/teleport_down.{xml,png}  the animation "main", a
      teleport's entry, four frames
  images/match3/anim/teleport_up.{xml,png}    "main", a teleport's exit
  images/match3/butterfly/flowers.{xml,png}   the factory's flower: "first"
      (idle), "second" (hit once), "third" (releasing), "fourth" (released)
  images/match3/flower_field01.png, flower_field03.png  the flower beds of
      the two cell shades
The same run gives the same bytes.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprite_art import frame_picture, sheet  # noqa: E402

CELL = 64


def write_anim(folder, name, image_path, colours, anims, size=CELL):
    """An animsprite file over one sheet of frames; anims maps a name to its
    frame numbers, (delay, kind)."""
    img, rects = sheet(size, size, len(colours), colours)
    img.save(os.path.join(folder, name + ".png"), optimize=False)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<animsprite>",
             '  <img path="%s" regx="0" regy="0"/>' % image_path, "  <framelist>"]
    lines += ['    <frame regx="%d" regy="%d" x="%d" y="%d" w="%d" h="%d" xform="1 0 0 1 0 0"/>'
              % (size // 2, size // 2, x, y, w, h) for x, y, w, h in rects]
    lines += ["  </framelist>", "  <func>"]
    for anim, (frames, delay, kind) in anims.items():
        lines.append('    <anim name="%s" delay="%d" type="%s">' % (anim, delay, kind))
        lines += ['      <framemap seq="%d"/>' % i for i in frames]
        lines.append("    </anim>")
    lines += ["  </func>", "</animsprite>"]
    with open(os.path.join(folder, name + ".xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def shades(base, n):
    r, g, b = base
    return [(min(255, r + 25 * i), min(255, g + 25 * i), min(255, b + 25 * i), 230) for i in range(n)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    anim = os.path.join(out, "images", "match3", "anim")
    butterfly = os.path.join(out, "images", "match3", "butterfly")
    for folder in (anim, butterfly):
        os.makedirs(folder, exist_ok=True)
    loop = {"main": ([0, 1, 2, 3], 90, "loop")}
    write_anim(anim, "teleport_down", "images/match3/anim/teleport_down", shades((40, 60, 160), 4), loop)
    write_anim(anim, "teleport_up", "images/match3/anim/teleport_up", shades((40, 140, 160), 4), loop)
    write_anim(butterfly, "flowers", "images/match3/butterfly/flowers", shades((190, 60, 150), 6),
               {"first": ([0, 1], 300, "loop"), "second": ([2, 3], 120, "once"),
                "third": ([4, 5], 120, "once"), "fourth": ([5, 0], 120, "once")}, size=48)
    for name, colour in (("flower_field01", (70, 120, 50, 220)), ("flower_field03", (90, 140, 60, 220))):
        frame_picture(CELL, CELL, colour).save(os.path.join(out, "images", "match3", name + ".png"),
                                               optimize=False)


if __name__ == "__main__":
    main()
