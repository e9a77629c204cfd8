#!/usr/bin/env python3
"""Makes the match-3 board's art and sounds: its four atlases, the animated
multicolour piece, the skeleton of a bot that rides a piece, and the piece
and cell sounds (sox, Debian package sox).

    make_board_art.py --out DIR

writes, under DIR,
  images/match3/atlases/gems.{xml,png}     gems "0".."5" with their still
      frames "0s".."5s", specials "bomb_N", "vN", "hN" (a pale stripe along
      their line), "cbN" (N the colour
      index 0..5), "diamond", "drop", "drops1".."drops3", "chain_0".."chain_3",
      "skull", "skull_1".."skull_3", "ice", "rock", "pick", "multicolor"
  images/match3/atlases/fields.{xml,png}   "field01", "field03", "field_destr",
      "field_destr2"
  images/match3/atlases/ice.{xml,png}      "rock", "mushroom"
  images/match3/atlases/destroy.{xml,png}  "blow1", "circle", "destroy"
  images/match3/anim/multi.{xml,png}       the animation "main", four frames
  images/match3/bots/bot_piece.{json,atlas,png}  a Spine skeleton with the
      skins "bot_<colour>" and "bot_eat_fat_<colour>" (blue, green, purple,
      yellow, pink, red) and the animations "apperance", "idle", "idle1",
      "idle2", "eat", "eat_reverse", "idle_fat", "idle1_fat", "idle2_fat",
      and "move", "jump", "hurt", "die", "cooldown", "happy", "attack", each
      also with "_fat"
  images/match3/fx/<name>.png              the effect pictures "blow_bomb_fx",
      "cross_bomb_fx", "bomb_line_fx" and "rock"
  images/match3/anim/<name>.{xml,png}      the effect animations
      "bomb_romb_anim", "line_pu" and "hammer_pu" ("main", four frames)
  1024/images/commons/particles/multiball.pyro  the colour blast's
      particle (particle files are looked up under 1024/)
  sounds/match3/<name>.wav                 one per sound "match3.<name>" the
      board plays
The same run gives the same bytes.
"""

import argparse
import os
import shutil
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_effects import emitter, soft_dot, texture  # noqa: E402
from make_sounds import mono  # noqa: E402
from make_spine_skeletons import Page, ellipse, keys, rounded, write  # noqa: E402
from make_sprite_art import frame_picture, write_atlas, write_main_anim  # noqa: E402

CELL = 64
GEM_COLOURS = [(40, 80, 220, 255), (40, 200, 60, 255), (150, 90, 40, 255),
               (230, 210, 30, 255), (150, 150, 160, 255), (220, 40, 40, 255)]


def gems():
    frames = []
    for i, c in enumerate(GEM_COLOURS):
        dim = tuple(v // 2 for v in c[:3]) + (255,)
        frames += [(str(i), c), (f"{i}s", dim), (f"bomb_{i}", c), (f"v{i}", c), (f"h{i}", c),
                   (f"cb{i}", c)]
    frames += [("diamond", (120, 230, 250, 255)), ("drop", (60, 160, 250, 255))]
    frames += [(f"drops{k}", (60, 100 + 40 * k, 250, 255)) for k in (1, 2, 3)]
    frames += [(f"chain_{k}", (110, 110, 120, 200)) for k in range(4)]
    frames += [("skull", (240, 240, 230, 255))]
    frames += [(f"skull_{k}", (240, 240 - 30 * k, 230, 255)) for k in (1, 2, 3)]
    frames += [("ice", (200, 230, 255, 180)), ("rock", (170, 200, 230, 255)),
               ("pick", (255, 255, 255, 120)), ("multicolor", (250, 120, 250, 255))]
    return CELL, CELL, 8, frames


def mark_lines(atlases):
    """Gives the line specials "vN" and "hN" of the gems atlas a pale stripe
    along their line, so a board shows which gems shoot which way."""
    img = Image.open(os.path.join(atlases, "gems.png"))
    draw = ImageDraw.Draw(img)
    for sub in ET.parse(os.path.join(atlases, "gems.xml")).getroot():
        name = sub.get("name")
        if len(name) != 2 or name[0] not in "vh" or not name[1].isdigit():
            continue
        x, y, w, h = (int(sub.get(k)) for k in ("x", "y", "width", "height"))
        c = img.getpixel((x + w - 1, y + h - 1))
        pale = tuple((v + 2 * 200) // 3 for v in c[:3]) + (255,)
        if name[0] == "v":
            draw.rectangle((x + w * 3 // 8, y, x + w * 5 // 8 - 1, y + h - 1), fill=pale)
        else:
            draw.rectangle((x, y + h * 3 // 8, x + w - 1, y + h * 5 // 8 - 1), fill=pale)
    img.save(os.path.join(atlases, "gems.png"), optimize=False)


ATLASES = {
    "gems": gems(),
    "fields": (CELL, CELL, 4, [("field01", (60, 50, 90, 200)), ("field03", (80, 70, 110, 200)),
                               ("field_destr", (150, 110, 60, 230)),
                               ("field_destr2", (110, 70, 30, 230))]),
    "ice": (CELL, CELL, 2, [("rock", (170, 210, 240, 230)), ("mushroom", (200, 60, 60, 255))]),
    "destroy": (CELL, CELL, 3, [("blow1", (255, 240, 180, 255)), ("circle", (255, 255, 255, 160)),
                                ("destroy", (255, 255, 255, 255))]),
}

MULTI = [(250, 80, 80, 255), (80, 250, 80, 255), (80, 80, 250, 255), (250, 250, 80, 255)]


def write_frames(folder, name, colours, size=CELL):
    write_main_anim(folder, "images/match3/anim/" + name, size, colours, 80)


def write_multi(folder):
    write_frames(folder, "multi", MULTI)


# Effect pictures: name -> (width, height, colour)
FX_PICTURES = {
    "blow_bomb_fx": (128, 128, (255, 200, 90, 220)),
    "cross_bomb_fx": (32, 96, (255, 240, 160, 220)),
    "bomb_line_fx": (32, 192, (255, 250, 200, 220)),
    "rock": (CELL, CELL, (190, 220, 245, 230)),
}
# Effect animations: name -> frame colours
FX_ANIMS = {
    "bomb_romb_anim": [(255, 140, 40, 255), (255, 180, 60, 220), (255, 220, 90, 170), (255, 250, 140, 110)],
    "line_pu": [(120, 200, 255, 255), (150, 220, 255, 220), (190, 235, 255, 180), (230, 250, 255, 140)],
    "hammer_pu": [(150, 110, 70, 255), (170, 130, 80, 255), (190, 150, 90, 255), (210, 170, 100, 255)],
}


def write_multiball(folder):
    text = "\n".join(["pyro 1", "", "# Sparks thrown from a colour blast's piece.", ""]
                     + texture("spark", soft_dot(16, 1.5))
                     + emitter("multiball", texture="spark", blend="additive", burst=60, rate=90,
                               duration=0.3, life="0.3 0.7", speed="60 220", spread=360,
                               size="0 12  1 2", colour="0 255 255 255  1 250 120 250",
                               alpha="0 1  1 0", max=120, seed=9))
    with open(os.path.join(folder, "multiball.pyro"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


SKIN_COLOURS = {"blue": (60, 110, 240, 255), "green": (60, 200, 80, 255),
                "purple": (150, 70, 210, 255), "yellow": (240, 210, 40, 255),
                "pink": (240, 110, 190, 255), "red": (230, 60, 50, 255)}


def bot_piece():
    page = Page("bot_piece.png")
    for name, colour in SKIN_COLOURS.items():
        page.add(f"body-{name}", 40, 40, ellipse(colour))
        page.add(f"body-fat-{name}", 56, 44, ellipse(colour))
    page.add("eye", 10, 10, ellipse((20, 20, 30, 255), None))
    page.add("mouth", 20, 8, rounded((120, 20, 30, 255)))
    skins = {"default": {"eye_l": {"eye": {"x": -8, "y": 6, "width": 10, "height": 10}},
                         "eye_r": {"eye": {"x": 8, "y": 6, "width": 10, "height": 10}},
                         "mouth": {"mouth": {"y": -8, "width": 20, "height": 8}}}}
    for name in SKIN_COLOURS:
        skins[f"bot_{name}"] = {"body": {"body": {"path": f"body-{name}", "width": 40, "height": 40}}}
        skins[f"bot_eat_fat_{name}"] = {
            "body": {"body": {"path": f"body-fat-{name}", "width": 56, "height": 44}}}
    squash = lambda a: {"bones": {"body": {"scale": keys(("x", "y"), [(0, (1, 1)), (0.3, a), (0.6, (1, 1))])}}}
    sway = lambda angle, t: {"bones": {"body": {"rotate": keys("angle", [(0, 0), (t, angle), (2 * t, 0)])}}}
    skeleton = {
        "skeleton": {"width": 56, "height": 56},
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 20}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "eye_l", "bone": "body", "attachment": "eye"},
                  {"name": "eye_r", "bone": "body", "attachment": "eye"},
                  {"name": "mouth", "bone": "body", "attachment": "mouth"}],
        "skins": skins,
        "animations": {
            "apperance": {"bones": {"body": {"scale": keys(("x", "y"), [(0, (0.1, 0.1)), (0.3, (1.1, 1.1)), (0.5, (1, 1))])}}},
            "idle": sway(3, 0.6), "idle1": sway(8, 0.4), "idle2": squash((1.05, 0.95)),
            "eat": squash((1.3, 0.8)), "eat_reverse": squash((0.8, 1.2)),
            "idle_fat": sway(2, 0.8), "idle1_fat": sway(5, 0.5), "idle2_fat": squash((1.1, 0.95)),
        },
    }
    # What the bot does on the board, each also in its "_fat" look.
    hop = lambda h: {"bones": {"body": {"translate": keys(("x", "y"), [(0, (0, 0)), (0.2, (0, h)), (0.4, (0, 0))])}}}
    fade = {"bones": {"body": {"scale": keys(("x", "y"), [(0, (1, 1)), (0.3, (1.2, 0.3)), (0.5, (0.1, 0.1))])}},
            "slots": {s: {"color": keys("color", [(0, "ffffffff"), (0.5, "ffffff00")])}
                      for s in ("body", "eye_l", "eye_r", "mouth")}}
    acts = {"move": hop(6), "jump": hop(18), "hurt": squash((0.8, 1.2)), "die": fade,
            "cooldown": sway(12, 0.3), "happy": hop(10), "attack": squash((1.25, 0.85))}
    for name, anim in acts.items():
        skeleton["animations"][name] = anim
        skeleton["animations"][name + "_fat"] = anim
    return page, skeleton


# "match3.<name>": sox effects of one mono channel
SOUNDS = {
    "mushromm_grows": ["synth", "0.4", "sine", "200-500", "fade", "q", "0.02", "0.4", "0.1", "vol", "0.5"],
    "mushromm_death": ["synth", "0.3", "sine", "500-150", "fade", "q", "0.01", "0.3", "0.1", "vol", "0.5"],
    "bot_butterfly_emergence": ["synth", "0.3", "sine", "900-1400", "fade", "q", "0.01", "0.3", "0.1", "vol", "0.4"],
    "bot_special_emergence": ["synth", "0.3", "square", "300-600", "fade", "q", "0.01", "0.3", "0.1", "vol", "0.3"],
    "bot_drops_emergence": ["synth", "0.3", "sine", "600-300", "fade", "q", "0.01", "0.3", "0.1", "vol", "0.4"],
    "bot_harmless_emergence": ["synth", "0.25", "sine", "700", "fade", "q", "0.01", "0.25", "0.1", "vol", "0.4"],
    "bot_freeze_emergence": ["synth", "0.35", "triangle", "1200-800", "fade", "q", "0.01", "0.35", "0.1", "vol", "0.4"],
    "bot_flower_emergence": ["synth", "0.35", "sine", "500-800", "fade", "q", "0.01", "0.35", "0.1", "vol", "0.4"],
    "destroy": ["synth", "0.2", "sine", "700-350", "fade", "q", "0.005", "0.2", "0.08", "vol", "0.5"],
    "destroy_goldback": ["synth", "0.3", "triangle", "900-450", "fade", "q", "0.005", "0.3", "0.1", "vol", "0.5"],
    "fx_line": ["synth", "0.35", "sawtooth", "300-1500", "fade", "q", "0.01", "0.35", "0.1", "vol", "0.3"],
    "fx_bomb": ["synth", "0.5", "brownnoise", "fade", "q", "0.005", "0.5", "0.3", "vol", "0.6"],
    "fx_cross": ["synth", "0.45", "square", "400-1200", "fade", "q", "0.01", "0.45", "0.15", "vol", "0.3"],
    "fx_fat": ["synth", "0.6", "brownnoise", "lowpass", "600", "fade", "q", "0.005", "0.6", "0.3", "vol", "0.7"],
    "bot_chain": ["synth", "0.15", "square", "1800-900", "fade", "q", "0.003", "0.15", "0.05", "vol", "0.3"],
    "skull_fly": ["synth", "0.5", "sine", "600-1600", "fade", "q", "0.02", "0.5", "0.2", "vol", "0.4"],
}
# The combo sounds climb a major scale, one step a pass.
for _step, _freq in enumerate([523, 587, 659, 698, 784, 880, 988, 1047], start=1):
    SOUNDS[f"combo_sound{_step}"] = ["synth", "0.25", "pluck", str(_freq), "fade", "q", "0.005",
                                     "0.25", "0.1", "vol", "0.5"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    if not shutil.which("sox"):
        sys.exit("make_board_art.py: sox is missing (Debian package sox)")
    atlases = os.path.join(out, "images", "match3", "atlases")
    anim = os.path.join(out, "images", "match3", "anim")
    sounds = os.path.join(out, "sounds", "match3")
    fx = os.path.join(out, "images", "match3", "fx")
    particles = os.path.join(out, "1024", "images", "commons", "particles")
    for folder in (atlases, anim, sounds, fx, particles):
        os.makedirs(folder, exist_ok=True)
    for name, spec in ATLASES.items():
        write_atlas(atlases, name, spec)
    mark_lines(atlases)
    write_multi(anim)
    for name, colours in FX_ANIMS.items():
        write_frames(anim, name, colours)
    for name, (w, h, colour) in FX_PICTURES.items():
        frame_picture(w, h, colour).save(os.path.join(fx, name + ".png"), optimize=False)
    write_multiball(particles)
    write(os.path.join(out, "images"), "match3/bots", "bot_piece", *bot_piece())
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)


if __name__ == "__main__":
    main()
