#!/usr/bin/env python3
"""Makes the level's power-up bar: its pictures and sounds (sox, Debian
package sox; Pillow, Debian package python3-pil).

    make_power_up_content.py --out DIR

writes, under DIR,
  images/match3/atlases/gui_atlas.{xml,png}  "cell_bg", "boost", "coin", "count",
                                             "hammer", "shuffle", "vert_line", "exchange"
  sounds/match3/power_vert_line.wav          "match3.power_vert_line", the line falling down its column
The same run gives the same bytes.
"""

import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_fx import disc, solid, write_atlas  # noqa: E402
from make_sounds import mono  # noqa: E402

CELL = 100
ICON = 72
FRAMES = [
    ("cell_bg", CELL, CELL, solid((60, 40, 90, 220))),
    ("boost", CELL, CELL, solid((0, 0, 0, 0))),
    ("coin", 32, 32, disc((250, 200, 40, 255))),
    ("count", 40, 40, disc((220, 40, 40, 255))),
    ("hammer", ICON, ICON, disc((170, 120, 70, 255))),
    ("shuffle", ICON, ICON, disc((90, 200, 120, 255))),
    ("vert_line", ICON, ICON, disc((120, 200, 255, 255))),
    ("exchange", ICON, ICON, disc((230, 120, 230, 255))),
]

SOUNDS = {
    "power_vert_line": ["synth", "0.35", "sawtooth", "1800-300", "fade", "q", "0.005", "0.35", "0.1",
                        "vol", "0.35"],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    if not shutil.which("sox"):
        sys.exit("make_power_up_content.py: sox is missing (Debian package sox)")
    atlases = os.path.join(out, "images", "match3", "atlases")
    sounds = os.path.join(out, "sounds", "match3")
    os.makedirs(atlases, exist_ok=True)
    os.makedirs(sounds, exist_ok=True)
    write_atlas(atlases, "gui_atlas", FRAMES)
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)


if __name__ == "__main__":
    main()
