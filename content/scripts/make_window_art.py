#!/usr/bin/env python3
"""Draws the window kit's pictures with Pillow and writes their layouts.

    make_window_art.py --out DIR

writes, under DIR:
  images/commons/windows/border_1.png   the bottom border of a window frame
                                        (64 x 12), a strip stretched along it;
  images/commons/windows/border_2.png   the side border (12 x 64);
  images/commons/windows/title_plate.png  the ribbon behind a window title;
  images/commons/windows/base_connect.png the plate of the wait window and the
                                        update prompt (640 x 400);
  images/commons/buttons/btn.png, btn_ok.png, btn_yes.png, btn_no.png,
  btn_close.png                         button faces;
  images/commons/buttons/checkbox.png, accept.png  the check box and its mark;
  images/bank/point.png                 the sparkle drawn over a button;
  images/wait/circle.png                the wait window's turning circle;
  properties/QuitWindow.xml             the confirm popup's background layout
                                        (scale form);
  properties/AskFriends.xml             the background layout the ask-friends
                                        and the events windows share (scale
                                        form);
  properties/btn_anim_timers.xml        the idle timers of animated buttons.
The same inputs give the same bytes.
"""

import argparse
import math
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
WOOD = (120, 72, 36, 255)
WOOD_LIGHT = (170, 112, 60, 255)
GOLD = (255, 214, 90, 255)


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def write(out, name, text):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def framed(w, h, edge, fill, radius, inner_radius, inset=3):
    """A rounded plate: an edge colour round a lighter or darker inside."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=radius, fill=edge)
    d.rounded_rectangle([inset, inset, w - 1 - inset, h - 1 - inset], radius=inner_radius, fill=fill)
    return img


def border(w, h, horizontal, edge=WOOD, inside=WOOD_LIGHT):
    img = Image.new("RGBA", (w, h), edge)
    d = ImageDraw.Draw(img)
    if horizontal:
        d.rectangle([0, 2, w - 1, h - 5], fill=inside)
    else:
        d.rectangle([2, 0, w - 5, h - 1], fill=inside)
    return img


def title_plate():
    img = Image.new("RGBA", (360, 72), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(0, 12), (30, 36), (0, 60), (60, 60), (60, 12)], fill=(150, 30, 30, 255))
    d.polygon([(359, 12), (329, 36), (359, 60), (299, 60), (299, 12)], fill=(150, 30, 30, 255))
    d.rounded_rectangle([40, 4, 319, 67], radius=14, fill=(200, 50, 40, 255), outline=GOLD, width=3)
    return img


def plate():
    img = Image.new("RGBA", (640, 400), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 639, 399], radius=36, fill=WOOD)
    # Dark inside: the wait window and the update prompt write in white.
    d.rounded_rectangle([14, 14, 625, 385], radius=26, fill=(52, 40, 96, 255))
    return img


def face(colour, label=None, size=(180, 72), mark=None):
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    dark = tuple(max(0, c - 70) for c in colour[:3]) + (255,)
    d.rounded_rectangle([0, 4, w - 1, h - 1], radius=h // 3, fill=dark)
    d.rounded_rectangle([0, 0, w - 1, h - 6], radius=h // 3, fill=colour)
    d.rounded_rectangle([8, 4, w - 9, h // 2 - 4], radius=h // 6,
                        fill=tuple(min(255, c + 50) for c in colour[:3]) + (255,))
    if label:
        font = ImageFont.truetype(FONT, int(h * 0.45))
        box = d.textbbox((0, 0), label, font=font)
        d.text(((w - (box[2] - box[0])) // 2 - box[0], (h - 6 - (box[3] - box[1])) // 2 - box[1]),
               label, font=font, fill=(255, 255, 255, 255), stroke_width=2,
               stroke_fill=dark)
    if mark == "cross":
        m = w // 4
        d.line([(m, m), (w - m, h - m - 6)], fill=(255, 255, 255, 255), width=max(3, w // 10))
        d.line([(w - m, m), (m, h - m - 6)], fill=(255, 255, 255, 255), width=max(3, w // 10))
    return img


def labelled(w, h, colour, dark, label, size, stroke=2):
    """A flat button face: colour over a dark lip, the label centred on it."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 4, w - 1, h - 1], radius=h // 3, fill=dark)
    d.rounded_rectangle([0, 0, w - 1, h - 6], radius=h // 3, fill=colour)
    if label:
        font = ImageFont.truetype(FONT, size)
        box = d.textbbox((0, 0), label, font=font)
        d.text(((w - (box[2] - box[0])) // 2 - box[0], (h - 6 - (box[3] - box[1])) // 2 - box[1]),
               label, font=font, fill=(255, 255, 255, 255), stroke_width=stroke, stroke_fill=dark)
    return img


def checkbox():
    img = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 47, 47], radius=8, fill=WOOD)
    d.rounded_rectangle([5, 5, 42, 42], radius=5, fill=(255, 250, 225, 255))
    return img


def accept():
    img = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.line([(6, 26), (19, 39), (42, 8)], fill=(40, 170, 60, 255), width=8, joint="curve")
    return img


def point():
    img = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i in range(8):
        a = i * math.pi / 4
        r = 31 if i % 2 == 0 else 16
        d.line([(32, 32), (32 + r * math.cos(a), 32 + r * math.sin(a))],
               fill=(255, 255, 220, 255), width=3)
    d.ellipse([26, 26, 38, 38], fill=(255, 255, 255, 255))
    return img


def circle():
    img = Image.new("RGBA", (96, 96), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i in range(12):
        a = i * math.pi / 6
        alpha = 60 + 16 * i
        x, y = 48 + 36 * math.cos(a), 48 + 36 * math.sin(a)
        d.ellipse([x - 7, y - 7, x + 7, y + 7], fill=(90, 60, 30, alpha))
    return img


QUIT_WINDOW = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The confirm popup's background: a 560 x 400 frame at (20, 40) of a
     600 x 450 picture, with the title ribbon over its top edge: room for a
     three-line question between the ribbon and the buttons. -->
<root fw="560" fh="400" bgx="20" bgy="40" w="600" h="450">
  <part file="window.title_plate" x="120" y="4" scalex="1.0"/>
</root>
"""

ASK_FRIENDS = """<?xml version="1.0" encoding="UTF-8"?>
<!-- A 720 x 500 parchment on a 760 x 540 picture, the title ribbon
     stretched over its top. -->
<root fw="720" fh="500" bgx="20" bgy="30" w="760" h="540">
  <part file="window.title_plate" x="110" y="2" scalex="1.5"/>
</root>
"""

BTN_ANIM_TIMERS = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Per animated button object: the seconds between idle animations (time),
     whether the first play waits one period (stop_animation_first_time), and
     an extra pause after each idle animation (delay). -->
<root>
  <timers>
    <timer name="btn_play" time="4" stop_animation_first_time="true" delay="1.5"/>
    <timer name="btn_bonus" time="6" stop_animation_first_time="false" delay="2"/>
  </timers>
</root>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(border(64, 12, True), out, "images/commons/windows/border_1.png")
    save(border(12, 64, False), out, "images/commons/windows/border_2.png")
    save(title_plate(), out, "images/commons/windows/title_plate.png")
    save(plate(), out, "images/commons/windows/base_connect.png")
    save(face((60, 170, 220, 255)), out, "images/commons/buttons/btn.png")
    save(face((70, 180, 70, 255), "OK"), out, "images/commons/buttons/btn_ok.png")
    save(face((70, 180, 70, 255), "Yes"), out, "images/commons/buttons/btn_yes.png")
    save(face((210, 70, 60, 255), "No"), out, "images/commons/buttons/btn_no.png")
    save(face((210, 70, 60, 255), size=(64, 64), mark="cross"), out,
         "images/commons/buttons/btn_close.png")
    save(checkbox(), out, "images/commons/buttons/checkbox.png")
    save(accept(), out, "images/commons/buttons/accept.png")
    save(point(), out, "images/bank/point.png")
    save(circle(), out, "images/wait/circle.png")
    write(out, "properties/QuitWindow.xml", QUIT_WINDOW)
    write(out, "properties/AskFriends.xml", ASK_FRIENDS)
    write(out, "properties/btn_anim_timers.xml", BTN_ANIM_TIMERS)


if __name__ == "__main__":
    main()
