#!/usr/bin/env python3
"""Plays tests/match3/level/specials.txt on level 8 as `scripts/run --headless
--level 8 --seed 7 --input specials.txt` does: the preset colour bomb swapped
with the preset vertical line sends lightning to every blue piece, then the
lines it made shoot their beams; two runs give the same frames."""
import os
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_game_run import game  # noqa: E402

INPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "match3", "level",
                     "specials.txt")
# Frames: the board before the swap, the lightning, the last frame before the
# first beam and the beam running down column 8.
SHOTS = {"board": 470, "lightning": 530, "still": 600, "beam": 620}
BLUE = (40, 80, 220)
# Level 8's cells on the default 1920x1080 surface: 92.3 pixels apart from
# (545, 52); each gem has a white mark in its top left corner.
CELL, LEFT, TOP = 92.3, 545, 52


def centre(x, y):
    return int(LEFT + CELL * x + CELL / 2), int(TOP + CELL * y + CELL / 2)


def white(p):
    return min(p) > 235


def play(tmp):
    args = ["--frames", str(max(SHOTS.values())), "--seed", "7", "--level", "8",
            "--input", INPUT]
    for name, frame in SHOTS.items():
        args += ["--screenshot-at", "%d=%s" % (frame, os.path.join(tmp, name + ".png"))]
    return game(tmp, *args)


class SpecialsRunTest(unittest.TestCase):
    def test_a_colour_bomb_swapped_with_a_line_shows_lightning_then_beams_alike_twice(self):
        from PIL import Image
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            with ThreadPoolExecutor(2) as pool:
                runs = list(pool.map(play, (a, b)))
            for r in runs:
                self.assertEqual(r.returncode, 0, r.stderr[-4000:])
                self.assertIn("MATCH3 OPENING: level 8, 9 x 9 cells", r.stderr)
            for name in SHOTS:
                with open(os.path.join(a, name + ".png"), "rb") as f, \
                        open(os.path.join(b, name + ".png"), "rb") as g:
                    self.assertEqual(f.read(), g.read(), name)
            px = {name: Image.open(os.path.join(a, name + ".png")).convert("RGB").load()
                  for name in SHOTS}

        # Lightning: a bolt's glow on the centre of every blue piece, on no other.
        cells = [(x, y) for x in range(9) for y in range(9) if (x, y) not in ((4, 3), (4, 4))]
        blue = [c for c in cells if px["board"][centre(*c)] == BLUE]
        self.assertGreater(len(blue), 10)
        lit = [c for c in cells if white(px["lightning"][centre(*c)])]
        self.assertEqual(lit, blue)
        self.assertFalse(any(white(px["board"][centre(*c)]) for c in cells))

        # A beam: a white streak right of the marks in column 8, over more than
        # two cells, where the frame before had none.
        def streak(shot):
            x0 = int(LEFT + CELL * 8 + CELL * 0.3)
            return [y for y in range(TOP, int(TOP + 9 * CELL))
                    if any(white(px[shot][x, y]) for x in range(x0, int(x0 + CELL * 0.6)))]
        self.assertEqual(streak("still"), [])
        rows = streak("beam")
        self.assertGreater(len(rows), CELL)
        self.assertGreater(rows[-1] - rows[0], 2 * CELL)


if __name__ == "__main__":
    unittest.main()
