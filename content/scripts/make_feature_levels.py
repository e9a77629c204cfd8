#!/usr/bin/env python3
"""Makes the sample levels that show the board's blockers and goal pieces,
TMX maps on the tile set of make_level_maps.py (its picture
levels/board_tiles.png comes from that script).

    make_feature_levels.py --out DIR

writes, under DIR/levels/,
  level_20.tmx  8 x 8: rocks, single and double covers and a mushroom
  level_21.tmx  8 x 8: a teleport across a gap of no cells in column 6 and
                column 3 without a top cell, fed from its upper neighbours
  level_22.tmx  8 x 8: three diamonds to bring down to the bottom row
  level_23.tmx  8 x 8: drops of two kinds and the exit cells under them
  level_24.tmx  8 x 8: two flower factories, whose flowers bring the skulls
  level_25.tmx  8 x 8: four skull cells, the skulls the level starts with
and the boards of the early levels of the table:
  level_2.tmx   7 x 6: level 5's board, single covers
  level_3.tmx   6 x 6: the timer level with the crab and the snail
  level_4.tmx   7 x 7: the drops level (and level 7), a hole in the
                middle, the exit cells along the bottom row and one drop
The pieces are left to the board's own fill, which keeps a move open. Every
column with cells has a spawn cell at its top, except those under no cell
(level 21's column 3, the factories' columns), fed from the side. The same run gives the same bytes.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_maps import COLUMNS, LEGEND, TILE, TYPES, tmx  # noqa: E402

# The tile sheet's size, as make_level_maps.py draws it.
SHEET = (COLUMNS * TILE, ((len(TYPES) + 1 + COLUMNS - 1) // COLUMNS) * TILE)

TOP_SPAWNS = ["ssssssss"] + ["........"] * 7

LEVELS = {
    "level_20": (8, 8, [
        ("Fon", ["ffffffff",
                 "ff1ff1ff",
                 "f1ffff1f",
                 "ff2ff2ff",
                 "ffffffff",
                 "f2ffff2f",
                 "ff1ff1ff",
                 "ffffffff"]),
        ("Pieces", ["........",
                    "........",
                    "........",
                    "........",
                    "r..m...r",
                    "........",
                    "...rr...",
                    "........"]),
        ("Teleports", TOP_SPAWNS),
    ]),
    "level_21": (8, 8, [
        ("Fon", ["fff.ffff",
                 "ffffffff",
                 "ffffffff",
                 "ffffff.f",
                 "ffffff.f",
                 "ffffffff",
                 "ffffffff",
                 "ffffffff"]),
        ("Teleports", ["sss.ssss",
                       "........",
                       "......T.",
                       "........",
                       "........",
                       "......U.",
                       "........",
                       "........"]),
    ]),
    "level_22": (8, 8, [
        ("Fon", ["ffffffff"] * 8),
        ("Pieces", ["........",
                    ".d......",
                    "........",
                    "....d...",
                    "........",
                    "......d.",
                    "........",
                    "........"]),
        ("Teleports", TOP_SPAWNS),
    ]),
    "level_23": (8, 8, [
        ("Fon", ["ffffffff"] * 8),
        ("Pieces", ["........",
                    "..a..b..",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "........"]),
        ("Drops", ["........"] * 7 + ["xxxxxxxx"]),
        ("Teleports", TOP_SPAWNS),
    ]),
    "level_24": (8, 8, [
        ("Fon", ["ffffffff",
                 "ffffffff",
                 "fPffffPf",
                 "ffffffff",
                 "ffffffff",
                 "ffffffff",
                 "ffffffff",
                 "ffffffff"]),
        ("Teleports", TOP_SPAWNS),
    ]),
    "level_25": (8, 8, [
        ("Fon", ["ffffffff"] * 8),
        ("Butterfly", ["........",
                       "........",
                       "........",
                       "........",
                       ".k....k.",
                       "........",
                       "...kk...",
                       "........"]),
        ("Teleports", TOP_SPAWNS),
    ]),
    "level_2": (7, 6, [
        ("Fon", ["fffffff",
                 "f1fff1f",
                 "fffffff",
                 "fffffff",
                 "f1fff1f",
                 "fffffff"]),
        ("Teleports", ["sssssss"] + ["......."] * 5),
    ]),
    "level_3": (6, 6, [
        ("Fon", ["ffffff"] * 6),
        ("Teleports", ["ssssss"] + ["......"] * 5),
    ]),
    "level_4": (7, 7, [
        ("Fon", ["fffffff",
                 "fffffff",
                 "fffffff",
                 "fffhfff",
                 "fffffff",
                 "fffffff",
                 "fffffff"]),
        ("Pieces", ["...a...",
                    ".......",
                    ".......",
                    ".......",
                    ".......",
                    ".......",
                    "......."]),
        ("Drops", ["......."] * 6 + ["xxxxxxx"]),
        ("Teleports", ["sssssss"] + ["......."] * 6),
    ]),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = os.path.join(parser.parse_args().out, "levels")
    os.makedirs(out, exist_ok=True)
    for name, (w, h, layers) in LEVELS.items():
        with open(os.path.join(out, name + ".tmx"), "w", encoding="utf-8") as f:
            f.write(tmx(w, h, LEGEND, layers, SHEET))


if __name__ == "__main__":
    main()
