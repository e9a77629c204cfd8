#!/usr/bin/env python3
"""The desktop activity's run loop in a real JVM, against a recording fake of
the engine's natives (a libgame.so of its own): frame timing of replayed
input, the headless clock, screenshots of the right frame, the game's end,
and the bridge methods by the engine's names and signatures."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from PIL import Image

JAVA = os.environ.get("HALVEX_JAVA", "java")
JAR = os.environ["HALVEX_JAR"]
FAKE_LIB_DIR = os.environ["HALVEX_FAKE_LIB_DIR"]


class HostLoopTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="halvex-hostloop-")
        self.assets = os.path.join(self.tmp, "assets")
        os.makedirs(self.assets)
        with open(os.path.join(self.assets, "desktop.json"), "w") as f:
            f.write('{"app_version": "2.3.4", "bundle_strings": {"greeting": "hi", "n": 5}}')
        with open(os.path.join(self.tmp, "outside.txt"), "w") as f:
            f.write("secret")
        self.obb = os.path.join(self.tmp, "main.obb")
        with open(self.obb, "wb") as f:
            f.write(b"PK\x05\x06" + b"\0" * 18)
        self.app_data = os.path.join(self.tmp, "app-data")

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.tmp, name)

    def run_game(self, *args, env=None, input_lines=None):
        cmd = [JAVA, "-Djava.library.path=" + FAKE_LIB_DIR, "-cp", JAR,
               "com.halvex.lib.HalvexActivity", "--headless", "--size", "320x180",
               "--assets", self.assets, "--obb", self.obb, "--app-data", self.app_data,
               "--log", self.path("run.log")]
        if input_lines is not None:
            with open(self.path("input.txt"), "w") as f:
                f.write("\n".join(input_lines) + "\n")
            cmd += ["--input", self.path("input.txt")]
        cmd += list(args)
        full_env = dict(os.environ)
        full_env.pop("HALVEX_SEED", None)
        full_env.update(env or {})
        if os.path.exists(self.path("run.log")):
            os.remove(self.path("run.log"))
        r = subprocess.run(cmd, capture_output=True, text=True, env=full_env, timeout=120)
        log = []
        if os.path.exists(self.path("run.log")):
            with open(self.path("run.log"), encoding="utf-8") as f:
                log = [line.rstrip("\n") for line in f]
        return r, log

    @staticmethod
    def fake(log):
        return [line[len("I/fake: "):] for line in log if line.startswith("I/fake: ")]

    def test_input_reaches_the_game_before_its_frame(self):
        r, log = self.run_game("--frames", "8", input_lines=[
            "# a comment, then the events",
            "2 tap 100 50",
            "3 down 7 10 20",
            "4 move 7 11 21",
            "5 up 7 11 21",
            "3 back",
            "4 key 19",
            "4 key 4",
            "5 key 82",
            "5 text h\u00e9llo w\u00f6rld",
            "6 pause",
            "7 resume",
        ])
        self.assertEqual(r.returncode, 0, r.stderr)
        events = [e for e in self.fake(log)
                  if not e.startswith(("tick", "bridge", "open", "seed", "language", "wall"))]
        self.assertEqual(events, [
            "activity init",
            "init 320x180 after 0",
            "size 320x180 after 0",
            "down 0 100 50 after 1",
            "up 0 100 50 after 2",
            "down 7 10 20 after 2",
            "back after 2",
            "move 7 11 21 after 3",
            "key 19 down after 3",
            "back after 3",
            "up 7 11 21 after 4",
            "key 19 up after 4",
            "menu after 4",
            "text h\u00e9llo w\u00f6rld after 4",
            "background after 5",
            "foreground after 6",
            # Leaving at the end, as a device's activity would.
            "background after 8",
            "activity kill after 8",
        ])

    def test_headless_clock_steps_a_sixtieth_of_a_second(self):
        r, log = self.run_game("--frames", "7")
        self.assertEqual(r.returncode, 0, r.stderr)
        ticks = [e for e in self.fake(log) if e.startswith("tick")]
        self.assertEqual(ticks, [f"tick {n + 1} ms {int(n * 1000 / 60)}" for n in range(7)])

    def test_screenshots_hold_their_frame(self):
        r, log = self.run_game(
            "--frames", "5", "--screenshot", self.path("last.png"),
            "--screenshot-at", "2=" + self.path("two.png"),
            "--screenshot-at", "2=" + self.path("sub/two-again.png"),
            "--screenshot-at", "3=" + self.path("three.png"),
            "--screenshot-at", "9=" + self.path("never.png"),
            env={"FAKE_NO_SWAP": "3"})
        self.assertEqual(r.returncode, 0, r.stderr)
        for name, tick in (("two.png", 2), ("sub/two-again.png", 2), ("three.png", 3),
                           ("last.png", 5)):
            with Image.open(self.path(name)) as im:
                self.assertEqual(im.size, (320, 180), name)
                red = im.convert("RGB").getpixel((160, 90))[0]
            self.assertLessEqual(abs(red - tick * 10), 1, name)
        self.assertFalse(os.path.exists(self.path("never.png")))
        self.assertTrue(any("frame 9 was never run" in line for line in log))
        self.assertTrue(any("frame 3 presented nothing" in line for line in log))

    def test_the_game_ending_stops_the_run_after_one_more_tick(self):
        r, log = self.run_game("--frames", "50", env={"FAKE_END_AT": "3"})
        self.assertEqual(r.returncode, 0, r.stderr)
        ticks = [e for e in self.fake(log) if e.startswith("tick")]
        self.assertEqual(len(ticks), 4)
        self.assertIn("activity kill after 4", self.fake(log))

    def test_bridge_methods_answer_by_the_engines_signatures(self):
        r, log = self.run_game("--frames", "1", "--seed", "77")
        self.assertEqual(r.returncode, 0, r.stderr)
        bridge = [e for e in self.fake(log) if e.startswith(("bridge", "open", "seed"))]
        android_id = next(e for e in bridge if e.startswith("bridge GetAndroidId"))
        self.assertRegex(android_id, r"^bridge GetAndroidId = '[0-9a-f]{16}'$")
        with open(os.path.join(self.assets, "desktop.json")) as f:
            desktop_json = f.read()
        self.assertEqual([e for e in bridge if e != android_id], [
            f"open desktop.json = 0 {len(desktop_json)} '{desktop_json}'",
            "open missing.txt = null",
            "open ../outside.txt = null",
            "open /etc/hostname = null",
            "bridge SetProgressBar called",
            "bridge SetContentView called",
            f"bridge GetObbFullPathName = '{self.obb}'",
            "bridge FlipBackBuffer called",
            "bridge GetUserAgent = 'HalvexDesktop/2.3.4 (Linux)'",
            "bridge GetScreenMagnitude = 9",  # 367 px / 400 dpi, in tenths
            "bridge IsInternet = true",
            "bridge IsPhoneDevice = true",
            "bridge IsFireTV = false",
            "bridge GetDeviceName = 'Desktop'",
            "bridge GetAppVersion = '2.3.4'",
            "bridge GetBundleString(greeting) = 'hi'",
            "bridge GetBundleString(absent) = ''",
            "bridge GetDeveloperMode = false",
            "bridge OpenUrl(https://example.test/page?a=1) called",
            "bridge IsGoogleAccountLogged = false",
            "bridge LoginToGoogle called",
            "bridge SwrveGetResources present",
            "seed 77",
        ])
        with open(os.path.join(self.app_data, "desktop_services.log")) as f:
            self.assertEqual(f.read(), "OpenUrl https://example.test/page?a=1\n"
                                       "IsGoogleAccountLogged false\nLoginToGoogle\n")
        # The id is kept: a second run in the same folder answers the same.
        r, log = self.run_game("--frames", "1")
        self.assertIn(android_id, self.fake(log))
        # A simulated device names its own.
        r, log = self.run_game("--frames", "1", "--device-id", "00000000000000b2")
        self.assertIn("bridge GetAndroidId = '00000000000000b2'", self.fake(log))

    def test_developer_mode_is_off_unless_the_run_or_desktop_json_turns_it_on(self):
        def developer_mode(*args):
            r, log = self.run_game("--frames", "1", *args)
            self.assertEqual(r.returncode, 0, r.stderr)
            return [e for e in self.fake(log) if e.startswith("bridge GetDeveloperMode")]
        self.assertEqual(developer_mode(), ["bridge GetDeveloperMode = false"])
        self.assertEqual(developer_mode("--developer-mode"), ["bridge GetDeveloperMode = true"])
        for setting, answer in (("true", "true"), ("false", "false"), ('"yes"', "false")):
            with open(os.path.join(self.assets, "desktop.json"), "w") as f:
                f.write('{"developer_mode": %s}' % setting)
            self.assertEqual(developer_mode(), ["bridge GetDeveloperMode = " + answer], setting)

    def test_a_seeded_headless_run_dates_its_frames_from_the_epoch(self):
        cases = [
            (["--seed", "3"], "wall 1767225600"),
            (["--seed", "3", "--epoch", "1000000"], "wall 1000000"),
        ]
        for args, wall in cases:
            with self.subTest(args=args):
                r, log = self.run_game("--frames", "1", *args)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertIn(wall, self.fake(log))
        # Unseeded, the clock is the real one.
        r, log = self.run_game("--frames", "1")
        wall = int(next(e for e in self.fake(log) if e.startswith("wall "))[5:])
        self.assertAlmostEqual(wall, time.time(), delta=300)

    def test_bad_options_and_input_stop_before_the_game_starts(self):
        cases = [
            (["--frames", "x"], None, "--frames wants a whole number"),
            (["--size", "0x10"], None, "--size wants WxH"),
            (["--screenshot-at", "3"], None, "--screenshot-at wants N=FILE"),
            (["--level", "0"], None, "--level must be at least 1"),
            (["--bogus"], None, "unknown option --bogus"),
            (["--tutorials=1"], None, "--tutorials takes no value"),
            (["--device-id", "phone-1"], None, "--device-id wants 16 hex digits"),
            (["--epoch", "soon"], None, "--epoch wants Unix seconds"),
            ([], ["1 tap 5"], "line 1: expected 'N tap X Y'"),
            ([], ["# ok", "0 back"], "line 2: frame must be a whole number of at least 1"),
            ([], ["2 jump 1 2"], "line 1: unknown event 'jump'"),
            ([], ["2 move 1 x 2"], "line 1: coordinate must be a number"),
        ]
        for args, lines, message in cases:
            with self.subTest(message):
                r, log = self.run_game(*args, input_lines=lines)
                self.assertEqual(r.returncode, 2)
                self.assertIn(message, r.stderr)
                self.assertEqual(self.fake(log), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
