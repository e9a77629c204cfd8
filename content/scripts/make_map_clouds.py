#!/usr/bin/env python3
"""Makes the map's cloud pictures.

    make_map_clouds.py --out DIR

writes, under DIR:
  images/map/clouds/cloud00.png, cloud01.png  the chapter-change clouds
                   (1100 x 960): a soft white cloud, opaque in its middle,
                   its edge fading to clear on the side that leads in (the
                   first comes from the left, the second from the right);
  images/map/clouds/cs_cloud.png  the coming-soon cloud (600 x 300): white
                   lobes on a clear ground with a grey-blue underside.
The same inputs give the same bytes.
"""

import argparse
import math
import os

from PIL import Image, ImageDraw


def save(img, out, name):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=False)


def cover_cloud(lead_left):
    w, h = 1100, 960
    fade = 200  # the fading band along the edge that leads in
    alpha = Image.new("L", (w, 1))
    for x in range(w):
        d = w - 1 - x if lead_left else x
        alpha.putpixel((x, 0), 255 if d >= fade else int(255 * d / fade))
    shade = Image.new("L", (1, h))
    for y in range(h):
        shade.putpixel((0, y), 235 + int(20 * math.sin(y / 60.0)))
    alpha = alpha.resize((w, h), Image.NEAREST)
    shade = shade.resize((w, h), Image.NEAREST)
    blue = Image.new("L", (w, h), 255)
    return Image.merge("RGBA", (shade, shade, blue, alpha))


def sign_cloud():
    w, h = 600, 300
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    draw.ellipse((20, 120, 580, 290), fill=(180, 195, 220, 255))
    for cx, cy, r in ((150, 150, 110), (300, 120, 130), (450, 150, 110)):
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(250, 250, 255, 255))
    draw.ellipse((40, 110, 560, 270), fill=(250, 250, 255, 255))
    return img


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    save(cover_cloud(True), args.out, "images/map/clouds/cloud00.png")
    save(cover_cloud(False), args.out, "images/map/clouds/cloud01.png")
    save(sign_cloud(), args.out, "images/map/clouds/cs_cloud.png")


if __name__ == "__main__":
    main()
