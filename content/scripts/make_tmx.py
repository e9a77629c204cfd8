#!/usr/bin/env python3
"""Writes a TMX map (the Tiled editor's format) from a grid of global tile
ids, with its tile layer in one of the encodings the game reads: xml, csv,
base64, base64+zlib or base64+gzip.

  make_tmx.py --out FILE --encoding csv --tilesets pieces:1,cells:101 \
      --rows "1,2,3;4,5,6" [--layer NAME] [--property key=value ...]
"""
import argparse
import base64
import gzip
import struct
import zlib


def layer_data(gids, width, encoding):
    raw = b"".join(struct.pack("<I", g) for g in gids)
    if encoding == "xml":
        return "  <data>\n" + "".join('   <tile gid="%d"/>\n' % g for g in gids) + "  </data>\n"
    if encoding == "csv":
        rows = [gids[i:i + width] for i in range(0, len(gids), width)]
        body = ",\n".join(",".join(str(g) for g in r) for r in rows)
        return '  <data encoding="csv">\n' + body + "\n</data>\n"
    if encoding == "base64":
        return '  <data encoding="base64">\n   %s\n  </data>\n' % base64.b64encode(raw).decode()
    if encoding == "zlib":
        packed = base64.b64encode(zlib.compress(raw, 9)).decode()
        return '  <data encoding="base64" compression="zlib">\n   %s\n  </data>\n' % packed
    if encoding == "gzip":
        packed = base64.b64encode(gzip.compress(raw, 9, mtime=0)).decode()
        return '  <data encoding="base64" compression="gzip">\n   %s\n  </data>\n' % packed
    raise SystemExit("unknown encoding " + encoding)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--encoding", default="csv")
    ap.add_argument("--tilesets", default="pieces:1")
    ap.add_argument("--rows", required=True, help="rows split by ';', ids by ','")
    ap.add_argument("--layer", default="board")
    ap.add_argument("--tile", type=int, default=64)
    ap.add_argument("--property", action="append", default=[])
    args = ap.parse_args()

    rows = [[int(v) for v in r.split(",")] for r in args.rows.split(";")]
    width, height = len(rows[0]), len(rows)
    if any(len(r) != width for r in rows):
        raise SystemExit("rows differ in length")
    gids = [g for r in rows for g in r]

    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           '<map version="1.0" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="%d" tileheight="%d">\n'
           % (width, height, args.tile, args.tile)]
    if args.property:
        out.append(" <properties>\n")
        for p in args.property:
            k, _, v = p.partition("=")
            out.append('  <property name="%s" value="%s"/>\n' % (k, v))
        out.append(" </properties>\n")
    for entry in args.tilesets.split(","):
        name, first = entry.split(":")
        out.append(' <tileset firstgid="%s" name="%s" tilewidth="%d" tileheight="%d" '
                   'tilecount="100" columns="10">\n' % (first, name, args.tile, args.tile))
        out.append('  <image source="%s.png" width="%d" height="%d"/>\n'
                   % (name, args.tile * 10, args.tile * 10))
        out.append(" </tileset>\n")
    out.append(' <layer name="%s" width="%d" height="%d">\n' % (args.layer, width, height))
    out.append(layer_data(gids, width, args.encoding))
    out.append(" </layer>\n")
    out.append(' <objectgroup name="spawns">\n'
               '  <object id="1" name="bot" type="spawn" x="64" y="0" width="64" height="64">'
               '<ellipse/></object>\n'
               '  <object id="2" name="path" x="0" y="0"><polyline points="0,0 64,64 128,64"/>'
               '</object>\n'
               ' </objectgroup>\n')
    out.append("</map>\n")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
