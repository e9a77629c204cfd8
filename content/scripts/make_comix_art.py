#!/usr/bin/env python3
"""Draws the comics' speech bubbles and the skip button with Pillow.

    make_comix_art.py --out DIR

writes DIR/comix/common/dialog.png (688 x 365, a white rounded bubble
with a blue rim and a tail at its lower left), DIR/comix/common/dialog_small.png
(the same at 688 x 250) and DIR/commons/buttons/skip_btn.png (a 180 x 72
rounded grey-blue button). The same inputs give the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw

RIM = (0, 114, 193, 255)
FILL = (255, 255, 255, 245)


def bubble(width, height):
    # Drawn for the large art of 1376 pixels across, scaled with the width.
    k = width / 1376
    img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    edge, rim = round(8 * k), max(2, round(10 * k))
    body = height - round(90 * k)
    d.rounded_rectangle([edge, edge, width - edge, body], radius=min(round(120 * k), body // 3), fill=FILL,
                        outline=RIM, width=rim)
    tail = [(round(160 * k), body - round(6 * k)), (round(300 * k), body - round(6 * k)),
            (round(120 * k), height - edge)]
    d.polygon(tail, fill=FILL)
    d.line([tail[0], tail[2], tail[1]], fill=RIM, width=rim)
    return img


def skip_button():
    img = Image.new("RGBA", (180, 72), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([2, 2, 177, 69], radius=30, fill=(70, 110, 160, 255),
                        outline=(240, 240, 250, 255), width=4)
    d.polygon([(120, 20), (150, 36), (120, 52)], fill=(240, 240, 250, 255))
    return img


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    # The screen's art is the large art halved (the map factor is 2), as the
    # bubble's text box and place are.
    save(bubble(688, 365), out, "comix/common/dialog.png")
    save(bubble(688, 250), out, "comix/common/dialog_small.png")
    save(skip_button(), out, "commons/buttons/skip_btn.png")


if __name__ == "__main__":
    main()
