#!/usr/bin/env python3
"""Draws the main menu's and the transition screen's pictures with Pillow.

    make_menu_art.py --out DIR

writes, under DIR:
  loading/loading_bg_0.png  the menu's background (1920 x 1080): a dusk
                            gradient with a few soft gem lights;
  images/commons/buttons/btn.png  the Play button (360 x 130), "Play" on a
                            green rounded plate;
  loading/loading_bg.png    the title look's backdrop (1920 x 1080), the same
                            dusk without the lights;
  loading/loading.png       the title look's loading bar (700 x 40);
  images/commons/lower_interface/options*.png  the options button and its
                            sound, music (each with a muted form) and Facebook
                            logout buttons (96 x 96 round badges);
  images/commons/buttons/clear.png, cheat.png  the developer buttons (96 x 96);
  loading/left.png, loading/right.png, loading/center.png  the tip plate's
                            ends (70 x 150) and its stretched middle (8 x 150).
The same inputs give the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PLATE = (40, 30, 70, 220)
RIM = (240, 190, 60, 255)


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def background(lit=True):
    w, h = 1920, 1080
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / (h - 1)
        d.line([(0, y), (w, y)], fill=(int(90 - 50 * t), int(40 + 30 * t), int(120 - 20 * t), 255))
    lights = [(300, 800, (220, 60, 60)), (700, 900, (60, 190, 90)), (1250, 860, (60, 120, 230)),
              (1650, 780, (240, 210, 60))]
    for cx, cy, (r, g, b) in lights if lit else []:
        for k in range(6, 0, -1):
            rad = 30 + 18 * k
            d.ellipse((cx - rad, cy - rad, cx + rad, cy + rad),
                      fill=(min(255, r + 10 * (6 - k)), min(255, g + 10 * (6 - k)),
                            min(255, b + 10 * (6 - k)), 255))
    return img


def play_button():
    w, h = 360, 130
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=40, fill=(30, 90, 30, 255))
    d.rounded_rectangle((6, 6, w - 7, h - 13), radius=34, fill=(70, 190, 60, 255))
    font = ImageFont.truetype(FONT, 64)
    box = d.textbbox((0, 0), "Play", font=font)
    d.text(((w - (box[2] - box[0])) // 2 - box[0], (h - 8 - (box[3] - box[1])) // 2 - box[1]),
           "Play", font=font, fill=(255, 255, 255, 255))
    return img


def bar():
    w, h = 700, 40
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=18, fill=RIM)
    d.rounded_rectangle((5, 5, w // 2, h - 6), radius=14, fill=(120, 60, 170, 255))
    return img


def badge(colour, mark, crossed=False):
    w = h = 96
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, w - 1, h - 1), fill=RIM)
    d.ellipse((6, 6, w - 7, h - 7), fill=colour)
    font = ImageFont.truetype(FONT, 44)
    box = d.textbbox((0, 0), mark, font=font)
    d.text(((w - (box[2] - box[0])) // 2 - box[0], (h - (box[3] - box[1])) // 2 - box[1]), mark,
           font=font, fill=(255, 255, 255, 255))
    if crossed:
        d.line((18, 18, w - 19, h - 19), fill=(230, 40, 40, 255), width=8)
    return img


def plate_end(left):
    w, h = 70, 150
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    box = (0, 0, 2 * w, h - 1) if left else (-w, 0, w - 1, h - 1)
    d.rounded_rectangle(box, radius=50, fill=RIM)
    inner = (6, 6, 2 * w, h - 7) if left else (-w, 6, w - 7, h - 7)
    d.rounded_rectangle(inner, radius=44, fill=PLATE)
    return img


def plate_centre():
    w, h = 8, 150
    img = Image.new("RGBA", (w, h), PLATE)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, 5), fill=RIM)
    d.rectangle((0, h - 6, w - 1, h - 1), fill=RIM)
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(background(), out, "loading/loading_bg_0.png")
    save(background(lit=False), out, "loading/loading_bg.png")
    save(bar(), out, "loading/loading.png")
    save(play_button(), out, "images/commons/buttons/btn.png")
    ui = "images/commons/lower_interface/"
    save(badge((90, 60, 150, 255), "*"), out, ui + "options.png")
    save(badge((40, 130, 200, 255), "S"), out, ui + "options_sound.png")
    save(badge((40, 130, 200, 255), "S", True), out, ui + "options_sound_mute.png")
    save(badge((40, 160, 120, 255), "M"), out, ui + "options_music.png")
    save(badge((40, 160, 120, 255), "M", True), out, ui + "options_music_mute.png")
    save(badge((60, 90, 170, 255), "f", True), out, ui + "options_fb_exit.png")
    save(badge((150, 60, 60, 255), "C"), out, "images/commons/buttons/clear.png")
    save(badge((150, 120, 40, 255), "L"), out, "images/commons/buttons/cheat.png")
    save(plate_end(True), out, "loading/left.png")
    save(plate_end(False), out, "loading/right.png")
    save(plate_centre(), out, "loading/center.png")


if __name__ == "__main__":
    main()
