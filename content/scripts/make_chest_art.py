#!/usr/bin/env python3
"""Makes the chest buildings' pictures.

    make_chest_art.py --out DIR

writes, under DIR:
  atlases/chest.xml, chest.png  the chest atlas: "building_close"
                   (200 x 160, brown) and "building_open" (200 x 180, gold);
  images/builds/star.png  a light ray's star (40 x 40, pale yellow);
  images/map/animations/circle.png  the circle a landing star pops
                   (64 x 64, a white ring).
The same inputs give the same bytes.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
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


if __name__ == "__main__":
    main()
