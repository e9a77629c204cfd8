#!/usr/bin/env python3
"""A content update on the main road: the game beside a backend seeded with
the sample records, as scripts/run starts it. A first launch downloads the
update on its loading screen and level 1 stands on the picture it
replaced; a second run on the same folder downloads nothing; the loading
screen reaches the level on the same frame either way. While an update
downloads the loading screen writes its progress line above the tip."""
import base64
import hashlib
import io
import json
import os
import sys
import tempfile
import unittest
import zipfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_support import (GAME_FOLDER, profile_path, read_profile, returning_player,  # noqa: E402
                         write_profile)
from test_backend_run import game_beside  # noqa: E402

SAMPLE = os.path.join(os.environ.get("HALVEX_CONTENT", ""), "backend", "seed.json")
BACKGROUND = "images/match3/bgs/bg0.png"


def sample_classes():
    with open(SAMPLE, encoding="utf-8") as f:
        return {c["className"]: c["records"] for c in json.load(f)["classes"]}


def stored_bytes(record):
    return base64.b64decode(record["file"]["__file"]["base64"])


def calls_of(tmp, name):
    with open(os.path.join(tmp, name + ".backend", "calls.json")) as f:
        return json.load(f)


def asked(calls, class_name):
    return [c["body"] for c in calls if c["function"] == "getObjects"
            and c["body"]["settings"]["ClassName"] == class_name]


def log_of(tmp, name):
    with open(os.path.join(tmp, name + ".log"), errors="replace") as f:
        return f.read()


class UpdateRunTest(unittest.TestCase):
    def run_beside(self, tmp, name, records, *args, log=None):
        log = log or name
        args = ["--seed", "7", "--log", os.path.join(tmp, log + ".log")] + list(args)
        r = game_beside(tmp, name, *args, records=records)
        self.assertEqual(r.returncode, 0, r.stderr[-4000:])
        self.assertNotIn("no backend beside the game", r.stderr)
        self.assertNotIn("records last for this run only", r.stderr)
        return r

    def test_the_sample_update_replaces_level_ones_picture_once(self):
        from PIL import Image
        records = sample_classes()
        pictures = next(r for r in records["Updates"] if r["filename"].endswith(".zip"))
        with zipfile.ZipFile(io.BytesIO(stored_bytes(pictures))) as z:
            at1024 = z.read("1024/" + BACKGROUND)
        table = next(r for r in records["Updates"] if r["filename"] == "bonus.xml")
        with tempfile.TemporaryDirectory() as tmp:
            os.chmod(tmp, 0o755)  # the cluster's own user keeps its records inside
            data = os.path.join(tmp, "new")
            shots = {}
            for run in ("first", "second"):
                shots[run] = os.path.join(tmp, run + ".png")
                self.run_beside(tmp, "new", SAMPLE, "--frames", "400",
                                "--screenshot-at", "300=" + shots[run], log=run)
                log = log_of(tmp, run)
                calls = calls_of(tmp, "new")
                self.assertEqual(len(asked(calls, "Updates")), 1, calls)
                self.assertEqual(len(asked(calls, "UpdatesVer")), 1, calls)
                version = asked(calls, "Updates")[0]["settings"]["constraint"][1]
                self.assertEqual(version[:2], ["version", "greaterThan"])
                self.assertIn("MATCH3 OPENING: level 1, 9 x 9 cells", log)
                if run == "first":
                    self.assertEqual(version[2], 0)
                    self.assertIn("DataManager reload all", log)
                    self.assertNotIn("CloudData: ERROR IN DYNAMIC UPDATE!!!", log)
                else:
                    # The installed version is asked past: nothing comes again.
                    self.assertEqual(version[2], 1.25)
                    self.assertIn("CloudData: Not found files for dynamic update", log)
                    self.assertNotIn("DataManager reload all", log)
                # This device's copy of the picture and the table, nothing else.
                updates = os.path.join(data, GAME_FOLDER, "Updates", "v1.5.4")
                installed = sorted(os.path.relpath(os.path.join(d, f), updates)
                                   for d, _, names in os.walk(updates) for f in names)
                self.assertEqual(installed, [BACKGROUND, "properties/bonus.xml"])
                with open(os.path.join(updates, BACKGROUND), "rb") as f:
                    self.assertEqual(f.read(), at1024)
                with open(os.path.join(updates, "properties", "bonus.xml"), "rb") as f:
                    self.assertEqual(hashlib.md5(f.read()).hexdigest(), table["md5"])
                device = read_profile(profile_path(data))["Device"][1]
                self.assertEqual(device["UpdateVersion"], 1.25)
            # Level 1 on the new meadow: the banner's plate over green, the
            # sun at the top right; the same frame both times.
            with open(shots["first"], "rb") as a, open(shots["second"], "rb") as b:
                self.assertEqual(a.read(), b.read())
            im = Image.open(shots["first"]).convert("RGB")
            self.assertEqual(im.getpixel((960, 440)), (250, 240, 220))
            r, g, b = im.getpixel((100, 540))
            self.assertGreater(g, r + 40)
            self.assertGreater(g, b + 40)
            self.assertEqual(im.getpixel((1600, 10)), (255, 225, 90))

    def test_the_loading_screen_keeps_its_progress_line_and_tip_apart(self):
        from PIL import Image

        # Enough small files that the screen sees the download under way.
        def record(n):
            body = ("file %d\n" % n).encode()
            return {"filename": "note%d.txt" % n, "version": 1,
                    "file": {"__file": {"name": "note%d.txt" % n,
                                        "base64": base64.b64encode(body).decode()}},
                    "md5": hashlib.md5(body).hexdigest(), "application_version": "1.5.1",
                    "device": "all", "language": "all", "platform": "all"}

        with tempfile.TemporaryDirectory() as tmp:
            os.chmod(tmp, 0o755)
            records = os.path.join(tmp, "records.json")
            with open(records, "w") as f:
                json.dump({"classes": [{"className": "Updates",
                                        "records": [record(n) for n in range(8)]}]}, f)

            # A landscape phone and a 4:3 tablet, which share the layout
            # numbers; a returning player, whose start sends no profile
            # request, so no connection sign stands over the plate.
            def run(size):
                write_profile(os.path.join(tmp, size), returning_player())
                shot = os.path.join(tmp, size + ".png")
                self.run_beside(tmp, size, records, "--frames", "90", "--size", size,
                                "--screenshot", shot)
                return shot
            with ThreadPoolExecutor(2) as pool:
                shots = dict(zip(("1920x1080", "1024x768"),
                                 pool.map(run, ("1920x1080", "1024x768"))))
            for size, shot in shots.items():
                with self.subTest(size=size):
                    self.assertIn("note7.txt_tmp updated successfully", log_of(tmp, size))
                    im = Image.open(shot).convert("RGB")
                    w, h = im.size
                    px = im.load()

                    def white(x, y):
                        return min(px[x, y]) > 200

                    # The tip plate: its rim's top row on the middle column.
                    rim = [y for y in range(h // 2, h)
                           if abs(px[w // 2, y][0] - 240) < 12 and abs(px[w // 2, y][1] - 190) < 12
                           and px[w // 2, y][2] < 90]
                    self.assertTrue(rim, "no tip plate")
                    top = rim[0]
                    plate = h - top
                    # "Updating: N%" in the band above the plate, not under it:
                    # rows that are text, not the logo's thin white outlines.
                    above = [y for y in range(top - plate, top)
                             if sum(white(x, y) for x in range(w)) > 100]
                    self.assertGreater(len(above), 10, "no progress line above the plate")
                    # The tip's ink on the plate, inside its side margins.
                    ink = [x for y in range(top, h) for x in range(w) if white(x, y)]
                    self.assertTrue(ink, "no tip on the plate")
                    margin = int(0.3 * plate)
                    self.assertGreaterEqual(min(ink), margin - 2)
                    self.assertLessEqual(max(ink), w - margin + 2)


if __name__ == "__main__":
    unittest.main(verbosity=2)
