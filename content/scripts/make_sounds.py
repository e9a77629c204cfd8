#!/usr/bin/env python3
"""Makes the game's sound effects and its background music track with sox
and oggenc (Debian packages sox and vorbis-tools).

    make_sounds.py --out DIR

writes DIR/sounds/{click,pop}.wav, DIR/sounds/{swap,match}.ogg, the level
banner's DIR/sounds/match3/target_{appear,disappear}.wav, the map badge's
DIR/sounds/map/add_star.wav, the chests' DIR/sounds/map/open_build.wav and
star{1,2,3}_arrival.wav, the carriage's arrival DIR/sounds/map/newlvl.wav, the won
stars setting off for their chest's DIR/sounds/map/star_fly_chest.wav, DIR/music/theme.ogg,
the level's DIR/music/level.ogg and the ambient samples DIR/audio/ambients/bird.wav and
DIR/audio/ambients/brook.ogg. The same tools give the same bytes: sox's random
generator is fixed and dither is off, and every Ogg stream has a fixed
serial number.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

RATE = "22050"

# name -> sox effects after a "synth" of one mono channel
EFFECTS = {
    "click": ["synth", "0.06", "sine", "1800", "fade", "q", "0.003", "0.06", "0.03", "vol", "0.6"],
    "pop": ["synth", "0.12", "sine", "900-300", "fade", "q", "0.005", "0.12", "0.06", "vol", "0.7"],
    "swap": ["synth", "0.25", "sine", "400-900", "fade", "h", "0.02", "0.25", "0.1", "vol", "0.5"],
    # The goal banner dropping in and leaving.
    "target_appear": ["synth", "0.4", "triangle", "300-1200", "fade", "q", "0.01", "0.4", "0.15",
                      "vol", "0.5"],
    "target_disappear": ["synth", "0.35", "triangle", "1000-250", "fade", "q", "0.01", "0.35",
                         "0.2", "vol", "0.5"],
    # A won star appearing on its map badge.
    "add_star": ["synth", "0.3", "sine", "700-1500", "fade", "q", "0.01", "0.3", "0.12", "vol",
                 "0.5"],
    # A chest opening, and a flown star landing on a chest (one pitch per star).
    "open_build": ["synth", "0.6", "square", "200-600", "fade", "q", "0.01", "0.6", "0.3", "vol",
                   "0.4"],
    "star1_arrival": ["synth", "0.2", "sine", "900", "fade", "q", "0.01", "0.2", "0.1", "vol", "0.5"],
    "star2_arrival": ["synth", "0.2", "sine", "1100", "fade", "q", "0.01", "0.2", "0.1", "vol", "0.5"],
    "star3_arrival": ["synth", "0.2", "sine", "1300", "fade", "q", "0.01", "0.2", "0.1", "vol", "0.5"],
    # The player's carriage arriving on the next level's point.
    "newlvl": ["synth", "0.35", "triangle", "600-1000", "fade", "q", "0.01", "0.35", "0.15", "vol",
               "0.5"],
    # The won stars setting off for their chest.
    "star_fly_chest": ["synth", "0.5", "sine", "600-1800", "fade", "q", "0.02", "0.5", "0.2", "vol",
                       "0.4"],
}
CHORD = [523.25, 659.25, 783.99]  # C major, for a match
# The theme: one bar of eighth notes over a held bass, played twice.
MELODY = [523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.00, 698.46]
BASS = [130.81, 174.61]
NOTE = 0.25
# The level's track: the theme's notes a fifth lower and slower.
LEVEL_MELODY = [f * 2 / 3 for f in MELODY]
LEVEL_NOTE = 0.3


def require_tools(script):
    """Stops the script when sox or oggenc, which every sound needs, is missing."""
    for tool, package in (("sox", "sox"), ("oggenc", "vorbis-tools")):
        if not shutil.which(tool):
            sys.exit(f"{script}: {tool} is missing (Debian package {package})")


def sox(*args):
    subprocess.run(["sox", "-R", "-D", *args], check=True, capture_output=True)


def oggenc(wav, ogg, serial):
    subprocess.run(["oggenc", "-Q", "-q", "3", "--serial", str(serial), "-o", ogg, wav],
                   check=True, capture_output=True)


def mono(out, effects):
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", out, *effects)


def plucked(tmp, name, freqs, length, vol):
    """The notes one after another, plucked; the path of the joined file."""
    notes = []
    for i, f in enumerate(freqs):
        t = os.path.join(tmp, f"{name}{i:02d}.wav")
        mono(t, ["synth", str(length), "pluck", str(f), "vol", vol])
        notes.append(t)
    joined = os.path.join(tmp, name + ".wav")
    sox(*notes, joined)
    return joined


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    require_tools("make_sounds.py")
    sounds = os.path.join(out, "sounds")
    music = os.path.join(out, "music")
    os.makedirs(sounds)
    os.makedirs(music)
    os.makedirs(os.path.join(sounds, "match3"))
    ambients = os.path.join(out, "audio", "ambients")
    os.makedirs(ambients)
    with tempfile.TemporaryDirectory() as tmp:
        mono(os.path.join(sounds, "click.wav"), EFFECTS["click"])
        mono(os.path.join(sounds, "pop.wav"), EFFECTS["pop"])
        for name in ("target_appear", "target_disappear"):
            mono(os.path.join(sounds, "match3", name + ".wav"), EFFECTS[name])
        os.makedirs(os.path.join(sounds, "map"))
        mono(os.path.join(sounds, "map", "add_star.wav"), EFFECTS["add_star"])
        for name in ("open_build", "star1_arrival", "star2_arrival", "star3_arrival",
                     "star_fly_chest", "newlvl"):
            mono(os.path.join(sounds, "map", name + ".wav"), EFFECTS[name])
        swap = os.path.join(tmp, "swap.wav")
        mono(swap, EFFECTS["swap"])
        oggenc(swap, os.path.join(sounds, "swap.ogg"), 11)

        tones = []
        for i, f in enumerate(CHORD):
            t = os.path.join(tmp, f"chord{i}.wav")
            mono(t, ["synth", "0.5", "pluck", str(f), "vol", "0.3"])
            tones.append(t)
        match = os.path.join(tmp, "match.wav")
        sox("-m", *tones, match)
        oggenc(match, os.path.join(sounds, "match.ogg"), 12)

        melody = plucked(tmp, "note", MELODY * 2, NOTE, "0.4")
        bars = []
        for i, f in enumerate(BASS * 2):
            t = os.path.join(tmp, f"bass{i}.wav")
            mono(t, ["synth", str(NOTE * len(MELODY) / 2), "sine", str(f), "fade", "h", "0.05",
                     "-0", "0.1", "vol", "0.25"])
            bars.append(t)
        bass = os.path.join(tmp, "bass.wav")
        sox(*bars, bass)
        theme = os.path.join(tmp, "theme.wav")
        sox("-m", melody, bass, theme)
        oggenc(theme, os.path.join(music, "theme.ogg"), 13)

        level = plucked(tmp, "level", LEVEL_MELODY * 2, LEVEL_NOTE, "0.35")
        oggenc(level, os.path.join(music, "level.ogg"), 15)

        # A two-note chirp and a second of filtered noise for the meadow.
        mono(os.path.join(ambients, "bird.wav"),
             ["synth", "0.18", "sine", "2600-3400", "fade", "q", "0.01", "0.18", "0.05",
              "vol", "0.5", "repeat", "1"])
        brook = os.path.join(tmp, "brook.wav")
        mono(brook, ["synth", "1.0", "pinknoise", "lowpass", "900", "fade", "h", "0.1", "1.0",
                     "0.1", "vol", "0.4"])
        oggenc(brook, os.path.join(ambients, "brook.ogg"), 14)


if __name__ == "__main__":
    main()
