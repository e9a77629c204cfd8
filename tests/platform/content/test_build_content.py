#!/usr/bin/env python3
"""The content build: the tar-in-package with its file map, the expansion zip,
the loose files, determinism, and failures that must leave the last good
output alone."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.environ.get("HALVEX_SOURCE_DIR", os.path.normpath(os.path.join(HERE, "../../..")))
SCRIPT = os.path.join(SOURCE_DIR, "content", "build_content.py")

LONG_NAME = "data/" + "long-folder-name/" * 6 + "and-a-file-name-well-past-the-header.txt"
NAME_100 = "data/" + "n" * (100 - len("data/") - len(".txt")) + ".txt"
NAME_99 = "data/" + "m" * (99 - len("data/") - len(".txt")) + ".txt"

# name -> bytes; sizes around the 512-byte block matter for the offsets.
TAR_FILES = {
    "data/a.txt": b"abc",
    "data/b.bin": bytes(range(256)) * 2 + b"x" * 88,  # 600 bytes
    "data/block.bin": b"\x01" * 512,
    "data/empty.txt": b"",
    "data/\u00fcn\u00efcode.txt": "gr\u00fc\u00df".encode("utf-8"),
    LONG_NAME: b"long name body",
    NAME_100: b"exactly one hundred",
    NAME_99: b"ninety-nine",
}
OBB_FILES = {
    "art/x.png": b"\x89PNG not really" * 40,
    "art/deep/y.json": b'{"y": 1}',
}
LOOSE_FILES = {
    "desktop.json": b'{"app_version": "9.9.9"}',
    "keep/group.tar": b"loose archive bytes",
}
SKIPPED = {"notes.bak": b"skip me"}
COPIED = {"sys/Font.ttf": b"font bytes" * 100}  # copied in as fonts/Font.ttf

LAYOUT = {
    "copy": [{"from": "SYSDIR", "to": "fonts", "files": ["Font.ttf"]}],
    "rules": [
        {"match": ["desktop.json", "keep/*.tar"], "to": "loose"},
        {"match": "*.bak", "to": "skip"},
        {"match": ["data/**", "fonts/**"], "to": "tar"},
        {"match": "**", "to": "obb"},
    ],
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def tree_bytes(folder):
    """Relative path -> bytes of every file under folder."""
    out = {}
    for d, _, names in os.walk(folder):
        for n in names:
            full = os.path.join(d, n)
            with open(full, "rb") as f:
                out[os.path.relpath(full, folder)] = f.read()
    return out


def walk_like_reader(tar_bytes):
    """Indexes a tar as the game's archive reader does: the header's name
    field up to 99 bytes, a ././@LongLink record naming the next entry, octal
    size at byte 124, type '0' or NUL for files, two zero blocks end it."""
    index = {}
    pos, long_name, zero_seen = 0, None, False
    while pos + 512 <= len(tar_bytes):
        header = tar_bytes[pos:pos + 512]
        if header == b"\0" * 512:
            if zero_seen:
                break
            zero_seen = True
            pos += 512
            continue
        zero_seen = False
        size = int(header[124:136].split(b"\0")[0].strip() or b"0", 8)
        name = header[:99].split(b"\0")[0]
        kind = header[156:157]
        if name == b"././@LongLink":
            long_name = tar_bytes[pos + 512:pos + 512 + min(size, 511)].split(b"\0")[0]
        else:
            if kind in (b"0", b"\0"):
                index[(long_name or name).decode("utf-8")] = (pos + 512, size)
            long_name = None
        pos += 512 + (size + 511) // 512 * 512
    return index


class ContentBuildTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="halvex-content-")
        self.source = os.path.join(self.tmp, "content")
        self.write_layout(self.layout())
        for files in (TAR_FILES, OBB_FILES, LOOSE_FILES, SKIPPED):
            for name, data in files.items():
                write(os.path.join(self.source, "assets", name), data)
        write(os.path.join(self.source, "assets", "data", ".gitkeep"), b"")
        for name, data in COPIED.items():
            write(os.path.join(self.tmp, name), data)

    def layout(self):
        return json.loads(json.dumps(LAYOUT).replace("SYSDIR", os.path.join(self.tmp, "sys")))

    def write_layout(self, layout):
        write(os.path.join(self.source, "layout.json"), json.dumps(layout).encode())

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def build(self, out):
        return subprocess.run(
            [sys.executable, SCRIPT, "--source", self.source, "--out", out],
            capture_output=True, text=True)

    def build_ok(self, name="out"):
        out = os.path.join(self.tmp, name)
        r = self.build(out)
        self.assertEqual(r.returncode, 0, r.stderr)
        return out

    def expected_tar(self):
        files = dict(TAR_FILES)
        files["fonts/Font.ttf"] = COPIED["sys/Font.ttf"]
        return files

    def test_file_map_points_at_each_file_inside_the_tar(self):
        out = self.build_ok()
        with open(os.path.join(out, "assets", "assets.tar"), "rb") as f:
            tar = f.read()
        with open(os.path.join(out, "assets", "fileset.map"), encoding="utf-8") as f:
            lines = f.read().split("\n")
        self.assertEqual(lines[-1], "", "the map ends with a newline")
        lines = lines[:-1]
        expected = self.expected_tar()
        self.assertEqual(int(lines[0]), len(expected))
        mapped = {}
        for line in lines[1:]:
            name, offset, size = line.split("|")
            mapped[name] = (int(offset), int(size))
        self.assertEqual(set(mapped), set(expected))
        for name, (offset, size) in mapped.items():
            self.assertEqual(tar[offset:offset + size], expected[name], name)
            self.assertEqual(offset % 512, 0, name)
        self.assertGreater(len(LONG_NAME.encode()), 100)
        self.assertIn(LONG_NAME, mapped)
        # The reader's own walk must find the same entries, the 100-byte name included.
        self.assertEqual(walk_like_reader(tar), mapped)

    def test_gnu_tar_extracts_the_same_files(self):
        out = self.build_ok()
        dest = os.path.join(self.tmp, "x")
        os.makedirs(dest)
        subprocess.run(["tar", "-xf", os.path.join(out, "assets", "assets.tar"), "-C", dest],
                       check=True)
        got = {k.replace(os.sep, "/"): v for k, v in tree_bytes(dest).items()}
        self.assertEqual(got, self.expected_tar())

    def test_obb_loose_and_skipped_files(self):
        out = self.build_ok()
        with zipfile.ZipFile(os.path.join(out, "main.obb")) as z:
            self.assertIsNone(z.testzip())
            self.assertEqual(sorted(z.namelist()), sorted(OBB_FILES))
            for name, data in OBB_FILES.items():
                self.assertEqual(z.read(name), data, name)
        loose = tree_bytes(os.path.join(out, "assets"))
        for name, data in LOOSE_FILES.items():
            self.assertEqual(loose.pop(name), data, name)
        self.assertEqual(sorted(loose), ["assets.tar", "fileset.map"])
        self.assertTrue(os.path.isfile(os.path.join(out, "stamp")))

    def test_outputs_are_byte_identical_across_runs(self):
        first = tree_bytes(self.build_ok("one"))
        # Fresh times on the sources must not show in the outputs.
        for d, _, names in os.walk(self.source):
            for n in names:
                os.utime(os.path.join(d, n), (1_700_000_000, 1_700_000_000))
        second = tree_bytes(self.build_ok("two"))
        self.assertEqual(first.keys(), second.keys())
        for name in first:
            self.assertEqual(first[name], second[name], name)

    def test_a_rebuild_drops_files_that_left_the_source(self):
        out = self.build_ok()
        os.remove(os.path.join(self.source, "assets", "keep", "group.tar"))
        self.build_ok()
        self.assertFalse(os.path.exists(os.path.join(out, "assets", "keep", "group.tar")))
        self.assertEqual([n for n in os.listdir(out) if n.startswith(".")], [])

    def test_failures_keep_the_last_good_output(self):
        def bad_name():
            write(os.path.join(self.source, "assets", "data", "a|b.txt"), b"x")

        def unmatched():
            layout = self.layout()
            layout["rules"] = layout["rules"][:-1]
            self.write_layout(layout)

        def loose_map():
            write(os.path.join(self.source, "assets", "fileset.map"), b"x")
            layout = self.layout()
            layout["rules"].insert(0, {"match": "fileset.map", "to": "loose"})
            self.write_layout(layout)

        def missing_copy():
            os.remove(os.path.join(self.tmp, "sys", "Font.ttf"))

        def broken_layout():
            write(os.path.join(self.source, "layout.json"), b"{ not json")

        def name_too_long():
            write(os.path.join(self.source, "assets", "data", "z" * 250, "z" * 250, "f.txt"), b"x")

        cases = [
            (bad_name, "a|b.txt"),
            (unmatched, "no layout rule takes"),
            (loose_map, "fileset.map"),
            (missing_copy, "Font.ttf"),
            (broken_layout, "layout.json"),
            (name_too_long, "too long"),
        ]
        for spoil, message in cases:
            with self.subTest(spoil.__name__):
                self.tearDown()
                self.setUp()
                out = self.build_ok()
                before = tree_bytes(out)
                spoil()
                r = self.build(out)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(message, r.stderr)
                self.assertEqual(tree_bytes(out), before)

    def test_generated_and_renamed_files_join_the_content(self):
        write(os.path.join(self.source, "scripts", "gen.py"),
              b"import os, sys\n"
              b"out = sys.argv[sys.argv.index('--out') + 1]\n"
              b"if sys.argv[1] == 'fail':\n"
              b"    sys.exit('generator says no')\n"
              b"os.makedirs(os.path.join(out, 'sub'))\n"
              b"open(os.path.join(out, 'sub', 'made.txt'), 'w').write(sys.argv[1])\n")
        layout = self.layout()
        layout["copy"].append({"from": os.path.join(self.tmp, "sys"), "to": "",
                               "files": [{"file": "Font.ttf", "as": "renamed.ttf"}]})
        layout["generate"] = [{"script": "scripts/gen.py", "args": ["hello"], "to": "gen"}]
        self.write_layout(layout)
        out = self.build_ok()
        with zipfile.ZipFile(os.path.join(out, "main.obb")) as z:
            self.assertEqual(z.read("gen/sub/made.txt"), b"hello")
            self.assertEqual(z.read("renamed.ttf"), COPIED["sys/Font.ttf"])
        before = tree_bytes(out)
        layout["generate"][0]["args"] = ["fail"]
        self.write_layout(layout)
        r = self.build(out)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("generator says no", r.stderr)
        self.assertEqual(tree_bytes(out), before)
        layout["generate"][0]["args"] = ["again"]
        layout["generate"][0]["needs"] = [os.path.join(self.tmp, "absent.ttf")]
        self.write_layout(layout)
        r = self.build(out)
        self.assertIn("absent.ttf is missing", r.stderr)
        self.assertEqual(tree_bytes(out), before)


if __name__ == "__main__":
    unittest.main(verbosity=2)
