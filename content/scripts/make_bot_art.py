#!/usr/bin/env python3
"""Makes the bots' own art and sounds: the life bar, the goal-panel icons of
the piece bots, the bone animation of the bots beside the board and the bot
sounds (sox, Debian package sox).

    make_bot_art.py --out DIR

writes, under DIR,
  images/match3/bots/lifebar_bar.png, lifebar_bar2.png, lifebar_bar3.png
      the bar at full, two-thirds and one-third life (green, orange, red),
      lifebar_cover.png (its frame) and lifebar_v.png (a divider)
  images/match3/bots/<type>_icon.png   one per piece-bot type: drops,
      butterfly, freeze, special, flower, harmless
  anim/sidebot.{xml,png}               the side bot: "idle", "idle1", "move"
      and "attack", cut from the helper figure's sheet
  sounds/match3/<name>.wav             one per bot sound "match3.<name>",
      and sounds/match3/good_bot_death.wav
The same run gives the same bytes.
"""

import argparse
import os
import shutil
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_start_art import icon  # noqa: E402
from make_bone_animation import draw_parts, figure, key  # noqa: E402
from make_panel_art import save  # noqa: E402
from make_sounds import mono  # noqa: E402

BAR = (56, 10)
BAR_COLOURS = {"lifebar_bar": (70, 200, 90, 255), "lifebar_bar2": (240, 160, 40, 255),
               "lifebar_bar3": (220, 50, 40, 255)}
ICONS = {"drops": ((80, 150, 240, 255), "diamond"), "butterfly": ((240, 120, 200, 255), "star"),
         "freeze": ((160, 220, 255, 255), "square"), "special": ((250, 200, 60, 255), "star"),
         "flower": ((120, 210, 90, 255), "diamond"), "harmless": ((200, 200, 210, 255), "square")}


def bar(colour):
    img = Image.new("RGBA", BAR, (0, 0, 0, 0))
    ImageDraw.Draw(img).rectangle((1, 1, BAR[0] - 2, BAR[1] - 2), fill=colour)
    return img


def cover():
    img = Image.new("RGBA", BAR, (0, 0, 0, 0))
    ImageDraw.Draw(img).rectangle((0, 0, BAR[0] - 1, BAR[1] - 1), outline=(30, 30, 40, 255),
                                  width=1)
    return img


def divider():
    img = Image.new("RGBA", (2, BAR[1]), (0, 0, 0, 0))
    ImageDraw.Draw(img).rectangle((0, 1, 1, BAR[1] - 2), fill=(30, 30, 40, 255))
    return img


def side_bot_animations():
    arm = [key(0, 40, 14, -0.2), key(1, 40, 14, -0.2)]
    hand = [key(0, 7, 40), key(1, 7, 40)]
    nod = [key(0, 24, 4), key(0.5, 24, 3, 0.05), key(1, 24, 4)]
    return [
        ("idle", 2.0, figure(arm, hand, [key(0), key(0.5, 0, -2, scale_y=1.03), key(1)], nod)),
        ("idle1", 1.2, figure([key(0, 40, 14, -0.2), key(0.5, 40, 14, -0.8), key(1, 40, 14, -0.2)],
                              hand, [key(0), key(1)], nod)),
        # A hop a half second, as the walk lasts a second.
        ("move", 0.5, figure(arm, hand, [key(0), key(0.5, 0, -10), key(1)], nod)),
        # The arm strikes down once.
        ("attack", 1.0, figure([key(0, 40, 14, -0.2), key(0.4, 40, 14, -2.6), key(0.6, 40, 14, 0.6),
                                key(1, 40, 14, -0.2)], hand,
                               [key(0), key(0.5, 0, 4, scale_y=0.95), key(1)], nod)),
    ]


def write_side_bot(out):
    folder = os.path.join(out, "anim")
    os.makedirs(folder, exist_ok=True)
    draw_parts().save(os.path.join(folder, "sidebot.png"), "PNG", optimize=False)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<root>"]
    for ident, time, parts in side_bot_animations():
        lines.append(f'  <Animation id="{ident}" time="{time:g}" pivotX="0" pivotY="0">')
        lines += parts
        lines.append("  </Animation>")
    lines.append("</root>")
    with open(os.path.join(folder, "sidebot.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def tone(seconds, wave, sweep, volume="0.4"):
    return ["synth", seconds, wave, sweep, "fade", "q", "0.01", seconds, "0.1", "vol", volume]


# "match3.<name>" (and the plain "good_bot_death"): sox effects of one channel
SOUNDS = {"good_bot_death": tone("0.6", "sine", "500-1200")}
for _kind, _wave in (("harmless", "sine"), ("drop", "sine"), ("butterfly", "triangle"),
                     ("freeze", "triangle"), ("special", "square"), ("flower", "sine")):
    SOUNDS[f"bot_{_kind}_hurt"] = tone("0.2", _wave, "800-500")
for _kind, _wave in (("harmless", "sine"), ("drops", "sine"), ("butterfly", "triangle"),
                     ("freeze", "triangle"), ("special", "square"), ("flower", "sine")):
    SOUNDS[f"bot_{_kind}_die"] = tone("0.45", _wave, "700-150")
SOUNDS.update({
    "bot_move": tone("0.3", "sine", "300-420", "0.3"),
    "bot_attack": tone("0.25", "square", "900-300", "0.3"),
    "bot_freeze": tone("0.4", "triangle", "1500-900"),
    "bot_drop_eat": tone("0.2", "sine", "400-200"),
    "bot_special_eat": tone("0.2", "square", "500-250", "0.3"),
    "bot_flower_move": tone("0.3", "sine", "600-900", "0.3"),
    "bot_drop_move": tone("0.3", "sine", "350-450", "0.3"),
    "bot_special_move": tone("0.3", "square", "350-450", "0.25"),
    "bot_harmless_move": tone("0.3", "sine", "250-350", "0.3"),
    "bot_butterfly_move": tone("0.3", "triangle", "700-1000", "0.3"),
    "bot_butterfly_eat": tone("0.2", "triangle", "900-400"),
    "bot_freeze_move": tone("0.3", "triangle", "1200-1500", "0.3"),
})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    if not shutil.which("sox"):
        sys.exit("make_bot_art.py: sox is missing (Debian package sox)")
    for name, colour in BAR_COLOURS.items():
        save(bar(colour), out, f"images/match3/bots/{name}.png")
    save(cover(), out, "images/match3/bots/lifebar_cover.png")
    save(divider(), out, "images/match3/bots/lifebar_v.png")
    for name, (colour, shape) in ICONS.items():
        save(icon(100, colour, shape), out, f"images/match3/bots/{name}_icon.png")
    write_side_bot(out)
    sounds = os.path.join(out, "sounds", "match3")
    os.makedirs(sounds, exist_ok=True)
    for name, effects in SOUNDS.items():
        mono(os.path.join(sounds, name + ".wav"), effects)


if __name__ == "__main__":
    main()
