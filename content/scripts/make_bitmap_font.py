#!/usr/bin/env python3
"""Makes a bitmap font from a TrueType file: one glyph page (PNG) and the font
description file (XML) the game's font loader reads.

    make_bitmap_font.py --font DejaVuSans.ttf --size 24 --name bitmap_sans_24 --out DIR

writes DIR/<name>.png and DIR/<name>.xml. The same inputs give the same bytes.

The description holds a "RavezFont" element (metrics), "ImagePlanes" (the
page, relative to the XML file) and one "FontTable" with a "Font" element and
one "Char" per character. The loader reads ".xml" descriptions with three
adjustments, which this script writes against so that the loaded values are
the real ones:
  - "height" is reduced by a quarter of itself (integer division);
  - "ascent" gets 2 added, then loses a quarter of the reduced height;
  - each "sy1" gets a quarter of the reduced height added.
Glyph rectangles are inclusive (sx2, sy2 are the last column and row). Each
glyph cell starts at the pen (x offset 0) and at its top row below the line
top ("y_offset"); pixels left of the pen are dropped.
"""

import argparse
import os
import sys
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageDraw, ImageFont

DEFAULT_CHARS = "".join(chr(c) for c in range(32, 127))
PAGE_WIDTH = 256
PADDING = 2


def written_height(height):
    """The smallest value h with h - h // 4 == height."""
    h = height
    while h - h // 4 != height:
        h += 1
    return h


def render_glyphs(font, chars):
    glyphs = []
    for ch in chars:
        left, top, right, bottom = font.getbbox(ch, anchor="la")
        width = max(right, 1)
        rows = max(bottom - top, 1)
        cell = Image.new("L", (width, rows), 0)
        ImageDraw.Draw(cell).text((0, -top), ch, font=font, fill=255, anchor="la")
        glyphs.append({
            "char": ch,
            "cell": cell,
            "y_offset": top if bottom > top else 0,
            "advance": int(round(font.getlength(ch))),
        })
    return glyphs


def pack(glyphs):
    """Places the cells in rows on one page; answers the page width and height."""
    # The page is widened (in powers of two) when a single cell would not fit.
    width = PAGE_WIDTH
    while any(g["cell"].size[0] + 2 * PADDING > width for g in glyphs):
        width *= 2
    x, y, row = PADDING, PADDING, 0
    for g in glyphs:
        w, h = g["cell"].size
        if x + w + PADDING > width:
            x, y, row = PADDING, y + row + PADDING, 0
        g["x"], g["y"] = x, y
        x += w + PADDING
        row = max(row, h)
    needed = y + row + PADDING
    height = 16
    while height < needed:
        height *= 2
    return width, height


def make(font_path, size, name, out, chars=DEFAULT_CHARS):
    font = ImageFont.truetype(font_path, size)
    ascent, descent = font.getmetrics()
    height = ascent + descent
    family, style = font.getname()
    glyphs = render_glyphs(font, chars)
    page_width, page_height = pack(glyphs)

    page = Image.new("RGBA", (page_width, page_height), (255, 255, 255, 0))
    for g in glyphs:
        w, h = g["cell"].size
        white = Image.new("RGBA", (w, h), (255, 255, 255, 255))
        white.putalpha(g["cell"])
        page.paste(white, (g["x"], g["y"]))

    quarter = height // 4
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Made by content/scripts/make_bitmap_font.py from %s at %d px. -->"
        % (os.path.basename(font_path), size),
        "<RavezFont name=%s style=%s size=\"%d\" height=\"%d\" ascent=\"%d\" descent=\"%d\" "
        "kerning=\"0\" line_spacing=\"2\">" % (quoteattr(family), quoteattr(style), size,
                                               written_height(height), ascent - 2 + quarter,
                                               descent),
        "  <ImagePlanes>",
        "    <Plane id=\"0\" path=%s/>" % quoteattr(name + ".png"),
        "  </ImagePlanes>",
        "  <FontTable>",
        "    <Font height=\"%d\" advance=\"0\" x_offset=\"0\" y_offset=\"0\"/>" % height,
    ]
    for g in glyphs:
        w, h = g["cell"].size
        lines.append(
            "    <Char codeInt=\"%d\" graphic_id=\"0\" sx1=\"%d\" sy1=\"%d\" sx2=\"%d\" sy2=\"%d\" "
            "width=\"%d\" x_offset=\"0\" y_offset=\"%d\"/>"
            % (ord(g["char"]), g["x"], g["y"] - quarter, g["x"] + w - 1, g["y"] + h - 1,
               g["advance"], g["y_offset"]))
    lines += ["  </FontTable>", "</RavezFont>", ""]

    os.makedirs(out, exist_ok=True)
    png = os.path.join(out, name + ".png")
    xml = os.path.join(out, name + ".xml")
    # Fixed encoder settings and no metadata: the same glyphs give the same bytes.
    page.save(png + ".tmp", "PNG", optimize=False, compress_level=9)
    os.replace(png + ".tmp", png)
    with open(xml + ".tmp", "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))
    os.replace(xml + ".tmp", xml)
    return png, xml


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes a bitmap font from a TrueType file.")
    parser.add_argument("--font", required=True, help="the TrueType file")
    parser.add_argument("--size", type=int, required=True, help="the size in pixels")
    parser.add_argument("--name", required=True, help="the file name of the page and the XML")
    parser.add_argument("--out", required=True, help="the folder to write to")
    parser.add_argument("--chars", default=DEFAULT_CHARS, help="the characters (ASCII by default)")
    args = parser.parse_args(argv)
    if args.size < 4 or args.size > 200:
        print("make_bitmap_font: --size must be 4-200", file=sys.stderr)
        return 1
    try:
        make(args.font, args.size, args.name, args.out, args.chars)
    except OSError as e:
        print(f"make_bitmap_font: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
