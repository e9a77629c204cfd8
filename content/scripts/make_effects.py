#!/usr/bin/env python3
"""Makes the sample particle effects: sparkle, explosion and trail, as ".pyro"
effect files of our particle library (the format is described in
platform/pyro/README.md), each with its textures drawn here with Pillow.

    make_effects.py --out DIR

writes DIR/sparkle.pyro, DIR/explosion.pyro and DIR/trail.pyro, and the tail
a won star leaves on its flight to the map's chest,
DIR/images/commons/particles/stars_tail.pyro and stars_tail-iPadR.pyro (the
high-resolution tablet's, twice as large). The same inputs give the same
bytes.
"""

import argparse
import base64
import math
import os

from PIL import Image

LINE = 76  # base64 characters a line: whole groups of four


def soft_dot(size, hardness=2.0):
    """A white disc fading to transparent at its rim."""
    img = Image.new("RGBA", (size, size))
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c) / (size / 2)
            a = max(0.0, 1.0 - d) ** hardness
            img.putpixel((x, y), (255, 255, 255, round(255 * a)))
    return img


def star(size):
    """Four thin rays and a bright core, for glints."""
    img = Image.new("RGBA", (size, size))
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            dx, dy = abs(x - c) / c, abs(y - c) / c
            ray = max(max(0.0, 1 - dx) * max(0.0, 1 - 6 * dy), max(0.0, 1 - dy) * max(0.0, 1 - 6 * dx))
            core = max(0.0, 1 - math.hypot(dx, dy) * 2.5)
            img.putpixel((x, y), (255, 255, 255, round(255 * min(1.0, ray + core))))
    return img


def puff(size, seed):
    """A lumpy grey cloud: a few overlapping soft discs."""
    img = Image.new("RGBA", (size, size))
    blobs = []
    state = seed
    for _ in range(5):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        bx = size * (0.3 + 0.4 * (state % 1000) / 1000)
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        by = size * (0.3 + 0.4 * (state % 1000) / 1000)
        blobs.append((bx, by, size * 0.3))
    for y in range(size):
        for x in range(size):
            a = 0.0
            for bx, by, r in blobs:
                a = max(a, max(0.0, 1 - math.hypot(x - bx, y - by) / r))
            img.putpixel((x, y), (200, 200, 200, round(255 * a)))
    return img


def texture(name, img):
    data = base64.b64encode(img.tobytes()).decode("ascii")
    rows = [data[i:i + LINE] for i in range(0, len(data), LINE)]
    return [f"texture {name} {img.width} {img.height}"] + rows + ["end", ""]


def write_effects(folder, effects):
    """Writes each effect's lines as folder/<name>.pyro."""
    os.makedirs(folder, exist_ok=True)
    for name, make in effects.items():
        text = "\n".join(["pyro 1", ""] + make())
        with open(os.path.join(folder, name + ".pyro"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def emitter(name, **keys):
    lines = [f"emitter {name}"]
    for key, value in keys.items():
        lines.append(f"  {key} {value}")
    return lines + ["end", ""]


EFFECTS = {
    "sparkle": lambda: (
        ["# Glints that twinkle around a point, for matches and rewards.", ""]
        + texture("glint", star(16))
        + emitter("sparkle", texture="glint", blend="additive", rate=30, life="0.4 0.9",
                  speed="5 25", spread=360, radius=24, gravity="0 -10",
                  size="0 2  0.3 14  1 4", colour="0 255 255 255  1 255 230 120",
                  alpha="0 0  0.2 1  1 0", max=80, seed=11)),
    "explosion": lambda: (
        ["# One burst of hot sparks and smoke; it ends on its own.", ""]
        + texture("ember", soft_dot(16, 1.5))
        + texture("smoke", puff(32, 7))
        + emitter("explosion", texture="ember", blend="additive", burst=120, rate=200,
                  duration=0.15, life="0.5 1.1", speed="120 420", spread=360,
                  gravity="0 260", size="0 18  1 4",
                  colour="0 255 255 220  0.3 255 170 40  1 200 40 10",
                  alpha="0 1  0.6 0.9  1 0", max=200, seed=3)
        + emitter("smoke", texture="smoke", blend="normal", burst=20, duration=0.1,
                  life="0.8 1.4", speed="20 80", spread=360, gravity="0 -30",
                  size="0 24  1 64", colour="0 90 80 70  1 60 60 60",
                  alpha="0 0.7  1 0", max=40, seed=5)),
    "trail": lambda: (
        ["# A soft stream left behind a moving emitter.", ""]
        + texture("dot", soft_dot(16))
        + emitter("trail", texture="dot", blend="additive", rate=120, life="0.3 0.6",
                  speed="0 15", spread=360, size="0 14  1 2",
                  colour="0 150 220 255  1 40 90 255", alpha="0 0.9  1 0", max=120,
                  seed=2)),
}


def stars_tail(scale):
    size = lambda v: round(v * scale)  # noqa: E731
    return (["# Golden sparks left behind a flying star.", ""]
            + texture("spark", star(16))
            + emitter("stars_tail", texture="spark", blend="additive", rate=90,
                      life="0.3 0.7", speed=f"{size(5)} {size(30)}", spread=360,
                      radius=size(6), gravity=f"0 {size(20)}",
                      size=f"0 {size(14)}  1 {size(3)}",
                      colour="0 255 250 200  1 255 190 40", alpha="0 1  1 0", max=90,
                      seed=23))


PARTICLES = {"stars_tail": lambda: stars_tail(1.0), "stars_tail-iPadR": lambda: stars_tail(2.0)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in EFFECTS.items():
        text = "\n".join(["pyro 1", ""] + make())
        with open(os.path.join(args.out, name + ".pyro"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    write_effects(os.path.join(args.out, "images", "commons", "particles"), PARTICLES)


if __name__ == "__main__":
    main()
