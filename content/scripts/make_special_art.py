#!/usr/bin/env python3
"""Makes what the board's specials show and play when they are made and go
off: the particle effects, the double-multicolour ball and the sounds
(sox, Debian package sox).

    make_special_art.py --out DIR

writes, under DIR,
  1024/images/commons/particles/create_special.pyro  sparks around a piece
      that has just become a special
  1024/images/commons/particles/bomb.pyro            a bomb's blast
  images/match3/anim/ultraball.{xml,png}   the ball that sweeps the board,
      the animation "main", four frames
  sounds/match3/<name>.wav                 "match3.special", "match3.fx_multi",
      "match3.explosion" and "match3.wrong_swap"
The same run gives the same bytes.
"""

import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_effects import emitter, soft_dot, star, texture, write_effects  # noqa: E402
from make_sounds import mono  # noqa: E402
from make_sprite_art import write_main_anim  # noqa: E402

BALL = 96
BALL_FRAMES = [(255, 255, 255, 255), (250, 200, 255, 240), (200, 230, 255, 230),
               (255, 240, 200, 240)]

PARTICLES = {
    "create_special": lambda: (
        ["# Glints that gather on a piece as it becomes a special.", ""]
        + texture("glint", star(16))
        + emitter("create_special", texture="glint", blend="additive", burst=24, rate=40,
                  duration=0.4, life="0.3 0.7", speed="10 60", spread=360, radius=20,
                  size="0 4  0.4 12  1 2", colour="0 255 255 255  1 255 220 120",
                  alpha="0 0  0.2 1  1 0", max=60, seed=13)),
    "bomb": lambda: (
        ["# The flash and embers of a bomb's blast.", ""]
        + texture("ember", soft_dot(16, 1.5))
        + emitter("bomb", texture="ember", blend="additive", burst=80, rate=120, duration=0.2,
                  life="0.4 0.9", speed="80 300", spread=360, gravity="0 200",
                  size="0 16  1 3", colour="0 255 250 220  0.4 255 160 40  1 180 40 10",
                  alpha="0 1  0.7 0.8  1 0", max=140, seed=17)),
}

# "match3.<name>": sox effects of one mono channel
SOUNDS = {
    "special": ["synth", "0.35", "sine", "600-1400", "fade", "q", "0.01", "0.35", "0.12", "vol", "0.4"],
    "fx_multi": ["synth", "0.6", "triangle", "300-1800", "tremolo", "12", "fade", "q", "0.01", "0.6", "0.2", "vol", "0.4"],
    "explosion": ["synth", "0.7", "brownnoise", "lowpass", "900", "fade", "q", "0.005", "0.7", "0.4", "vol", "0.7"],
    "wrong_swap": ["synth", "0.2", "square", "220-160", "fade", "q", "0.005", "0.2", "0.08", "vol", "0.3"],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    if not shutil.which("sox"):
        sys.exit("make_special_art.py: sox is missing (Debian package sox)")
    particles = os.path.join(out, "1024", "images", "commons", "particles")
    anim = os.path.join(out, "images", "match3", "anim")
    sounds = os.path.join(out, "sounds", "match3")
    for folder in (particles, anim, sounds):
        os.makedirs(folder, exist_ok=True)
    write_effects(particles, PARTICLES)
    write_main_anim(anim, "images/match3/anim/ultraball", BALL, BALL_FRAMES, 60)
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)


if __name__ == "__main__":
    main()
