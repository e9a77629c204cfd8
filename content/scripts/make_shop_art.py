#!/usr/bin/env python3
"""Draws the booster shop's and the sale announcement's pictures with Pillow,
and the boosters' small skeletons.

    make_shop_art.py --out DIR

writes, under DIR:
  images/boosters/<type>.png               each booster's picture (80 x 80) for
                                           gems, disco, hammer, box, add_moves;
  images/boosters/<type>.{json,atlas}      its skeleton ("animation": a slow
  images/boosters/<type>_page.png          bob and swell) and atlas page;
  images/shop/field.png                    the offers' backdrop, both pages of
                                           the sample's five offers (1080 x 340);
  images/shop/boosters/glow.png            the glow behind a bought booster;
  images/commons/buttons/i.png             the info button (40 x 40);
  images/bank/mega_sale.png                the shop's and the bank's sale badge,
                                           "SALE" (140 x 80);
  images/bank/erase.png                    the strike-through (120 x 24): a red
                                           bar drawn over the old price;
  images/bank/most_popular.png, best_value.png  the offers' and bundles' labels,
                                           "POPULAR" and "BEST" (100 x 40);
  images/bank/offer/rays.png, curtains.png, dragon_offer.png, sale1.png,
  offer_art.png                            the sale window's decorations;
  images/commons/windows/construct/deco_head3.png  its title ribbon;
  properties/ShowActionBank.xml, ShowActionStore.xml  its backgrounds: a
                                           680 x 480 frame in a 700 x 500 picture;
  sounds/shop/list_scroll.wav, sounds/shop/buy.wav  the page turn and the buy.
The same inputs give the same bytes.
"""

import argparse
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_castle_art import write_wav  # noqa: E402
from make_spine_skeletons import Page, ellipse, keys, write  # noqa: E402
from make_window_art import save, write as write_text  # noqa: E402

DARK = (60, 30, 20, 255)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
BOOSTERS = {"gems": (80, 200, 240, 255), "disco": (230, 90, 200, 255),
            "hammer": (150, 100, 60, 255), "box": (170, 120, 230, 255),
            "add_moves": (90, 200, 90, 255)}

SALE_WINDOW = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The %s sale window's background: a 680 x 480 frame at (10, 10) of a
     700 x 500 picture. -->
<root fw="680" fh="480" bgx="10" bgy="10" w="700" h="500">
</root>
"""


def plate(w, h, fill, outline=DARK, radius=12, width=3):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=fill,
                                          outline=outline, width=width)
    return img


def booster_picture(fill, size=80):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((4, 4, size - 5, size - 5), fill=fill, outline=DARK, width=3)
    d.ellipse((size // 4, size // 5, size // 2, size // 2 - 4), fill=(255, 255, 255, 160))
    return img


def write_skeleton(out, kind, fill):
    """A one-bone skeleton whose "animation" bobs and swells for two seconds."""
    page = Page(kind + "_page.png")
    page.add("body", 80, 80, ellipse(fill))
    skeleton = {
        "skeleton": {"width": 80, "height": 80},
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
        "skins": {"default": {"body": {"body": {"width": 80, "height": 80}}}},
        "animations": {"animation": {"bones": {"body": {
            "translate": keys(("x", "y"), [(0, (0, 0)), (1, (0, 6)), (2, (0, 0))]),
            "scale": keys(("x", "y"), [(0, (1, 1)), (1, (1.08, 1.08)), (2, (1, 1))])}}}},
    }
    write(out, "images/boosters", kind, page, skeleton)


def field():
    # One picture slides with the pages, so it holds the plates of both:
    # four on the first page, the fifth offer's on the second.
    img = Image.new("RGBA", (1080, 340), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for c, r in ((0, 0), (1, 0), (0, 1), (1, 1), (2, 0)):
        x, y = c * 270 + 6, r * 170 + 4
        d.rounded_rectangle((x, y, x + 257, y + 161), radius=14, fill=(70, 110, 170, 255),
                            outline=(180, 130, 70, 255), width=3)
    return img


def sunburst(size, count, spread, fill):
    """count thin wedges from the middle of a size x size picture."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c, r = size / 2, size / 2 - 2
    for i in range(count):
        a = i * 2 * math.pi / count
        d.polygon([(c, c), (c + r * math.cos(a - spread), c + r * math.sin(a - spread)),
                   (c + r * math.cos(a + spread), c + r * math.sin(a + spread))], fill=fill)
    return img


def info_button():
    img = Image.new("RGBA", (40, 40), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((1, 1, 38, 38), fill=(60, 120, 230, 255), outline=DARK, width=2)
    d.rectangle((18, 16, 22, 30), fill=(255, 255, 255, 255))
    d.rectangle((18, 9, 22, 12), fill=(255, 255, 255, 255))
    return img


def badge(w, h, fill, word):
    """A pill with its word in white, as large as fits inside its edge."""
    img = plate(w, h, fill, radius=h // 3)
    d = ImageDraw.Draw(img)
    size = h
    while True:
        font = ImageFont.truetype(FONT, size)
        left, top, right, bottom = d.textbbox((0, 0), word, font=font, stroke_width=1)
        if (right - left <= w - max(12, h // 4) and bottom - top <= h - 12) or size <= 6:
            break
        size -= 1
    d.text(((w - (right - left)) // 2 - left, (h - (bottom - top)) // 2 - top), word, font=font,
           fill=(255, 255, 255, 255), stroke_width=1, stroke_fill=DARK)
    return img


def erase():
    img = Image.new("RGBA", (120, 24), (0, 0, 0, 0))
    ImageDraw.Draw(img).rectangle((0, 8, 119, 15), fill=(230, 20, 30, 255))
    return img


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    for kind, fill in BOOSTERS.items():
        save(booster_picture(fill), out, "images/boosters/%s.png" % kind)
        write_skeleton(out, kind, fill)
    save(field(), out, "images/shop/field.png")
    save(sunburst(160, 8, 0.15, (255, 240, 150, 200)), out, "images/shop/boosters/glow.png")
    save(info_button(), out, "images/commons/buttons/i.png")
    save(badge(140, 80, (220, 30, 60, 255), "SALE"), out, "images/bank/mega_sale.png")
    save(erase(), out, "images/bank/erase.png")
    save(badge(100, 40, (240, 150, 30, 255), "POPULAR"), out, "images/bank/most_popular.png")
    save(badge(100, 40, (40, 170, 90, 255), "BEST"), out, "images/bank/best_value.png")
    save(sunburst(300, 12, 0.12, (255, 220, 120, 150)), out, "images/bank/offer/rays.png")
    save(plate(500, 90, (170, 40, 60, 255), radius=8), out, "images/bank/offer/curtains.png")
    save(booster_picture((90, 170, 90, 255), 160), out, "images/bank/offer/dragon_offer.png")
    save(badge(120, 120, (220, 30, 60, 255), "SALE"), out, "images/bank/offer/sale1.png")
    save(plate(200, 180, (250, 210, 90, 255)), out, "images/bank/offer/offer_art.png")
    save(plate(400, 80, (170, 60, 40, 255), radius=20), out,
         "images/commons/windows/construct/deco_head3.png")
    for name, what in (("ShowActionBank", "bank"), ("ShowActionStore", "store")):
        write_text(out, "properties/%s.xml" % name, SALE_WINDOW % what)
    write_wav(out, "sounds/shop/list_scroll.wav", [(500, 700)], 0.15)
    write_wav(out, "sounds/shop/buy.wav", [(600, 900), (900, 1300)], 0.4)


if __name__ == "__main__":
    main()
