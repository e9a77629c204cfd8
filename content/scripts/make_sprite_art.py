#!/usr/bin/env python3
"""Makes the sprite art: texture atlases (Sparrow XML and PNG) and a frame
animation (animsprite XML and its sheet).

    make_sprite_art.py --out DIR [--prefix images/]
    make_sprite_art.py --out DIR --part loading

writes, under DIR,
  atlases/<name>.png, atlases/<name>.xml   for gems, icons, stars and buttons
  anim/sparkle.png, anim/sparkle.xml       a four-frame animation

Every frame is one solid colour with a white 25 % square in its top-left
corner (so that turns and mirrors show), laid out left to right in rows
with 2 transparent pixels between frames. The atlas XML is
<TextureAtlas imagePath="<name>.png"> with one <SubTexture name x y width
height/> per frame. The animation's frames are registered at their centres;
its animations are "loop" (frames 0-3 looping), "once" (0, 1, 2 once) and
"blink" (frame 0, a 300 ms pause, frame 1, looping), all at 100 ms a step.
With --part loading it writes the loading pictures instead:
  loading/loading_bg.png, loading/logo.png   a backdrop and a logo plate
  loading/loading.png, loading/loading2.png  spinners (a ring with a gap)

The animation names its sheet by its asset path: the prefix (the folder DIR
becomes in the content) and "anim/sparkle". The same run gives the same
bytes.
"""

import argparse
import os

from PIL import Image

PAD = 2
MARK = 255, 255, 255, 255

# name: (frame width, frame height, frames per row, [(frame name, rgba)])
ATLASES = {
    "gems": (40, 40, 4, [
        ("gem_red", (220, 40, 40, 255)),
        ("gem_green", (40, 200, 60, 255)),
        ("gem_blue", (40, 80, 220, 255)),
        ("gem_yellow", (230, 210, 30, 255)),
        ("gem_purple", (160, 60, 200, 255)),
        ("gem_orange", (240, 140, 20, 255)),
    ]),
    "icons": (24, 24, 4, [
        ("icon_heart", (230, 30, 90, 255)),
        ("icon_coin", (250, 200, 0, 255)),
        ("icon_star", (255, 240, 120, 255)),
        ("icon_moves", (90, 160, 250, 255)),
    ]),
    "stars": (16, 16, 4, [
        ("star_small", (255, 255, 160, 255)),
        ("star_glow", (255, 200, 80, 160)),
    ]),
    "buttons": (64, 32, 2, [
        ("button_green", (60, 170, 60, 255)),
        ("button_red", (190, 50, 50, 255)),
        ("button_grey", (120, 120, 130, 255)),
    ]),
}

ANIM_FRAME = 32
ANIM_COLOURS = [(250, 60, 60, 255), (60, 220, 90, 255), (70, 110, 250, 255), (240, 230, 60, 255)]


def frame_picture(w, h, colour):
    img = Image.new("RGBA", (w, h), colour)
    mark = Image.new("RGBA", (max(1, w // 4), max(1, h // 4)), MARK)
    img.paste(mark, (0, 0))
    return img


def sheet(fw, fh, per_row, colours):
    rows = (len(colours) + per_row - 1) // per_row
    cols = min(per_row, len(colours))
    img = Image.new("RGBA", (cols * (fw + PAD), rows * (fh + PAD)), (0, 0, 0, 0))
    rects = []
    for i, colour in enumerate(colours):
        x, y = (i % per_row) * (fw + PAD), (i // per_row) * (fh + PAD)
        img.paste(frame_picture(fw, fh, colour), (x, y))
        rects.append((x, y, fw, fh))
    return img, rects


def write_atlas(folder, name, spec):
    fw, fh, per_row, frames = spec
    img, rects = sheet(fw, fh, per_row, [c for _, c in frames])
    img.save(os.path.join(folder, name + ".png"), optimize=False)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<TextureAtlas imagePath="%s.png">' % name]
    for (frame, _), (x, y, w, h) in zip(frames, rects):
        lines.append('  <SubTexture name="%s" x="%d" y="%d" width="%d" height="%d"/>'
                     % (frame, x, y, w, h))
    lines.append("</TextureAtlas>")
    with open(os.path.join(folder, name + ".xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_main_anim(folder, path, size, colours, delay):
    """An animation of square frames, one a colour, played by "main" in a
    loop: folder/<name>.png and .xml, path the image's resource path."""
    name = os.path.basename(path)
    img, rects = sheet(size, size, len(colours), colours)
    img.save(os.path.join(folder, name + ".png"), optimize=False)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<animsprite>",
             '  <img path="%s" regx="0" regy="0"/>' % path, "  <framelist>"]
    lines += ['    <frame regx="%d" regy="%d" x="%d" y="%d" w="%d" h="%d" xform="1 0 0 1 0 0"/>'
              % (size // 2, size // 2, x, y, w, h) for x, y, w, h in rects]
    lines += ["  </framelist>", "  <func>", '    <anim name="main" delay="%d" type="loop">' % delay]
    lines += ['      <framemap seq="%d"/>' % i for i in range(len(colours))]
    lines += ["    </anim>", "  </func>", "</animsprite>"]
    with open(os.path.join(folder, name + ".xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_anim(folder, prefix):
    img, rects = sheet(ANIM_FRAME, ANIM_FRAME, len(ANIM_COLOURS), ANIM_COLOURS)
    img.save(os.path.join(folder, "sparkle.png"), optimize=False)
    half = ANIM_FRAME // 2
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<animsprite>",
             '  <img path="%sanim/sparkle" regx="0" regy="0"/>' % prefix, "  <framelist>"]
    for x, y, w, h in rects:
        lines.append('    <frame regx="%d" regy="%d" x="%d" y="%d" w="%d" h="%d" xform="1 0 0 1 0 0"/>'
                     % (half, half, x, y, w, h))
    lines += ["  </framelist>", "  <func>",
              '    <anim name="loop" delay="100" type="loop">']
    lines += ['      <framemap seq="%d"/>' % i for i in range(4)]
    lines += ["    </anim>", '    <anim name="once" delay="100" type="once">']
    lines += ['      <framemap seq="%d"/>' % i for i in range(3)]
    lines += ["    </anim>", '    <anim name="blink" delay="100" type="loop">',
              '      <framemap seq="0"/>', '      <pause value="300" random="0"/>',
              '      <framemap seq="1"/>', "    </anim>", "  </func>", "</animsprite>"]
    with open(os.path.join(folder, "sparkle.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_loading(folder):
    w, h = 256, 144
    bg = Image.new("RGBA", (w, h))
    bg.putdata([(20 + x * 40 // w, 30 + y * 60 // h, 90 + y * 80 // h, 255)
                for y in range(h) for x in range(w)])
    bg.save(os.path.join(folder, "loading_bg.png"), optimize=False)
    logo = Image.new("RGBA", (128, 64), (0, 0, 0, 0))
    logo.paste(Image.new("RGBA", (120, 56), (240, 180, 40, 255)), (4, 4))
    logo.paste(Image.new("RGBA", (104, 40), (120, 40, 160, 255)), (12, 12))
    logo.save(os.path.join(folder, "logo.png"), optimize=False)
    for name, size, colour in (("loading", 64, (255, 255, 255, 255)),
                               ("loading2", 48, (250, 220, 120, 255))):
        ring = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        c, outer, inner = (size - 1) / 2.0, size / 2.0, size / 2.0 - size / 8.0
        for y in range(size):
            for x in range(size):
                d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
                if inner <= d <= outer and not (x > c and y < c):  # a quarter left open
                    ring.putpixel((x, y), colour)
        ring.save(os.path.join(folder, name + ".png"), optimize=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--prefix", default="")
    parser.add_argument("--part", choices=("sprites", "loading"), default="sprites")
    args = parser.parse_args()
    if args.part == "loading":
        loading = os.path.join(args.out, "loading")
        os.makedirs(loading, exist_ok=True)
        write_loading(loading)
        return
    atlases = os.path.join(args.out, "atlases")
    anim = os.path.join(args.out, "anim")
    os.makedirs(atlases, exist_ok=True)
    os.makedirs(anim, exist_ok=True)
    for name, spec in ATLASES.items():
        write_atlas(atlases, name, spec)
    write_anim(anim, args.prefix)


if __name__ == "__main__":
    main()
