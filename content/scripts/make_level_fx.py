#!/usr/bin/env python3
"""Makes the level's visual effects: the two effect atlases, the line and
shuffle power-up skeletons, the hammer animation, the flight and butterfly
trails (each particle file with its "-iPhone" twin), the point picture the
flights hang on and the effects' sounds (sox, Debian package sox).

    make_level_fx.py --out DIR

writes, under DIR,
  images/match3/atlases/fxatlas.{xml,png}      "number_0".."number_9",
      "line1".."line8", "beam", "rainbow", "glow", "star_light", "skull",
      "skull_1".."skull_3", "star_fly", "ice1".."ice4", "field_1".."field_4",
      "chain_0".."chain_5"
  images/match3/atlases/stars_atlas.{xml,png}  "beams", "line1".."line8",
      "star_light", "glow", "beam"
  images/match3/fx/line_pu.{json,atlas,png}    Spine, "animation" (1 s)
  images/match3/fx/fan.{json,atlas,png}        Spine, "animation" (1.3 s)
  images/match3/fx/point.png                   the flights' empty root
  images/match3/animations/hammer.{xml,png}    "main", played once
  1024/images/commons/particles/<name>.pyro and <name>-iPhone.pyro for
      "star" (a flight's trail) and "butterfly_fly" (a butterfly's trail)
  sounds/match3/<name>.wav                     "match3.lightning",
      "match3.power_hammer"
The same run gives the same bytes.
"""

import argparse
import math
import os
import shutil
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_effects import emitter, soft_dot, star, texture  # noqa: E402
from make_sounds import mono  # noqa: E402
from make_spine_skeletons import Page, ellipse, keys, rounded, write  # noqa: E402

PAD = 2


def disc(colour):
    def paint(img):
        w, h = img.size
        c = ((w - 1) / 2, (h - 1) / 2)
        for y in range(h):
            for x in range(w):
                d = math.hypot((x - c[0]) / (w / 2), (y - c[1]) / (h / 2))
                a = max(0.0, 1.0 - d)
                img.putpixel((x, y), colour[:3] + (round(colour[3] * a),))
    return paint


def bar(colour):
    """A beam: bright along its middle row, fading to its ends and edges."""
    def paint(img):
        w, h = img.size
        for y in range(h):
            for x in range(w):
                along = 1.0 - abs(x - (w - 1) / 2) / (w / 2)
                across = 1.0 - abs(y - (h - 1) / 2) / (h / 2)
                a = max(0.0, along) ** 0.5 * max(0.0, across)
                img.putpixel((x, y), colour[:3] + (round(colour[3] * a),))
    return paint


def solid(colour):
    def paint(img):
        ImageDraw.Draw(img).rectangle((0, 0, img.size[0] - 1, img.size[1] - 1), fill=colour)
    return paint


def shard(colour, corner):
    """A quarter of a cell: a triangle whose right angle sits at corner."""
    def paint(img):
        w, h = img.size
        pts = {0: [(0, 0), (w - 1, 0), (0, h - 1)], 1: [(0, 0), (w - 1, 0), (w - 1, h - 1)],
               2: [(0, 0), (0, h - 1), (w - 1, h - 1)], 3: [(w - 1, 0), (w - 1, h - 1), (0, h - 1)]}
        ImageDraw.Draw(img).polygon(pts[corner], fill=colour, outline=(255, 255, 255, 255))
    return paint


def glyph(digit):
    def paint(img):
        d = ImageDraw.Draw(img)
        d.rectangle((0, 0, img.size[0] - 1, img.size[1] - 1), fill=(0, 0, 0, 0))
        d.text((6, 4), str(digit), fill=(255, 255, 255, 255))
    return paint


def skull(k):
    def paint(img):
        w, h = img.size
        d = ImageDraw.Draw(img)
        wing = 6 + 4 * k
        d.ellipse((2, h // 2 - wing, w // 2 - 2, h // 2 + wing), fill=(200, 120, 255, 220))
        d.ellipse((w // 2 + 2, h // 2 - wing, w - 3, h // 2 + wing), fill=(200, 120, 255, 220))
        d.ellipse((w // 2 - 9, h // 2 - 10, w // 2 + 9, h // 2 + 10), fill=(245, 245, 235, 255))
    return paint


def pack(frames, width=512):
    """Row packing of (name, w, h, paint); the page and each frame's rectangle."""
    x = y = PAD
    row = 0
    placed = []
    for name, w, h, paint in frames:
        if x + w + PAD > width:
            x, y, row = PAD, y + row + PAD, 0
        placed.append((name, x, y, w, h, paint))
        x += w + PAD
        row = max(row, h)
    height = y + row + PAD
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, x, y, w, h, paint in placed:
        cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        paint(cell)
        page.paste(cell, (x, y))
    return page, [(name, x, y, w, h) for name, x, y, w, h, _ in placed]


def write_atlas(folder, name, frames):
    page, rects = pack(frames)
    page.save(os.path.join(folder, name + ".png"), optimize=False)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<TextureAtlas imagePath="%s.png">' % name]
    lines += ['  <SubTexture name="%s" x="%d" y="%d" width="%d" height="%d"/>' % r for r in rects]
    lines.append("</TextureAtlas>")
    with open(os.path.join(folder, name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def line_frames(colour):
    # Eight beam lengths, longest first: the first group of a blast is the
    # fastest and the longest.
    return [(f"line{n}", 96 - 8 * n, 12, bar(colour)) for n in range(1, 9)]


FX_FRAMES = (
    [(f"number_{d}", 20, 24, glyph(d)) for d in range(10)]
    + line_frames((255, 255, 255, 255))
    + [("beam", 16, 16, disc((255, 255, 255, 255))),
       ("rainbow", 96, 96, disc((255, 200, 255, 230))),
       ("glow", 64, 64, disc((255, 250, 220, 220))),
       ("star_light", 64, 64, lambda img: img.paste(star(64))),
       ("star_fly", 32, 32, lambda img: img.paste(star(32)))]
    + [("skull", 48, 48, skull(0))] + [(f"skull_{k}", 48, 48, skull(k)) for k in (1, 2, 3)]
    + [(f"ice{i}", 32, 32, shard((190, 225, 255, 230), i - 1)) for i in range(1, 5)]
    + [(f"field_{i}", 32, 32, shard((150, 110, 60, 230), i - 1)) for i in range(1, 5)]
    + [(f"chain_{k}", 40, 40, solid((120, 120, 130, 220))) for k in range(6)]
)

STARS_FRAMES = (
    [("beams", 128, 128, lambda img: img.paste(star(128)))]
    + line_frames((255, 240, 200, 255))
    + [("star_light", 64, 64, lambda img: img.paste(star(64))),
       ("glow", 64, 64, disc((255, 255, 255, 255))),
       ("beam", 16, 16, disc((255, 255, 255, 255)))]
)


def power_up(name, size, colour, seconds, grow):
    """A one-shot Spine skeleton: a picture that swells and fades in seconds."""
    page = Page(name + ".png")
    page.add("body", size, size, ellipse(colour))
    page.add("ring", size, size, lambda d, w, h: d.ellipse((3, 3, w - 4, h - 4),
                                                           outline=colour, width=4))
    half = seconds / 2
    skeleton = {
        "skeleton": {"width": size, "height": size},
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
        "slots": [{"name": "ring", "bone": "body", "attachment": "ring"},
                  {"name": "body", "bone": "body", "attachment": "body"}],
        "skins": {"default": {"ring": {"ring": {"width": size, "height": size}},
                              "body": {"body": {"width": size, "height": size}}}},
        "animations": {
            "animation": {
                "bones": {"body": {"scale": keys(("x", "y"), [(0, (0.2, 0.2)), (half, (grow, grow)),
                                                             (seconds, (1, 1))]),
                                   "rotate": keys("angle", [(0, 0), (seconds, 90)], None)}},
                "slots": {"body": {"color": keys("color", [(0, "ffffff00"), (half, "ffffffff"),
                                                           (seconds, "ffffff00")])}},
            },
        },
    }
    return page, skeleton


def write_hammer(folder):
    """The hammer's swing: six frames of a head and handle turning down onto
    the cell, played once by "main"."""
    fw, fh, n = 96, 96, 6
    img = Image.new("RGBA", (n * (fw + PAD), fh), (0, 0, 0, 0))
    rects = []
    for i in range(n):
        cell = Image.new("RGBA", (fw, fh), (0, 0, 0, 0))
        d = ImageDraw.Draw(cell)
        angle = math.radians(-60 + 15 * i)
        cx, cy = fw * 0.8, fh * 0.8
        hx, hy = cx - 60 * math.cos(angle), cy - 60 * math.sin(angle)
        d.line((cx, cy, hx, hy), fill=(140, 90, 40, 255), width=6)
        d.ellipse((hx - 16, hy - 12, hx + 16, hy + 12), fill=(150, 150, 165, 255),
                  outline=(40, 40, 50, 255), width=2)
        x = i * (fw + PAD)
        img.paste(cell, (x, 0))
        rects.append((x, 0, fw, fh))
    img.save(os.path.join(folder, "hammer.png"), optimize=False)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<animsprite>",
             '  <img path="images/match3/animations/hammer" regx="0" regy="0"/>', "  <framelist>"]
    lines += ['    <frame regx="%d" regy="%d" x="%d" y="%d" w="%d" h="%d" xform="1 0 0 1 0 0"/>'
              % (fw // 2, fh // 2, x, y, w, h) for x, y, w, h in rects]
    lines += ["  </framelist>", "  <func>", '    <anim name="main" delay="90" type="once">']
    lines += ['      <framemap seq="%d"/>' % i for i in range(n)]
    lines += ["    </anim>", "  </func>", "</animsprite>"]
    with open(os.path.join(folder, "hammer.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# name -> (comment, emitter keys); the "-iPhone" twin emits half as much.
TRAILS = {
    "star": ("Glints left behind a flying star.", "glint", lambda: star(16),
             dict(blend="additive", rate=60, life="0.2 0.5", speed="5 30", spread=360,
                  size="0 10  1 2", colour="0 255 255 255  1 255 220 120", alpha="0 1  1 0",
                  max=60, seed=21)),
    "butterfly_fly": ("Pollen a butterfly sheds on its way.", "pollen", lambda: soft_dot(12, 1.5),
                      dict(blend="additive", rate=40, life="0.4 0.9", speed="5 20", spread=360,
                           gravity="0 20", size="0 6  1 1", colour="0 230 200 255  1 255 255 255",
                           alpha="0 0.9  1 0", max=50, seed=23)),
}


def write_trails(folder):
    for name, (comment, tex, make, keys_) in TRAILS.items():
        for suffix, scale in (("", 1.0), ("-iPhone", 0.5)):
            k = dict(keys_)
            k["rate"] = max(1, round(k["rate"] * scale))
            k["max"] = max(1, round(k["max"] * scale))
            text = "\n".join(["pyro 1", "", "# " + comment, ""] + texture(tex, make())
                             + emitter(name, texture=tex, **k))
            with open(os.path.join(folder, name + suffix + ".pyro"), "w", encoding="utf-8",
                      newline="\n") as f:
                f.write(text)


SOUNDS = {
    "lightning": ["synth", "0.5", "whitenoise", "highpass", "1500", "tremolo", "30", "fade", "q",
                  "0.002", "0.5", "0.3", "vol", "0.5"],
    "power_hammer": ["synth", "0.3", "brownnoise", "lowpass", "400", "fade", "q", "0.002", "0.3",
                     "0.2", "vol", "0.8"],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    if not shutil.which("sox"):
        sys.exit("make_level_fx.py: sox is missing (Debian package sox)")
    atlases = os.path.join(out, "images", "match3", "atlases")
    fx = os.path.join(out, "images", "match3", "fx")
    animations = os.path.join(out, "images", "match3", "animations")
    particles = os.path.join(out, "1024", "images", "commons", "particles")
    sounds = os.path.join(out, "sounds", "match3")
    for folder in (atlases, fx, animations, particles, sounds):
        os.makedirs(folder, exist_ok=True)
    write_atlas(atlases, "fxatlas", FX_FRAMES)
    write_atlas(atlases, "stars_atlas", STARS_FRAMES)
    write(os.path.join(out, "images"), "match3/fx", "line_pu",
          *power_up("line_pu", 96, (120, 200, 255, 255), 1.0, 1.6))
    write(os.path.join(out, "images"), "match3/fx", "fan",
          *power_up("fan", 120, (255, 220, 120, 255), 1.3, 1.3))
    Image.new("RGBA", (2, 2), (0, 0, 0, 0)).save(os.path.join(fx, "point.png"), optimize=False)
    write_hammer(animations)
    write_trails(particles)
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)


if __name__ == "__main__":
    main()
