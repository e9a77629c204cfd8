#!/usr/bin/env python3
"""Makes the praise texts over the board and the sounds of the level's end:
three Spine skeletons and their sounds (sox, Debian package sox; oggenc,
Debian package vorbis-tools).

    make_praise_art.py --out DIR

writes, under DIR,
  images/match3/spine/win_text.{json,atlas,png}  "idle" (1.6 s), "idle1" (1.8 s)
  images/match3/spine/combos.{json,atlas,png}    "brilliant" (1.1 s); skins
      "stunning", "gorgeous", "brilliant", "sensational"
  images/match3/spine/shuffle.{json,atlas,png}   "animation" (1.8 s); skins
      "en", "de", "es", "fr", "it", "pt", "ru"
  sounds/match3/<name>.wav  "match3.combo1".."match3.combo4", "match3.win0",
      "match3.win1", "match3.shuffle", "match3.star_add"
  music/win.ogg             "match3.win_music"
The same run gives the same bytes.
"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import LEVEL_MELODY, mono, oggenc, plucked, require_tools  # noqa: E402
from make_spine_skeletons import Page, keys, rounded, write  # noqa: E402

WORDS = ["stunning", "gorgeous", "brilliant", "sensational"]
SHUFFLE_WORDS = {"en": "Shuffle!", "de": "Mischen!", "es": "Mezcla!", "fr": "Melange!",
                 "it": "Mescola!", "pt": "Embaralha!", "ru": "Shuffle!"}


def label(text, fill):
    def paint(d, w, h):
        rounded(fill)(d, w, h)
        d.text((8, h // 2 - 5), text, fill=(255, 255, 255, 255))
    return paint


def word_skeleton(name, slot, regions, size, animations):
    """One slot whose picture each skin swaps; the animations scale and fade it."""
    w, h = size
    page = Page(name + ".png")
    for region, text, fill in regions:
        page.add(region, w, h, label(text, fill))
    default, skins = regions[0][0], {}
    for region, _, _ in regions:
        skins[region.split("_", 1)[1]] = {slot: {slot: {"path": region, "width": w, "height": h}}}
    skins["default"] = {slot: {slot: {"path": default, "width": w, "height": h}}}
    skeleton = {
        "skeleton": {"width": w, "height": h},
        "bones": [{"name": "root"}, {"name": slot, "parent": "root"}],
        "slots": [{"name": slot, "bone": slot, "attachment": slot}],
        "skins": skins,
        "animations": {anim: {
            "bones": {slot: {"scale": keys(("x", "y"), [(0, (0.3, 0.3)), (seconds / 3, (1.2, 1.2)),
                                                       (seconds, (1, 1))])}},
            "slots": {slot: {"color": keys("color", [(0, "ffffff00"), (seconds / 3, "ffffffff"),
                                                     (seconds, "ffffff00")])}},
        } for anim, seconds in animations},
    }
    return page, skeleton


SOUNDS = {
    **{f"combo{g}": ["synth", "0.3", "sine", f"{400 + 150 * g}-{800 + 200 * g}", "fade", "q",
                     "0.005", "0.3", "0.1", "vol", "0.5"] for g in range(1, 5)},
    "win0": ["synth", "0.6", "triangle", "523-1046", "fade", "q", "0.01", "0.6", "0.2", "vol", "0.5"],
    "win1": ["synth", "0.6", "triangle", "659-1318", "fade", "q", "0.01", "0.6", "0.2", "vol", "0.5"],
    "shuffle": ["synth", "0.4", "pinknoise", "bandpass", "1200", "600", "fade", "q", "0.01", "0.4",
                "0.15", "vol", "0.5"],
    "star_add": ["synth", "0.12", "sine", "1500-2200", "fade", "q", "0.003", "0.12", "0.05",
                 "vol", "0.4"],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    require_tools("make_praise_art.py")
    images = os.path.join(out, "images")
    gold = (230, 170, 40, 255)
    write(images, "match3/spine", "win_text",
          *word_skeleton("win_text", "text", [("text_win", "Level complete!", gold)], (200, 40),
                         [("idle", 1.6), ("idle1", 1.8)]))
    write(images, "match3/spine", "combos",
          *word_skeleton("combos", "word",
                         [(f"word_{w}", w.capitalize() + "!", (200, 80 + 30 * i, 200, 255))
                          for i, w in enumerate(WORDS)], (160, 36), [("brilliant", 1.1)]))
    write(images, "match3/spine", "shuffle",
          *word_skeleton("shuffle", "text",
                         [(f"text_{code}", text, (60, 140, 220, 255))
                          for code, text in SHUFFLE_WORDS.items()], (120, 28), [("animation", 1.8)]))
    sounds = os.path.join(out, "sounds", "match3")
    music = os.path.join(out, "music")
    os.makedirs(sounds, exist_ok=True)
    os.makedirs(music, exist_ok=True)
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)
    with tempfile.TemporaryDirectory() as tmp:
        win = plucked(tmp, "win", LEVEL_MELODY[::-1], 0.2, "0.4")
        oggenc(win, os.path.join(music, "win.ogg"), 19)


if __name__ == "__main__":
    main()
