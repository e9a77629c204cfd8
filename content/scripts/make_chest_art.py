#!/usr/bin/env python3
"""Makes the chest buildings' pictures.

    make_chest_art.py --out DIR

writes, under DIR:
  atlases/chest.xml, chest.png  the chest atlas: "building_close"
                   (200 x 160, brown) and "building_open" (200 x 180, gold);
  images/builds/star.png  a light ray's star (40 x 40, pale yellow);
  images/map/animations/circle.png  the circle a landing star pops
                   (64 x 64, a white ring);
  images/map/animations/chest_open.{xml,png}  the chest opening: "main",
                   six frames from the closed chest's brown to the open
                   one's gold (200 x 200 each), played once.
The same inputs give the same bytes.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_anims import write_anim  # noqa: E402
from make_map_chapters import save, write_atlas  # noqa: E402

ATLAS = [("building_close", 200, 160, (130, 80, 40, 255)),
         ("building_open", 200, 180, (230, 190, 50, 255))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    write_atlas(args.out, "chest", ATLAS)
    save(Image.new("RGBA", (40, 40), (255, 250, 200, 255)), args.out, "images/builds/star.png")
    ring = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    ImageDraw.Draw(ring).ellipse((2, 2, 61, 61), outline=(255, 255, 255, 255), width=6)
    save(ring, args.out, "images/map/animations/circle.png")
    (r0, g0, b0, _), (r1, g1, b1, _) = ATLAS[0][3], ATLAS[1][3]
    steps = 6
    colours = [(r0 + (r1 - r0) * i // (steps - 1), g0 + (g1 - g0) * i // (steps - 1),
                b0 + (b1 - b0) * i // (steps - 1), 255) for i in range(steps)]
    write_anim(os.path.join(args.out, "images/map/animations"), "chest_open",
               "images/map/animations/chest_open", colours,
               {"main": (list(range(steps)), 80, "once")}, size=200)


if __name__ == "__main__":
    main()
