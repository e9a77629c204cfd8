#!/usr/bin/env python3
"""Makes the sounds of the wheel of fortune and the daily reward (sox,
Debian package sox).

    make_wheel_sounds.py --out DIR

writes, under DIR,
  sounds/wheel/coin_fly.wav      "coin_fly", coins leaving for the coin panel
  sounds/wheel/arrive2.wav       "match3.arrive2", one coin landing
  sounds/wheel/drop_fortune.wav  "drop_fortune", the prize dropping out
  sounds/wheel/spin_knock.wav    "spin_knock", the flapper passing a peg
The same run gives the same bytes.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import mono, require_tools  # noqa: E402

SOUNDS = {
    "coin_fly": ["synth", "0.35", "sine", "900-1700", "fade", "q", "0.01", "0.35", "0.15", "vol", "0.35"],
    "arrive2": ["synth", "0.12", "square", "1500", "fade", "q", "0.002", "0.12", "0.08", "vol", "0.25"],
    "drop_fortune": ["synth", "0.5", "triangle", "700-350", "fade", "q", "0.01", "0.5", "0.2", "vol", "0.4"],
    "spin_knock": ["synth", "0.04", "brownnoise", "fade", "q", "0.001", "0.04", "0.03", "vol", "0.6"],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    require_tools("make_wheel_sounds.py")
    folder = os.path.join(out, "sounds", "wheel")
    os.makedirs(folder, exist_ok=True)
    for name, effects in SOUNDS.items():
        mono(os.path.join(folder, name + ".wav"), effects)


if __name__ == "__main__":
    main()
