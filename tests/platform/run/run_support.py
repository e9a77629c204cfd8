"""What the headless run tests share: the game started as `scripts/run
--headless` starts it, and one input file played twice at once on fresh
app-data folders, its screenshots compared."""
import contextlib
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

LEVEL_INPUTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "match3",
                            "level")


def game_command(app_data, *args):
    """The activity's command line, as scripts/run gives it, for a headless run."""
    content = os.environ["HALVEX_CONTENT"]
    return [
        os.environ["HALVEX_JAVA"],
        "-Djava.library.path=" + os.environ["HALVEX_LIB_DIR"],
        "-cp", os.environ["HALVEX_JAR"],
        "com.halvex.lib.HalvexActivity",
        "--assets", os.path.join(content, "assets"),
        "--obb", os.path.join(content, "main.obb"),
        "--app-data", app_data,
        "--headless",
    ] + list(args)


def game(tmp, *args):
    cmd = game_command(os.path.join(tmp, "data"), *args)
    # The longest runs (3000 frames, two at once) take over two minutes on a
    # loaded machine; the limit only guards against a hang.
    return subprocess.run(cmd, capture_output=True, text=True, timeout=600)


def play(tmp, level, input_name, shots, frames=None):
    """One run of tests/match3/level/<input_name> on a first launch into the
    level with seed 7, a screenshot <name>.png in tmp at each frame of shots."""
    frames = frames or max(shots.values())
    args = ["--frames", str(frames), "--seed", "7", "--level", str(level),
            "--input", os.path.join(LEVEL_INPUTS, input_name)]
    for name, frame in shots.items():
        args += ["--screenshot-at", "%d=%s" % (frame, os.path.join(tmp, name + ".png"))]
    return game(tmp, *args)


@contextlib.contextmanager
def played_twice(level, input_name, shots, frames=None):
    """Two runs of play() at once; yields their results and their folders."""
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        with ThreadPoolExecutor(2) as pool:
            runs = list(pool.map(lambda tmp: play(tmp, level, input_name, shots, frames), (a, b)))
        yield runs, (a, b)


def shot(folder, name):
    with open(os.path.join(folder, name + ".png"), "rb") as f:
        return f.read()


def differing_shots(folders, shots):
    """The names of the screenshots the two runs' folders do not share."""
    a, b = folders
    return [name for name in shots if shot(a, name) != shot(b, name)]


def in_order(log, marks):
    """The marks found in the log, each after the one before it."""
    found, at = [], 0
    for mark in marks:
        i = log.find(mark, at)
        if i < 0:
            break
        found.append(mark)
        at = i + len(mark)
    return found


def check_alike(test, runs, folders, marks, shots):
    """Both runs ended well, each logged the marks in order, and their
    screenshots are the same."""
    for r in runs:
        test.assertEqual(r.returncode, 0, r.stderr[-4000:])
        test.assertEqual(in_order(r.stderr, marks), marks, r.stderr[-4000:])
    test.assertEqual(differing_shots(folders, shots), [])
