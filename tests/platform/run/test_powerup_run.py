#!/usr/bin/env python3
"""Plays tests/match3/level/powerup.txt on level 1 as `scripts/run --headless
--seed 7 --input powerup.txt` does on a first launch: the hammer picked on
the power-up bar hits a piece and the column refills; the start profile's
hammers pay for it; two runs give the same frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

SHOTS = {"picked": 620, "landed": 760}
USES = [
    "SwrveSendEventPayload Chapters 1-5.Powerups.First Hammer {First Hammer use=#0001}",
    "SwrveSendEventPayload Chapters 1-5.Powerups.Use Hammer {Use Hammer=#0001}",
    "SwrveSendEventPayload Chapters 1-5.Powerups.Use HammerWithout Bots {Use Hammer=#0001}",
    "SwrveSendEventPayload Chapters 1-5.Powerups.Use All Powerups {Use all powerups=#0001}",
    "SwrveSendEventPayload Chapters 1-5.Powerups.Use All Powerups Without Bots "
    "{Use all powerups=#0001}",
    "SwrvePurchaseItem hammer Used 1 1",
]


class PowerUpRunTest(unittest.TestCase):
    def test_a_hammer_picked_on_the_bar_hits_a_piece_from_stock_alike_twice(self):
        with run_support.played_twice(1, "powerup.txt", SHOTS) as (runs, folders):
            for folder, r in zip(folders, runs):
                self.assertEqual(r.returncode, 0, r.stderr[-4000:])
                self.assertIn("MATCH3 OPENING: level 1", r.stderr)
                with open(os.path.join(folder, "data", "desktop_services.log")) as f:
                    services = f.read().splitlines()
                # The level's first hammer, its events in order and no purchase
                # (a new player has no coins): it came from the start profile's
                # stock.
                uses = [line for line in services
                        if ".Powerups." in line or line.startswith("SwrvePurchaseItem")]
                self.assertEqual(uses, USES, "\n".join(services))
            self.assertEqual(run_support.differing_shots(folders, SHOTS), [])


if __name__ == "__main__":
    unittest.main()
