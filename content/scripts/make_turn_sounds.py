#!/usr/bin/env python3
"""Makes the sounds of a board's turn and the level's hurry-up music (sox,
Debian package sox; oggenc, Debian package vorbis-tools).

    make_turn_sounds.py --out DIR

writes, under DIR,
  sounds/match3/swap.wav      "match3.swap", a swap that makes a line
  sounds/match3/fall_end.wav  "match3.fall_end", pieces landing
  sounds/match3/addextra.wav  "match3.addextra", one tick of bought extras
  music/hurry.ogg             "match3.music2", the level's tune played faster
The same run gives the same bytes.
"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import LEVEL_MELODY, mono, oggenc, plucked, require_tools  # noqa: E402

SOUNDS = {
    "swap": ["synth", "0.18", "sine", "500-1100", "fade", "q", "0.005", "0.18", "0.06", "vol", "0.4"],
    "fall_end": ["synth", "0.08", "sine", "180-90", "fade", "q", "0.002", "0.08", "0.05", "vol", "0.5"],
    "addextra": ["synth", "0.1", "triangle", "1200-1600", "fade", "q", "0.005", "0.1", "0.04",
                 "vol", "0.4"],
}
HURRY_NOTE = 0.18


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    require_tools("make_turn_sounds.py")
    sounds = os.path.join(out, "sounds", "match3")
    music = os.path.join(out, "music")
    os.makedirs(sounds, exist_ok=True)
    os.makedirs(music, exist_ok=True)
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)
    with tempfile.TemporaryDirectory() as tmp:
        hurry = plucked(tmp, "hurry", LEVEL_MELODY * 3, HURRY_NOTE, "0.35")
        oggenc(hurry, os.path.join(music, "hurry.ogg"), 17)


if __name__ == "__main__":
    main()
