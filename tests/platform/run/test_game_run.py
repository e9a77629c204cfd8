#!/usr/bin/env python3
"""Runs the game headless as `scripts/run --headless --frames N --screenshot
shot.png` does, and reads what the screenshots show."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_support import game, returning_player, write_profile  # noqa: E402


class GameRunTest(unittest.TestCase):
    def services_log(self, tmp, inputs, frames):
        """Runs the game on the input lines; the lines of desktop_services.log."""
        script = os.path.join(tmp, "input.txt")
        with open(script, "w") as f:
            f.write("".join(line + "\n" for line in inputs))
        r = game(tmp, "--frames", str(frames), "--input", script)
        self.assertEqual(r.returncode, 0, r.stderr[-4000:])
        with open(os.path.join(tmp, "data", "desktop_services.log")) as f:
            return f.read().splitlines()

    def test_headless_run_leaves_a_screenshot(self):
        with tempfile.TemporaryDirectory() as tmp:
            shot = os.path.join(tmp, "shot.png")
            r = game(tmp, "--frames", "120", "--screenshot", shot)
            self.assertEqual(r.returncode, 0, r.stderr[-4000:])
            with open(shot, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
            # The game started on the sample content and chose its screen size.
            self.assertIn("game resolution: (1334, 750)", r.stderr)
            self.assertNotIn("doesn't exist", r.stderr)
            # Its start-up resources loaded and the loading screen came up.
            self.assertIn("RoraduManager::ChangeState(VANTEO_STATE)", r.stderr)
            self.assertNotIn("start-up resources did not load", r.stderr)

    def test_a_first_launch_shows_the_banner_over_level_one_then_the_board_alike_twice(self):
        from PIL import Image
        shots = []
        for run in range(2):
            with tempfile.TemporaryDirectory() as tmp:
                banner, board = os.path.join(tmp, "banner.png"), os.path.join(tmp, "board.png")
                r = game(tmp, "--frames", "600", "--screenshot-at", "300=" + banner,
                         "--screenshot-at", "600=" + board)
                self.assertEqual(r.returncode, 0, r.stderr[-4000:])
                self.assertIn("MATCH3 OPENING: level 1, 9 x 9 cells", r.stderr)
                with open(banner, "rb") as a, open(board, "rb") as b:
                    shots.append((a.read(), b.read()))
                if run == 0:
                    # The banner's cream plate in the middle of the screen; then
                    # the preset pieces: a blue gem at the board's top left.
                    self.assertEqual(Image.open(banner).convert("RGB").getpixel((960, 440)),
                                     (250, 240, 220))
                    self.assertEqual(Image.open(board).convert("RGB").getpixel((707, 283)),
                                     (40, 80, 220))
        self.assertEqual(shots[0], shots[1])

    def test_with_tutorials_level_one_shows_its_step_and_the_asked_swap_ends_it_alike_twice(self):
        from PIL import Image
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "match3",
                              "level", "tutorial.txt")
        shots = []
        for run in range(2):
            with tempfile.TemporaryDirectory() as tmp:
                step, after = os.path.join(tmp, "step.png"), os.path.join(tmp, "after.png")
                r = game(tmp, "--frames", "900", "--seed", "7", "--tutorials", "--input", script,
                         "--screenshot-at", "715=" + step, "--screenshot-at", "900=" + after)
                self.assertEqual(r.returncode, 0, r.stderr[-4000:])
                self.assertIn("START PUSH WIDGET TutorialWindow", r.stderr)
                self.assertNotIn("TEXTURE NOT FOUND", r.stderr)
                with open(os.path.join(tmp, "data", "desktop_services.log")) as f:
                    services = f.read().splitlines()
                self.assertIn("SwrveSendEventPayload tutorial {step=101}", services)
                with open(step, "rb") as a, open(after, "rb") as b:
                    shots.append((a.read(), b.read()))
                if run == 0:
                    s = Image.open(step).convert("RGB")
                    e = Image.open(after).convert("RGB")
                    # The open swap cells keep their colours, the rest of the
                    # board is darkened; once the step ends it is not.
                    self.assertEqual(s.getpixel((775, 375)), (220, 40, 40))
                    self.assertEqual(s.getpixel((775, 453)), (230, 210, 30))
                    self.assertEqual(s.getpixel((707, 283)), (9, 17, 47))
                    self.assertEqual(e.getpixel((707, 283)), (40, 80, 220))
        self.assertEqual(shots[0], shots[1])

    def test_the_plain_run_shows_no_tutorial(self):
        with tempfile.TemporaryDirectory() as tmp:
            r = game(tmp, "--frames", "700", "--seed", "7")
            self.assertEqual(r.returncode, 0, r.stderr[-4000:])
            self.assertIn("MATCH3 OPENING: level 1, 9 x 9 cells", r.stderr)
            self.assertNotIn("PUSH WIDGET TutorialWindow", r.stderr)

    def test_the_menus_game_services_badge_opens_the_achievements(self):
        with tempfile.TemporaryDirectory() as tmp:
            # A first launch goes straight into level 1; the menu greets a
            # player who has won it.
            write_profile(os.path.join(tmp, "data"), returning_player())
            lines = self.services_log(tmp, ["220 tap 1566 893"], 250)
            self.assertEqual(lines.count("GameCenterLoadAchievements"), 1)

    def test_going_to_the_background_sends_the_user_properties_in_order(self):
        with tempfile.TemporaryDirectory() as tmp:
            lines = self.services_log(tmp, ["20 pause", "22 resume"], 30)
            keys = [l.split(" ", 1)[1].split("=", 1)[0] for l in lines
                    if l.startswith("SwrveUserUpdate ")]
            first = ["level", "carriage_level", "coins", "DU_version", "ProgressID", "DeviceID",
                     "GameLanguage", "SystemLanguage", "PurchaseCount", "Device_type",
                     "sound", "music"]
            self.assertEqual(keys[:len(first)], first)
            self.assertIn("SwrveUserUpdate Device_type=Phone", lines)


if __name__ == "__main__":
    unittest.main()
