#!/usr/bin/env python3
"""Runs the game headless for 120 frames with a screenshot of the last frame,
as `scripts/run --headless --frames 120 --screenshot shot.png` does."""
import os
import subprocess
import tempfile
import unittest


def game(tmp, *args):
    content = os.environ["HALVEX_CONTENT"]
    cmd = [
        os.environ["HALVEX_JAVA"],
        "-Djava.library.path=" + os.environ["HALVEX_LIB_DIR"],
        "-cp", os.environ["HALVEX_JAR"],
        "com.halvex.lib.HalvexActivity",
        "--assets", os.path.join(content, "assets"),
        "--obb", os.path.join(content, "main.obb"),
        "--app-data", os.path.join(tmp, "data"),
        "--headless",
    ] + list(args)
    return subprocess.run(cmd, capture_output=True, text=True, timeout=120)


class GameRunTest(unittest.TestCase):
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

    def test_going_to_the_background_sends_the_user_properties_in_order(self):
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "input.txt")
            with open(script, "w") as f:
                f.write("20 pause\n22 resume\n")
            r = game(tmp, "--frames", "30", "--input", script)
            self.assertEqual(r.returncode, 0, r.stderr[-4000:])
            with open(os.path.join(tmp, "data", "desktop_services.log")) as f:
                lines = f.read().splitlines()
            keys = [l.split(" ", 1)[1].split("=", 1)[0] for l in lines
                    if l.startswith("SwrveUserUpdate ")]
            first = ["level", "carriage_level", "coins", "DU_version", "ProgressID", "DeviceID",
                     "GameLanguage", "SystemLanguage", "PurchaseCount", "Device_type",
                     "sound", "music"]
            self.assertEqual(keys[:len(first)], first)
            self.assertIn("SwrveUserUpdate Device_type=Phone", lines)


if __name__ == "__main__":
    unittest.main()
