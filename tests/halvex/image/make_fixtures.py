#!/usr/bin/python3
"""Writes the image decoder fixtures into the folder given as argument.

PNG, JPEG and BMP files come from Pillow where it can write the kind, and are
written byte by byte here where it cannot (16-bit colour, 1-bit grey, Adam7
interlacing, 16-bit and top-down BMP). For every JPEG, <name>.rgb holds
Pillow's own decoding as packed RGB bytes.
"""
import io
import os
import struct
import sys
import zlib

from PIL import Image

out = sys.argv[1]


def save(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


def pillow(im, fmt, **options):
    buf = io.BytesIO()
    im.save(buf, fmt, **options)
    return buf.getvalue()


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def png(width, height, depth, ctype, pixel=None, rows=None, extra=b"", interlace=False):
    """pixel(x, y) -> bytes of one byte-aligned pixel; rows: packed rows."""
    raw = b""
    if interlace:
        for x0, y0, dx, dy in ADAM7:
            for y in range(y0, height, dy):
                line = b"".join(pixel(x, y) for x in range(x0, width, dx))
                if line:
                    raw += b"\0" + line
    else:
        if rows is None:
            rows = [b"".join(pixel(x, y) for x in range(width)) for y in range(height)]
        raw = b"".join(b"\0" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, ctype, 0, 0, 1 if interlace else 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def bmp(width, height, bits, pixel, top_down=False, pad=True, image_size=True):
    """pixel(x, y) -> stored bytes (BGR order), y counted from the top."""
    row_len = width * bits // 8
    stride = (row_len + 3) & ~3 if pad else row_len
    order = range(height) if top_down else range(height - 1, -1, -1)
    data = b""
    for y in order:
        row = b"".join(pixel(x, y) for x in range(width))
        data += row + b"\0" * (stride - len(row))
    offset = 54
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits, 0,
                       len(data) if image_size else 0, 2835, 2835, 0, 0)
    return header + info + data


def jpeg(name, im, **options):
    data = pillow(im, "JPEG", **options)
    save(name, data)
    save(name + ".rgb", Image.open(io.BytesIO(data)).convert("RGB").tobytes())
    return data


# PNG ---------------------------------------------------------------------
im = Image.new("P", (3, 2))
im.putpalette([255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30])
im.putdata([0, 1, 2, 3, 2, 1])
save("palette_trns.png", pillow(im, "PNG", transparency=bytes([255, 0, 128])))

im = Image.new("L", (3, 2))
im.putdata([0, 50, 100, 150, 200, 255])
save("grey.png", pillow(im, "PNG"))

im = Image.new("L", (2, 1))
im.putdata([50, 60])
save("grey_trns.png", pillow(im, "PNG", transparency=50))

im = Image.new("LA", (2, 1))
im.putdata([(10, 0), (200, 128)])
save("grey_alpha.png", pillow(im, "PNG"))

save("grey1.png", png(3, 1, 1, 0, rows=[bytes([0b10100000])]))
save("grey16.png", png(2, 1, 16, 0, pixel=lambda x, y: [b"\x12\x34", b"\xff\xee"][x]))
save("rgba16.png", png(2, 1, 16, 6, pixel=lambda x, y: [
    bytes([1, 2, 3, 4, 5, 6, 7, 8]), bytes([0xA0, 0xFF, 0xB0, 0xFF, 0xC0, 0xFF, 0xFF, 0x00])][x]))

im = Image.new("RGB", (2, 2))
im.putdata([(1, 2, 3), (4, 5, 6), (7, 8, 9), (250, 251, 252)])
save("rgb.png", pillow(im, "PNG"))

im = Image.new("RGBA", (2, 1))
im.putdata([(1, 2, 3, 4), (200, 150, 100, 0)])
save("rgba.png", pillow(im, "PNG"))

# The same 9 x 7 pattern is computed by the test.
save("interlaced.png", png(9, 7, 8, 2, interlace=True,
                           pixel=lambda x, y: bytes([30 * x, 30 * y, (x * y * 7) & 255])))

# JPEG --------------------------------------------------------------------
quadrants = Image.new("RGB", (16, 16))
for (x, y), colour in {(0, 0): (255, 0, 0), (8, 0): (0, 255, 0), (0, 8): (0, 0, 255),
                       (8, 8): (255, 255, 255)}.items():
    quadrants.paste(colour, (x, y, x + 8, y + 8))
ycbcr = jpeg("ycbcr.jpg", quadrants, quality=95, subsampling=0)
jpeg("ycbcr420.jpg", quadrants, quality=90)
jpeg("progressive.jpg", quadrants, quality=90, progressive=True)
jpeg("grey.jpg", Image.new("L", (8, 8), 77), quality=95)
save("cmyk.jpg", pillow(Image.new("CMYK", (8, 8), (10, 20, 30, 40)), "JPEG"))

# CMYK ramps. Pillow writes the inks inverted, with an Adobe marker that says
# so; the same file without the marker holds plain inks, which Pillow (always
# assuming inverted inks) reads inverted: its RGB of that file is the RGB of
# its CMYK inverted back.
cmyk = Image.new("CMYK", (16, 8))
cmyk.putdata([(16 * x, 32 * y, 255 - 16 * x, (8 * x + 16 * y) % 256)
              for y in range(8) for x in range(16)])
adobe_cmyk = pillow(cmyk, "JPEG", quality=95)
save("cmyk_adobe.jpg", adobe_cmyk)
save("cmyk_adobe.jpg.rgb", Image.open(io.BytesIO(adobe_cmyk)).convert("RGB").tobytes())
assert adobe_cmyk[2:4] == b"\xff\xee"
app14_end = 4 + struct.unpack(">H", adobe_cmyk[4:6])[0]
plain_cmyk = adobe_cmyk[:2] + adobe_cmyk[app14_end:]
save("cmyk_plain.jpg", plain_cmyk)
inks = Image.open(io.BytesIO(plain_cmyk))
save("cmyk_plain.jpg.rgb", inks.point(lambda v: 255 - v).convert("RGB").tobytes())

# The YCbCr file with its JFIF marker replaced by an Adobe marker that says
# "no colour transform": libjpeg then reads the stored colour space as RGB.
assert ycbcr[2:4] == b"\xff\xe0"
app0_end = 4 + struct.unpack(">H", ycbcr[4:6])[0]
adobe = b"Adobe" + struct.pack(">HHHB", 100, 0, 0, 0)
save("rgb_space.jpg", ycbcr[:2] + b"\xff\xee" + struct.pack(">H", len(adobe) + 2) + adobe +
     ycbcr[app0_end:])

# BMP ---------------------------------------------------------------------
im = Image.new("RGB", (3, 2))
im.putdata([(1, 2, 3), (4, 5, 6), (7, 8, 9), (10, 11, 12), (13, 14, 15), (16, 17, 18)])
save("rgb24.bmp", pillow(im, "BMP"))

im = Image.new("RGBA", (2, 2))
im.putdata([(1, 2, 3, 4), (5, 6, 7, 8), (9, 10, 11, 12), (13, 14, 15, 16)])
save("rgba32.bmp", pillow(im, "BMP"))

im = Image.new("L", (3, 1))
im.putdata([0, 1, 255])
save("grey8.bmp", pillow(im, "BMP"))

# Stored bytes B G R: pixel (x, y) is R = 10x + 1, G = 10y + 2, B = 100.
bgr = lambda x, y: bytes([100, 10 * y + 2, 10 * x + 1])
save("top_down24.bmp", bmp(2, 2, 24, bgr, top_down=True))
save("unpadded24.bmp", bmp(2, 2, 24, bgr, pad=False))
save("no_size24.bmp", bmp(3, 2, 24, bgr, image_size=False))
# Pillow's padded 3 x 2 file with the header's image size saying unpadded
# rows (as some writers put it), and the same file cut short by two bytes,
# with Pillow's image size and with none.
padded = bytearray(pillow(Image.new("RGB", (3, 2), (200, 100, 50)), "BMP"))
size_says_unpadded = bytearray(padded)
struct.pack_into("<I", size_says_unpadded, 34, 3 * 3 * 2)
save("size_says_unpadded24.bmp", bytes(size_says_unpadded))
save("padded_cut24.bmp", bytes(padded[:-2]))
struct.pack_into("<I", padded, 34, 0)
save("padded_cut_no_size24.bmp", bytes(padded[:-2]))
save("packed16.bmp", bmp(2, 1, 16, lambda x, y: [b"\x10\x80", b"\x00\x7f"][x]))
