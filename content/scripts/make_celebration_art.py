#!/usr/bin/env python3
"""Makes the pictures, particles, sounds and window layout of the overtake,
pedestal and outrun windows.

    make_celebration_art.py --out DIR

writes, under DIR:
  images/commons/fields/field_ava.png  an avatar frame (110 x 110);
  images/commons/icons/arrow_green.png, arrow_blue.png  up and down arrows
                   (48 x 48); place_1.png, place_2.png  place badges (48 x 48);
  images/commons/icons/column.png (120 x 160), column_lateral.png (110 x 160)
                   the pedestal's column bodies, column_upper_cover.png,
                   column_down_cover.png (140 x 24, 180 x 30: the bases
                   keep the columns' scores apart), column_lateral_upper.png,
                   column_lateral_down.png (130 x 24, 170 x 30) their covers, crown.png (60 x 40) and
                   the place numerals I.png, II.png, III.png (36 x 44 up to
                   60 x 44);
  images/friends/king01.png, king02.png, king03.png  gold, silver and
                   bronze laurels over an avatar (40 x 24);
  images/outrun/field.png  the outrun window's plate (700 x 440) with its
                   road; smoke_big.png (140 x 90), smoke_small.png (90 x 60),
                   victory_rays.png (240 x 240), race_rays.png (180 x 180);
  images/commons/buttons/btn_tell.png  the tell button (200 x 70, "Tell");
  properties/window_outrun.xml  the outrun window's picture layout;
  1024/images/commons/particles/fireworks_0..2.pyro and
                   fireworks_0..2-iPhone.pyro  the pedestal's three bursts
                   (tablet and phone sizes);
  sounds/social/column_up.wav, draw_place.wav, fanf.wav, crown_sound.wav
                   a column rising, a place taken, the fanfare and the crown.
The same inputs give the same bytes.
"""

import argparse
import math
import os
import struct
import sys
import wave

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_effects import emitter, star, texture, write_effects  # noqa: E402
from make_window_art import FONT, face, save, write  # noqa: E402

DARK = (60, 36, 18, 255)
GOLD = (240, 196, 60, 255)


def plate(w, h, fill, outline=DARK, radius=10, width=3):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=fill, outline=outline,
                                          width=width)
    return img


def arrow(up, fill):
    img = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    tip, base = (2, 46) if up else (46, 2)
    ImageDraw.Draw(img).polygon([(24, tip), (2, base), (46, base)], fill=fill, outline=DARK)
    return img


def badge(fill):
    """A medal the window writes the place number on."""
    img = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((1, 1, 46, 46), fill=fill, outline=DARK, width=3)
    d.ellipse((8, 8, 39, 39), outline=(255, 255, 255, 160), width=2)
    return img


def numeral(text):
    font = ImageFont.truetype(FONT, 38)
    w = 24 + 12 * len(text)
    img = Image.new("RGBA", (w, 44), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.text((w // 2, 22), text, font=font, fill=GOLD, anchor="mm", stroke_width=2, stroke_fill=DARK)
    return img


def crown():
    img = Image.new("RGBA", (60, 40), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(2, 38), (2, 10), (16, 22), (30, 2), (44, 22), (58, 10), (58, 38)], fill=GOLD, outline=DARK)
    for x in (16, 30, 44):
        d.ellipse((x - 4, 27, x + 4, 35), fill=(200, 40, 60, 255))
    return img


def laurel(fill):
    img = Image.new("RGBA", (40, 24), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i in range(4):
        d.ellipse((2 + i * 4, 14 - i * 3, 10 + i * 4, 22 - i * 3), fill=fill, outline=DARK)
        d.ellipse((30 - i * 4, 14 - i * 3, 38 - i * 4, 22 - i * 3), fill=fill, outline=DARK)
    return img


def smoke(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i, (cx, cy, r) in enumerate(((0.3, 0.6, 0.28), (0.55, 0.45, 0.32), (0.78, 0.62, 0.22))):
        shade = 235 - 15 * i
        d.ellipse(((cx - r) * w, (cy - r) * h, (cx + r) * w, (cy + r) * h), fill=(shade, shade, shade, 200))
    return img


def rays(size, colour, count):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = size / 2
    for i in range(count):
        a = 2 * math.pi * i / count
        b = a + math.pi / count
        d.polygon([(c, c), (c + c * math.cos(a), c + c * math.sin(a)), (c + c * math.cos(b), c + c * math.sin(b))],
                  fill=colour)
    return img


def field():
    img = plate(700, 440, (250, 236, 196, 255), (120, 70, 30, 255), 28, 8)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((140, 12, 560, 84), radius=18, fill=(170, 60, 40, 255), outline=DARK, width=3)
    # The road the carriages roll along, and the finish flag at its end.
    d.rectangle((30, 250, 669, 330), fill=(200, 170, 120, 255))
    for x in range(40, 660, 60):
        d.rectangle((x, 288, x + 30, 292), fill=(250, 240, 220, 255))
    d.line((640, 150, 640, 330), fill=DARK, width=4)
    for row in range(3):
        for col in range(3):
            fill = DARK if (row + col) % 2 == 0 else (255, 255, 255, 255)
            d.rectangle((642 + col * 12, 150 + row * 12, 653 + col * 12, 161 + row * 12), fill=fill)
    return img


WINDOW_OUTRUN = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The outrun window's picture: its plate with the road, drawn from the
     image manager's picture (im="1") at its full size. -->
<root fw="700" fh="440" bgx="0" bgy="0" w="700" h="440">
  <img file="images/outrun/field" im="1" x="0" y="0" sizex="700" sizey="440"/>
</root>
"""


def fireworks(scale, seed, colours):
    size = lambda v: round(v * scale)  # noqa: E731
    return (["# A burst of sparks over a place on the pedestal.", ""]
            + texture("spark", star(16))
            + emitter("fireworks", texture="spark", blend="additive", burst=50, rate=30,
                      duration=1.2, life="0.5 1.0", speed=f"{size(70)} {size(220)}", spread=360,
                      radius=size(120), gravity=f"0 {size(140)}", size=f"0 {size(14)}  1 {size(3)}",
                      colour=colours, alpha="0 1  1 0", max=200, seed=seed))


BURSTS = ("0 255 220 90  1 255 120 60", "0 120 220 255  1 200 120 255", "0 140 255 140  1 255 255 160")


def tone(path, notes, volume=0.35, rate=22050):
    """Notes (frequency, seconds) one after the other, each with a short fade."""
    frames = bytearray()
    for f, seconds in notes:
        n = int(seconds * rate)
        for i in range(n):
            env = min(1.0, i / (0.01 * rate), (n - i) / (0.05 * rate))
            frames += struct.pack("<h", int(32767 * volume * env * math.sin(2 * math.pi * f * i / rate)))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


SOUNDS = {
    "column_up": [(220 + 20 * i, 0.04) for i in range(12)],
    "draw_place": [(660, 0.08), (880, 0.12)],
    "fanf": [(523, 0.15), (659, 0.15), (784, 0.15), (1047, 0.4)],
    "crown_sound": [(1319, 0.06), (1568, 0.06), (2093, 0.2)],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    icons = "images/commons/icons/"
    pictures = {
        "images/commons/fields/field_ava.png": plate(110, 110, (255, 248, 225, 255), (150, 100, 40, 255), 14, 6),
        icons + "arrow_green.png": arrow(True, (80, 200, 80, 255)),
        icons + "arrow_blue.png": arrow(False, (70, 130, 230, 255)),
        icons + "place_1.png": badge((230, 170, 30, 255)),
        icons + "place_2.png": badge((160, 160, 170, 255)),
        icons + "column.png": plate(120, 160, (236, 226, 200, 255), (150, 130, 100, 255), 2, 3),
        icons + "column_lateral.png": plate(110, 160, (222, 212, 188, 255), (150, 130, 100, 255), 2, 3),
        icons + "column_upper_cover.png": plate(140, 24, (200, 60, 60, 255)),
        icons + "column_down_cover.png": plate(180, 30, (150, 40, 40, 255)),
        icons + "column_lateral_upper.png": plate(130, 24, (60, 90, 200, 255)),
        icons + "column_lateral_down.png": plate(170, 30, (40, 60, 150, 255)),
        icons + "crown.png": crown(),
        icons + "I.png": numeral("I"),
        icons + "II.png": numeral("II"),
        icons + "III.png": numeral("III"),
        "images/friends/king01.png": laurel(GOLD),
        "images/friends/king02.png": laurel((200, 200, 210, 255)),
        "images/friends/king03.png": laurel((200, 120, 60, 255)),
        "images/outrun/field.png": field(),
        "images/outrun/smoke_big.png": smoke(140, 90),
        "images/outrun/smoke_small.png": smoke(90, 60),
        "images/outrun/victory_rays.png": rays(240, (255, 230, 120, 110), 12),
        "images/outrun/race_rays.png": rays(180, (160, 200, 255, 90), 10),
        "images/commons/buttons/btn_tell.png": face((60, 110, 200, 255), "Tell", size=(200, 70)),
    }
    for name, img in pictures.items():
        save(img, out, name)
    write(out, "properties/window_outrun.xml", WINDOW_OUTRUN)
    effects = {}
    for i, colours in enumerate(BURSTS):
        effects["fireworks_%d" % i] = lambda i=i, c=colours: fireworks(1.0, 41 + i, c)
        effects["fireworks_%d-iPhone" % i] = lambda i=i, c=colours: fireworks(0.6, 41 + i, c)
    write_effects(os.path.join(out, "1024/images/commons/particles"), effects)
    for name, notes in SOUNDS.items():
        tone(os.path.join(out, "sounds/social", name + ".wav"), notes)


if __name__ == "__main__":
    main()
