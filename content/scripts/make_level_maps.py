#!/usr/bin/env python3
"""Makes sample board maps in the Tiled editor's TMX format: one tile set
whose tiles carry the board's "type" words (its picture a sheet of labelled
squares, so Tiled shows them), and maps drawn as character rows.

    make_level_maps.py --out DIR

writes, under DIR/levels/,
  board_tiles.png      the tile set's picture
  board_plain.tmx      9 x 9 cells, new pieces entering along the top row
  board_holes.tmx      7 x 6 with holes, one and two covers, rocks, a
                       mushroom, chains, skull cells and a teleport over a
                       gap without cells
  board_random.tmx     8 x 8, a random level's drops and diamonds and the
                       cells that collect drops
  board_factories.tmx  6 x 6 with two flower factories and three skull cells
  board_tutorial.tmx   7 x 7 with preset pieces and two tutorial steps: the
                       hand, arrow and click zone of step 3, template 2 of
                       step 4
Local tile id 0 is a blank tile without a type: the board reads it as no
tile. The same run gives the same bytes.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprite_art import frame_picture  # noqa: E402

TILE = 64
COLUMNS = 8
# Local tile ids from 1, in this order.
TYPES = ["holey", "field01", "field_destr", "field_destr2", "butterfly_factory", "rock",
         "mushroom", "drops1", "drops2", "drops3", "diamond", "multicolor", "blue", "green",
         "brown", "yellow", "grey", "red", "line_v", "bomb", "chain:1", "chain:2", "chain:3",
         "startpos", "teleport1d", "teleport1u", "drops", "butterfly", "fade", "t2", "cz", "fb4",
         "tutorial_right", "-1"]
TILE_COLOURS = [(90, 90, 90, 255), (60, 50, 90, 255), (150, 110, 60, 255), (110, 70, 30, 255),
                (70, 120, 50, 255), (170, 210, 240, 255), (200, 60, 60, 255)]


def tile_sheet(path):
    rows = (len(TYPES) + 1 + COLUMNS - 1) // COLUMNS
    img = Image.new("RGBA", (COLUMNS * TILE, rows * TILE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    for i, word in enumerate([""] + TYPES):
        x, y = (i % COLUMNS) * TILE, (i // COLUMNS) * TILE
        img.paste(frame_picture(TILE, TILE, TILE_COLOURS[i % len(TILE_COLOURS)]), (x, y))
        draw.text((x + 4, y + 24), word[:9], fill=(255, 255, 255, 255))
    img.save(path, optimize=False)
    return img.size


def tmx(w, h, legend, layers, sheet_size):
    """legend maps a character to a type word; '.' is no tile."""
    ids = {word: i + 1 for i, word in enumerate(TYPES)}
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.0" orientation="orthogonal" renderorder="right-down" width="%d" '
           'height="%d" tilewidth="%d" tileheight="%d">' % (w, h, TILE, TILE),
           ' <tileset firstgid="1" name="board" tilewidth="%d" tileheight="%d" tilecount="%d" '
           'columns="%d">' % (TILE, TILE, len(TYPES) + 1, COLUMNS),
           '  <image source="board_tiles.png" width="%d" height="%d"/>' % sheet_size]
    for word in TYPES:
        out.append('  <tile id="%d"><properties><property name="type" value="%s"/></properties>'
                   '</tile>' % (ids[word], word))
    out.append(" </tileset>")
    for name, rows in layers:
        if len(rows) != h or any(len(r) != w for r in rows):
            raise SystemExit("layer %s is not %d x %d" % (name, w, h))
        gids = [[0 if c == "." else ids[legend[c]] + 1 for c in r] for r in rows]
        out.append(' <layer name="%s" width="%d" height="%d">' % (name, w, h))
        out.append('  <data encoding="csv">')
        out.append(",\n".join(",".join(str(g) for g in r) for r in gids))
        out.append("</data>")
        out.append(" </layer>")
    out.append("</map>")
    return "\n".join(out) + "\n"


LEGEND = {"h": "holey", "f": "field01", "1": "field_destr", "2": "field_destr2", "r": "rock",
          "m": "mushroom", "a": "drops1", "b": "drops2", "d": "diamond", "x": "drops",
          "s": "startpos", "T": "teleport1d", "U": "teleport1u", "c": "chain:2", "C": "chain:3",
          "B": "blue", "G": "green", "Y": "yellow", "R": "red", "M": "multicolor", "n": "-1",
          "F": "fade", "t": "t2", "z": "cz", "H": "fb4", ">": "tutorial_right", "k": "butterfly",
          "P": "butterfly_factory"}

MAPS = {
    "board_plain": (9, 9, [
        ("Fon", ["fffffffff"] * 9),
        ("Teleports", ["sssssssss"] + ["........."] * 8),
    ]),
    "board_holes": (7, 6, [
        ("Fon", ["fffffff",
                 "f1f2f1f",
                 "ffhhfff",
                 "ffhhff.",
                 "f2ffff.",
                 "fffffff"]),
        ("Pieces", ["r.....r",
                    ".......",
                    ".......",
                    "....m..",
                    ".r.....",
                    "......."]),
        ("Chains", [".......",
                    "...c...",
                    ".......",
                    ".......",
                    "....C..",
                    "......."]),
        ("Teleports", ["sssssss",
                       ".......",
                       "......T",
                       ".......",
                       ".......",
                       "......U"]),
        ("Butterfly", [".......",
                       ".k.....",
                       ".......",
                       ".......",
                       ".......",
                       "......."]),
    ]),
    "board_random": (8, 8, [
        ("Fon", ["ffffffff"] * 8),
        ("Pieces", ["........",
                    ".a....b.",
                    "........",
                    "...d....",
                    "........",
                    "......d.",
                    "..n.....",
                    "........"]),
        ("Drops", ["........"] * 7 + ["x..xx..x"]),
    ]),
    "board_factories": (6, 6, [
        ("Fon", ["ffffff",
                 "fPffPf",
                 "ffffff",
                 "ffffff",
                 "ffffff",
                 "ffffff"]),
        ("Teleports", ["ssssss"] + ["......"] * 5),
        ("Butterfly", ["......",
                       "......",
                       "......",
                       ".k..k.",
                       "......",
                       "..k..."]),
    ]),
    "board_tutorial": (7, 7, [
        ("Fon", ["fffffff"] * 7),
        ("Pieces", [".......",
                    ".......",
                    "..BBGB.",
                    "...M...",
                    ".YRY...",
                    ".......",
                    "......."]),
        ("Tutorial3", [".......",
                       ".......",
                       "..FFFF.",
                       ".......",
                       ".......",
                       ".......",
                       "......."]),
        ("Hand3", [".......",
                   ".......",
                   "....H..",
                   ".......",
                   ".......",
                   ".......",
                   "......."]),
        ("Arrow3", [".......",
                    ".......",
                    ".......",
                    ".....>.",
                    ".......",
                    ".......",
                    "......."]),
        ("Clickzone3", [".......",
                        ".......",
                        "....zz.",
                        ".......",
                        ".......",
                        ".......",
                        "......."]),
        ("Tutorial4", [".......",
                       ".......",
                       ".......",
                       ".......",
                       ".t.....",
                       ".......",
                       "......."]),
    ]),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = os.path.join(parser.parse_args().out, "levels")
    os.makedirs(out, exist_ok=True)
    size = tile_sheet(os.path.join(out, "board_tiles.png"))
    for name, (w, h, layers) in MAPS.items():
        with open(os.path.join(out, name + ".tmx"), "w", encoding="utf-8") as f:
            f.write(tmx(w, h, LEGEND, layers, size))


if __name__ == "__main__":
    main()
