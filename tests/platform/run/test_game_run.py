#!/usr/bin/env python3
"""Runs the game headless for 120 frames with a screenshot of the last frame,
as `scripts/run --headless --frames 120 --screenshot shot.png` does."""
import os
import subprocess
import tempfile
import unittest


class GameRunTest(unittest.TestCase):
    def test_headless_run_leaves_a_screenshot(self):
        with tempfile.TemporaryDirectory() as tmp:
            shot = os.path.join(tmp, "shot.png")
            content = os.environ["HALVEX_CONTENT"]
            cmd = [
                os.environ["HALVEX_JAVA"],
                "-Djava.library.path=" + os.environ["HALVEX_LIB_DIR"],
                "-cp", os.environ["HALVEX_JAR"],
                "com.halvex.lib.HalvexActivity",
                "--assets", os.path.join(content, "assets"),
                "--obb", os.path.join(content, "main.obb"),
                "--app-data", os.path.join(tmp, "data"),
                "--headless", "--frames", "120", "--screenshot", shot,
            ]
            r = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
            self.assertEqual(r.returncode, 0, r.stderr[-4000:])
            with open(shot, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
            # The game started on the sample content and chose its screen size.
            self.assertIn("game resolution: (1334, 750)", r.stderr)
            self.assertNotIn("doesn't exist", r.stderr)
            # Its start-up resources loaded and the loading screen came up.
            self.assertIn("RoraduManager::ChangeState(VANTEO_STATE)", r.stderr)
            self.assertNotIn("start-up resources did not load", r.stderr)


if __name__ == "__main__":
    unittest.main()
