"""What the headless run tests share: the game started as `scripts/run
--headless` starts it, and one input file played twice at once on fresh
app-data folders, its screenshots compared."""
import contextlib
import json
import os
import subprocess
import tempfile
import zipfile
from concurrent.futures import ThreadPoolExecutor

LEVEL_INPUTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "match3",
                            "level")
# Where the game keeps its files inside the app-data folder.
GAME_FOLDER = os.path.join("Halvex", "CastleGems")
PROFILE_KEY = 0x5A


def profile_path(app_data, name="player.prf"):
    return os.path.join(app_data, GAME_FOLDER, name)


def read_profile(path):
    """The profile document of a save file, in either of its forms: the
    marker 0xFF then every byte XORed with the key, or plain JSON."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:1] == b"\xff":
        data = bytes(b ^ PROFILE_KEY for b in data[1:])
    return json.loads(data.decode("utf-8"))


def write_profile(app_data, document):
    """A save file of a returning player, in the plain form."""
    path = profile_path(app_data)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=3)


def start_profile():
    """The profile document a new player starts from, as the content has it."""
    with zipfile.ZipFile(os.path.join(os.environ["HALVEX_CONTENT"], "main.obb")) as obb:
        return json.loads(obb.read("properties/startProfile.prf").decode("utf-8"))


def returning_player(level=1, stars=3, score=3000):
    """A profile whose first level is won: the game starts at the menu. The
    stars must be what the score earns on that level (level 1: 1000, 2000,
    3000), or the load's balance check rewrites the result."""
    document = start_profile()
    progress = document["Progress"][1]
    progress["Progress"] = {"l%d" % level: [level, stars, score, True]}
    progress["FirstLaunchMatch3"] = False
    return document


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
    return game(tmp, *(args + shot_args(tmp, shots)))


def map_player(won):
    """A profile whose levels 1 to `won` are won with one star each: the
    menu's Play leads to the map."""
    document = start_profile()
    progress = document["Progress"][1]
    progress["Progress"] = {"l%d" % l: [l, 1, 1000, True] for l in range(1, won + 1)}
    progress["FirstLaunchMatch3"] = False
    return document


def shot_args(tmp, shots):
    """The command line's screenshots: <name>.png in tmp at each frame of shots."""
    args = []
    for name, frame in shots.items():
        args += ["--screenshot-at", "%d=%s" % (frame, os.path.join(tmp, name + ".png"))]
    return args


def pictures(folder, shots):
    """The screenshots of shots in folder, as RGB images by name."""
    from PIL import Image
    return {name: Image.open(os.path.join(folder, name + ".png")).convert("RGB") for name in shots}


def on_the_map(tmp, won, coins, input_path, shots, frames, seed=7):
    """One run with the seed of map_player(won) holding `coins`. A
    screenshot <name>.png in tmp at each frame of shots."""
    document = map_player(won)
    document["Device"][1]["Coins"] = coins
    write_profile(os.path.join(tmp, "data"), document)
    args = ["--frames", str(frames), "--seed", str(seed), "--input", input_path]
    return game(tmp, *(args + shot_args(tmp, shots)))


@contextlib.contextmanager
def ran_twice(run):
    """Two runs of run(tmp) at once, each in a folder of its own; yields
    their results and their folders."""
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        with ThreadPoolExecutor(2) as pool:
            runs = list(pool.map(run, (a, b)))
        yield runs, (a, b)


@contextlib.contextmanager
def played_twice(level, input_name, shots, frames=None):
    """Two runs of play() at once; yields their results and their folders."""
    with ran_twice(lambda tmp: play(tmp, level, input_name, shots, frames)) as result:
        yield result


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
