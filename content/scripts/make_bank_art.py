#!/usr/bin/env python3
"""Draws the bank's and the buy-lives popup's pictures with Pillow and writes
their background layouts.

    make_bank_art.py --out DIR

writes, under DIR:
  images/bank/btn_buy_1.png            a bundle's buy button (200 x 70);
  images/bank/gold_2.png ... gold_6.png  the coin piles of bundles 2-6,
                                       growing with the bundle (pile 1 is
                                       the castle art's coin);
  images/bank/bank_gold.png            the heap of gold beside the title
                                       (120 x 80);
  images/bank/discount.png             the tag a sale's percent is written
                                       on (64 x 36);
  images/commons/buttons/buy_lives_btn.png, buy_lives_btn_gray.png
                                       the popup's wide button, normal and
                                       with the lives full (260 x 80);
  images/commons/buttons/btn_buy_heart.png, btn_buy_heart_gray.png
                                       the heart on the buy button (64 x 64);
  images/commons/buttons/btn_facebook.png  the mark on the ask button;
  images/buy_lives/coin_gray.png       the coin with the lives full (40 x 40);
  images/commons/windows/heart.png     the popup's big heart (96 x 96);
  properties/bank_window.xml, properties/buylives_window.xml
                                       the backgrounds' layouts (size form),
                                       the bank's with the title ribbon.
The same inputs give the same bytes.
"""

import argparse
import os

from PIL import Image, ImageDraw

GOLD = (255, 200, 40, 255)
GOLD_DARK = (170, 120, 20, 255)
GREEN = (60, 170, 70, 255)
GREY = (140, 140, 140, 255)
RED = (210, 40, 70, 255)
BLUE = (60, 90, 170, 255)
DARK = (40, 30, 20, 255)


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def write(out, name, text):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def plate(w, h, fill):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((0, 0, w - 1, h - 1), radius=min(w, h) // 4, fill=fill,
                                          outline=DARK, width=3)
    return img


def pile(n):
    """Coins stacked in n rows, the widest at the bottom."""
    size = 60 + 12 * n
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    coin = size // (n + 2)
    for row in range(n + 1):
        y = size - (row + 1) * coin
        count = n + 1 - row
        x0 = (size - count * coin) // 2
        for i in range(count):
            x = x0 + i * coin
            d.ellipse((x, y, x + coin - 1, y + coin - 1), fill=GOLD, outline=GOLD_DARK, width=2)
    return img


def heap():
    """A wide heap of coins, three rows high."""
    img = Image.new("RGBA", (120, 80), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    coin = 24
    for row, count in enumerate((5, 4, 3)):
        y = 80 - (row + 1) * coin + row * 4
        x0 = (120 - count * coin) // 2
        for i in range(count):
            x = x0 + i * coin
            d.ellipse((x, y, x + coin - 1, y + coin - 1), fill=GOLD, outline=GOLD_DARK, width=2)
    return img


def tag(w, h):
    """A light tag with a dark pink edge, for a dark pink percent."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((0, 0, w - 1, h - 1), radius=h // 3,
                                          fill=(255, 240, 120, 255), outline=(160, 0, 90, 255),
                                          width=3)
    return img


def heart(size, fill):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = size // 4
    d.ellipse((0, 0, 2 * r, 2 * r), fill=fill)
    d.ellipse((2 * r, 0, 4 * r - 1, 2 * r), fill=fill)
    d.polygon([(0, r + 2), (size - 1, r + 2), (size // 2, size - 1)], fill=fill)
    return img


def coin(size, fill, edge):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((1, 1, size - 2, size - 2), fill=fill, outline=edge, width=3)
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    out = ap.parse_args().out
    save(plate(200, 70, GREEN), out, "images/bank/btn_buy_1.png")
    for n in range(2, 7):
        save(pile(n), out, "images/bank/gold_%d.png" % n)
    save(heap(), out, "images/bank/bank_gold.png")
    save(tag(64, 36), out, "images/bank/discount.png")
    save(plate(260, 80, GREEN), out, "images/commons/buttons/buy_lives_btn.png")
    save(plate(260, 80, GREY), out, "images/commons/buttons/buy_lives_btn_gray.png")
    save(heart(64, RED), out, "images/commons/buttons/btn_buy_heart.png")
    save(heart(64, GREY), out, "images/commons/buttons/btn_buy_heart_gray.png")
    save(plate(64, 64, BLUE), out, "images/commons/buttons/btn_facebook.png")
    save(coin(40, GREY, DARK), out, "images/buy_lives/coin_gray.png")
    save(heart(96, RED), out, "images/commons/windows/heart.png")
    write(out, "properties/bank_window.xml",
          '<?xml version="1.0" encoding="UTF-8"?>\n'
          '<!-- The bank background, made by make_bank_art.py. -->\n'
          '<root fw="1000" fh="600" bgx="0" bgy="0" w="1000" h="600">\n'
          '  <!-- The ribbon the white title stands on, round the title rectangle. -->\n'
          '  <ribbon file="window.title_plate" x="280" y="14" sizex="440" sizey="72"/>\n'
          '</root>\n')
    write(out, "properties/buylives_window.xml",
          '<?xml version="1.0" encoding="UTF-8"?>\n'
          '<!-- The buy-lives background, made by make_bank_art.py. -->\n'
          '<root fw="760" fh="560" bgx="0" bgy="0" w="760" h="560"/>\n')


if __name__ == "__main__":
    main()
