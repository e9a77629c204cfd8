#!/usr/bin/env python3
"""Makes the map chapters in the Tiled editor's TMX format, their slice
pictures, and the map's badge atlas.

    make_map_chapters.py --out DIR

writes, under DIR:
  images/map/chapters/<C>/map.tmx  chapter C (1: levels 1-12, 2: levels
                   13-24): an orthogonal map of 2 x 4 cells of 960 x 540
                   (1920 x 2160, as wide as the default surface and twice as
                   tall). Tilesets "map1", "map2" (one cell-sized picture
                   each), "map3" (a picture 270 taller than its cell, standing
                   on the cell's bottom) and the overlay "map1_top"; tile
                   layers "Land" (every cell), "Hidden" (invisible) and
                   "Extra"; object groups "points" (badge corners "1".."12"
                   of the chapter), "path" ("path<L>", the path positions,
                   with one for the level before the chapter's first),
                   "builds" (the chests "chest<2C-1>", "chest<2C>" and the
                   last stage's "bakery" or "well", with shine and field
                   offsets),
                   "builds2" (chapter 1: the castle and its prison),
                   "animations", "ambients" (a zone of the ambient "meadow"),
                   "images" and "covers";
  images/map/chapters/<C>/map1.png, map2.png, map3.png, map1_top.png
                   the slices at half their map size (the map draws them
                   twice as large): flat colours of the chapter (the top one
                   a strip along the cell's top edge, clear elsewhere);
  atlases/map.xml, map.png  the badge atlas: "point_active" and
                   "point_disactive" (141 x 141), "star" (69 x 69),
                   "number_0".."number_9" (24 x 32), "plus" and
                   "arrow_prize" (32 x 32), and the chest counter's
                   "field" (120 x 46), "star_build" (40 x 40), "slash" and
                   "number_1w" (16 x 32);
  960/atlases/map.xml, map.png  the same for phones, the badges, their
                   stars and digits at half size;
  images/map/wing_1.png, wing_2.png  a badge's left and right wing
                   (80 x 60).
The same inputs give the same bytes.
"""

import argparse
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_tmx import layer_data  # noqa: E402

CELL_W, CELL_H = 960, 540
COLUMNS, ROWS = 2, 4
TALL = 270  # how much taller "map3" is than its cell
TOP_STRIP = 20  # the overlay's strip, in picture pixels
LEVELS_PER_CHAPTER = 12
# Slice colours per chapter: map1, map2, map3, and the overlay strip.
COLOURS = {
    1: [(70, 150, 60, 255), (200, 180, 90, 255), (60, 110, 170, 255), (250, 250, 250, 255)],
    2: [(150, 110, 60, 255), (120, 60, 140, 255), (40, 140, 140, 255), (250, 230, 40, 255)],
}
# Tile layers as rows of tileset indexes (0 map1, 1 map2, 2 map3, None empty).
LAND = [[0, 1], [1, 0], [2, 1], [0, 2]]
EXTRA = [[None, None], [None, None], [None, None], [None, 1]]
HIDDEN = [[1, 1], [1, 1], [1, 1], [1, 1]]
TILESETS = [("map1", CELL_W, CELL_H), ("map2", CELL_W, CELL_H),
            ("map3", CELL_W, CELL_H + TALL), ("map1_top", CELL_W, CELL_H)]

# Badge frames: name, size, colour.
ATLAS = ([("point_active", 141, 141, (240, 190, 60, 255)),
          ("point_disactive", 141, 141, (140, 140, 140, 255)),
          ("star", 69, 69, (255, 230, 40, 255))]
         + [("number_%d" % d, 24, 32, (20 * d, 40, 200 - 10 * d, 255)) for d in range(10)]
         + [("plus", 32, 32, (60, 200, 60, 255)), ("arrow_prize", 32, 32, (200, 60, 60, 255))]
         # The chest counter: its field, star badge, slash and the narrow 1.
         + [("field", 120, 46, (250, 240, 220, 255)), ("star_build", 40, 40, (255, 220, 30, 255)),
            ("slash", 16, 32, (0, 89, 168, 255)), ("number_1w", 16, 32, (20, 40, 190, 255))])


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def write_slices(folder, colours):
    for (name, w, h), colour in zip(TILESETS, colours):
        w, h = w // 2, h // 2
        if name.endswith("_top"):
            img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
            img.paste(Image.new("RGBA", (w, TOP_STRIP), colour), (0, 0))
        else:
            img = Image.new("RGBA", (w, h), colour)
        save(img, folder, name + ".png")


def point_corner(i):
    """The badge corner of the chapter's i-th level (0-based): a zigzag up
    the map from its bottom."""
    x = 200 + (i % 4) * 400
    y = ROWS * CELL_H - 300 - i * 150
    return x, y


def obj(oid, name, x, y, w=0, h=0, props=None):
    line = '  <object id="%d" name="%s" x="%d" y="%d"' % (oid, name, x, y)
    if w or h:
        line += ' width="%d" height="%d"' % (w, h)
    if not props:
        return line + "/>\n"
    body = "".join('    <property name="%s" value="%s"/>\n' % kv for kv in props)
    return line + ">\n   <properties>\n" + body + "   </properties>\n  </object>\n"


def chapter_tmx(chapter):
    first = (chapter - 1) * LEVELS_PER_CHAPTER + 1
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           '<map version="1.0" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="%d" tileheight="%d">\n'
           % (COLUMNS, ROWS, CELL_W, CELL_H)]
    for i, (name, w, h) in enumerate(TILESETS):
        out.append(' <tileset firstgid="%d" name="%s" tilewidth="%d" tileheight="%d">\n'
                   % (i + 1, name, w, h))
        out.append('  <image source="%s.png" width="%d" height="%d"/>\n'
                   % (name, w // 2, h // 2))
        out.append(" </tileset>\n")

    def layer(name, rows, visible=True):
        gids = [0 if t is None else t + 1 for row in rows for t in row]
        text = ' <layer name="%s" width="%d" height="%d"%s>\n' % (
            name, COLUMNS, ROWS, "" if visible else ' visible="0"')
        return text + layer_data(gids, COLUMNS, "csv") + " </layer>\n"

    out.append(layer("Land", LAND))
    out.append(layer("Hidden", HIDDEN, visible=False))
    out.append(layer("Extra", EXTRA))

    oid = 1
    groups = []
    points = []
    path = []
    for i in range(LEVELS_PER_CHAPTER):
        x, y = point_corner(i)
        points.append(obj(oid, str(first + i), x, y, 212, 212))
        path.append(obj(oid + 1, "path%d" % (first + i), x + 106, y + 180))
        oid += 2
    if first > 1:  # where the road comes in from the chapter before
        x, y = point_corner(-1)
        path.insert(0, obj(oid, "path%d" % (first - 1), x + 106, y + 180))
        oid += 1
    groups.append(("points", points))
    groups.append(("path", path))
    chests = [obj(oid, "chest%d" % (2 * chapter - 1), 1400, 1700, 300, 260,
                  [("shine_x", "40"), ("shine_y", "-60"), ("field_x", "20"), ("field_y", "200")]),
              obj(oid + 1, "chest%d" % (2 * chapter), 300, 700, 300, 260,
                  [("shine_x", "30"), ("shine_y", "-50"), ("field_x", "10"), ("field_y", "190")]),
              # The chapter's last stage's chest.
              obj(oid + 2, {1: "bakery", 2: "well"}[chapter], 1400, 300, 300, 260,
                  [("shine_x", "40"), ("shine_y", "-60"), ("field_x", "20"), ("field_y", "200")])]
    oid += 3
    groups.append(("builds", chests))
    if chapter == 1:
        groups.append(("builds2", [obj(oid, "castle1", 1000, 300, 400, 360, [("scale", "0.8")]),
                                   obj(oid + 1, "castle1_prison", 1100, 500, 200, 160)]))
        oid += 2
    groups.append(("animations", [obj(oid, "mill", 1600, 1200, 200, 300,
                                      [("ani", "1"), ("type", "active"),
                                       ("sound", "coolbutton")])]))
    groups.append(("ambients", [obj(oid + 1, "birds", 800, 900, 400, 300,
                                    [("sound", "map_birds"), ("ambient", "meadow")])]))
    # The decorations' tree (make_map_decorations.py) on the map and above it.
    groups.append(("images", [obj(oid + 2, "rock", 100, 1900, 120, 90,
                                  [("path", "images/map/deco/tree"), ("scale", "1")])]))
    groups.append(("covers", [obj(oid + 3, "cover", 0, 0, CELL_W * COLUMNS, 200,
                                  [("path", "images/map/deco/tree"), ("scale", "1")])]))
    for name, objects in groups:
        out.append(' <objectgroup name="%s">\n' % name)
        out.extend(objects)
        out.append(" </objectgroup>\n")
    out.append("</map>\n")
    return "".join(out)


# The badges' frames a phone's art holds at half their size: the badge
# places its stars and digits at the large art's offsets over the map factor.
PHONE_HALVED = {"point_active", "point_disactive", "star"} | {"number_%d" % d for d in range(10)}


def phone_atlas():
    return [(n, w // 2, h // 2, c) if n in PHONE_HALVED else (n, w, h, c) for n, w, h, c in ATLAS]


def write_atlas(out, name="map", frames=None, folder=""):
    """<folder>atlases/<name>.xml and .png: the frames (name, w, h, colour)
    side by side, two pixels apart."""
    frames = ATLAS if frames is None else frames
    pad = 2
    width = sum(w + pad for _, w, _, _ in frames)
    height = max(h for _, _, h, _ in frames)
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<TextureAtlas imagePath="%s.png">' % name]
    x = 0
    for frame, w, h, colour in frames:
        img.paste(Image.new("RGBA", (w, h), colour), (x, 0))
        lines.append('  <SubTexture name="%s" x="%d" y="0" width="%d" height="%d"/>'
                     % (frame, x, w, h))
        x += w + pad
    lines.append("</TextureAtlas>")
    save(img, out, "%satlases/%s.png" % (folder, name))
    with open(os.path.join(out, "%satlases/%s.xml" % (folder, name)), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for chapter, colours in sorted(COLOURS.items()):
        folder = os.path.join(args.out, "images/map/chapters/%d" % chapter)
        write_slices(folder, colours)
        with open(os.path.join(folder, "map.tmx"), "w", encoding="utf-8") as f:
            f.write(chapter_tmx(chapter))
    write_atlas(args.out)
    # Phones (the desktop host among them) look in "960/" first.
    write_atlas(args.out, frames=phone_atlas(), folder="960/")
    for i, colour in ((1, (250, 250, 255, 255)), (2, (230, 230, 250, 255))):
        save(Image.new("RGBA", (80, 60), colour), args.out, "images/map/wing_%d.png" % i)


if __name__ == "__main__":
    main()
