#!/usr/bin/env python3
"""Makes the low-moves warning of the level screen: a ring of red sparks that
bursts out of the moves counter and fades, as ".pyro" effect files of our
particle library, one per device layout (phone, tablet, high-resolution
tablet; the tablets' sparks are larger).

    make_moves_warning.py --out DIR

writes DIR/images/commons/particles/moves_warnings-iPhone.pyro,
moves_warnings-iPad.pyro and moves_warnings-iPadR.pyro. The same inputs give
the same bytes.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_effects import emitter, soft_dot, texture  # noqa: E402

# Device word -> spark scale.
DEVICES = {"iPhone": 1.0, "iPad": 1.5, "iPadR": 2.0}


def warning(scale):
    size = lambda v: round(v * scale)  # noqa: E731
    return (["# A ring of red sparks around the moves counter; it ends on its own.", ""]
            + texture("spark", soft_dot(16, 1.5))
            + emitter("moves_warning", texture="spark", blend="additive", burst=40, rate=60,
                      duration=0.3, life="0.4 0.8", speed=f"{size(60)} {size(140)}", spread=360,
                      radius=size(30), size=f"0 {size(16)}  1 {size(4)}",
                      colour="0 255 230 200  0.4 255 80 40  1 200 20 10",
                      alpha="0 1  0.7 0.8  1 0", max=80, seed=17))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    folder = os.path.join(args.out, "images", "commons", "particles")
    os.makedirs(folder, exist_ok=True)
    for device, scale in DEVICES.items():
        text = "\n".join(["pyro 1", ""] + warning(scale))
        with open(os.path.join(folder, f"moves_warnings-{device}.pyro"), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
