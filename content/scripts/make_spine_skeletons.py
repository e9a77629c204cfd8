#!/usr/bin/env python3
"""Makes the game's skeletal animations: for each one a skeleton in the Spine
JSON format, its text atlas and the atlas page (PNG), drawn here with Pillow.

    make_spine_skeletons.py --out DIR

writes DIR/match3/bots/bot1.{json,atlas,png} (a bot: "apperance", "idle",
"idle1", "walk", "jump", "move"; skins "default", "red" and "bot_<colour>"
for blue, green, purple, yellow, pink and red),
DIR/match3/bots/teleport.{json,atlas,png} (the flash of a bot passing a
teleport: "animation", 0.5 s) and
DIR/commons/buttons/btn_shop.{json,atlas,png} (a button: "animation") and
DIR/map/spine/gold.{json,atlas,png} (the glint on a bank's coin pile:
"animation", 0.6 s, invisible before and after).
The same inputs give the same bytes.
"""

import argparse
import json
import os

from PIL import Image, ImageDraw

PAGE = 256


class Page:
    """Packs pictures left to right in rows; remembers each region."""

    def __init__(self, name):
        self.name = name
        self.image = Image.new("RGBA", (PAGE, PAGE), (0, 0, 0, 0))
        self.regions = []
        self.x = self.y = self.row = 2

    def add(self, name, w, h, paint):
        if self.x + w + 2 > PAGE:
            self.x, self.y, self.row = 2, self.y + self.row + 2, 2
        if self.y + h + 2 > PAGE:
            raise SystemExit(f"{self.name}: page full at {name}")
        cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        paint(ImageDraw.Draw(cell), w, h)
        self.image.paste(cell, (self.x, self.y))
        self.regions.append((name, self.x, self.y, w, h))
        self.x += w + 2
        self.row = max(self.row, h)

    def atlas(self):
        lines = ["", self.name, f"size: {PAGE},{PAGE}", "format: RGBA8888",
                 "filter: Linear,Linear", "repeat: none"]
        for name, x, y, w, h in self.regions:
            lines += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}",
                      f"  orig: {w}, {h}", "  offset: 0, 0", "  index: -1"]
        return "\n".join(lines) + "\n"


def ellipse(fill, outline=(30, 30, 40, 255)):
    return lambda d, w, h: d.ellipse((1, 1, w - 2, h - 2), fill=fill, outline=outline, width=2)


def rounded(fill, outline=(30, 30, 40, 255)):
    return lambda d, w, h: d.rounded_rectangle((1, 1, w - 2, h - 2), radius=min(w, h) // 4,
                                               fill=fill, outline=outline, width=2)


def write(out, folder, name, page, skeleton):
    """name.json and name.atlas, and the page under the atlas's page name."""
    target = os.path.join(out, folder)
    os.makedirs(target, exist_ok=True)
    page.image.save(os.path.join(target, page.name), optimize=False)
    with open(os.path.join(target, name + ".atlas"), "w", encoding="utf-8", newline="\n") as f:
        f.write(page.atlas())
    with open(os.path.join(target, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(skeleton, f, indent=1)
        f.write("\n")


EASE = [0.25, 0, 0.75, 1]


def keys(field, pairs, curve=EASE):
    """Keyframes [{time, field: value}] with an easing curve on all but the last."""
    out = []
    for i, (t, v) in enumerate(pairs):
        k = {"time": t}
        if isinstance(field, tuple):
            k.update(dict(zip(field, v)))
        else:
            k[field] = v
        if i + 1 < len(pairs) and curve is not None:
            k["curve"] = curve
        out.append(k)
    return out


BOT_COLOURS = {"blue": (60, 110, 240, 255), "green": (60, 200, 80, 255),
               "purple": (150, 70, 210, 255), "yellow": (240, 210, 40, 255),
               "pink": (240, 110, 190, 255), "red": (230, 60, 50, 255)}


def bot():
    page = Page("bot1.png")
    page.add("body", 64, 64, ellipse((90, 170, 240, 255)))
    page.add("body-red", 64, 64, ellipse((230, 80, 70, 255)))
    for c, fill in BOT_COLOURS.items():
        page.add(f"body-{c}", 64, 64, ellipse(fill))
    page.add("head", 48, 48, ellipse((240, 240, 250, 255)))
    page.add("eye", 12, 12, ellipse((20, 20, 30, 255), None))
    page.add("leg", 16, 32, rounded((70, 120, 200, 255)))
    page.add("antenna", 16, 32, rounded((250, 200, 60, 255)))
    skeleton = {
        "skeleton": {"width": 96, "height": 150},
        "bones": [
            {"name": "root"},
            {"name": "hip", "parent": "root", "y": 32},
            {"name": "body", "parent": "hip", "y": 28, "length": 40},
            {"name": "head", "parent": "body", "y": 48, "length": 30},
            {"name": "leg_l", "parent": "hip", "x": -14, "rotation": -90, "length": 30},
            {"name": "leg_r", "parent": "hip", "x": 14, "rotation": -90, "length": 30},
        ],
        "slots": [
            {"name": "leg_l", "bone": "leg_l", "attachment": "leg"},
            {"name": "leg_r", "bone": "leg_r", "attachment": "leg"},
            {"name": "body", "bone": "body", "attachment": "body"},
            {"name": "antenna", "bone": "head", "attachment": "antenna"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "eye_l", "bone": "head", "attachment": "eye"},
            {"name": "eye_r", "bone": "head", "attachment": "eye"},
            {"name": "hitbox", "bone": "body", "attachment": "hitbox"},
        ],
        "skins": {
            "default": {
                "leg_l": {"leg": {"x": 14, "rotation": 90, "width": 16, "height": 32}},
                "leg_r": {"leg": {"x": 14, "rotation": 90, "width": 16, "height": 32}},
                "body": {"body": {"width": 64, "height": 64}},
                # A bending stalk: a quad mesh over the antenna picture.
                "antenna": {"antenna": {"type": "mesh", "hull": 4,
                                        "uvs": [0, 1, 1, 1, 1, 0, 0, 0],
                                        "triangles": [0, 1, 2, 2, 3, 0],
                                        "vertices": [-8, 18, 8, 18, 8, 50, -8, 50],
                                        "width": 16, "height": 32}},
                "head": {"head": {"width": 48, "height": 48}},
                "eye_l": {"eye": {"x": -9, "y": 4, "width": 12, "height": 12}},
                "eye_r": {"eye": {"x": 9, "y": 4, "width": 12, "height": 12}},
                "hitbox": {"hitbox": {"type": "boundingbox",
                                      "vertices": [-32, -60, 32, -60, 32, 80, -32, 80]}},
            },
            "red": {"body": {"body": {"path": "body-red", "width": 64, "height": 64}}},
            # A freed good bot wears the skin of the piece it rode.
            **{f"bot_{c}": {"body": {"body": {"path": f"body-{c}", "width": 64, "height": 64}}}
               for c in BOT_COLOURS},
        },
        "animations": {
            "apperance": {
                "bones": {"hip": {"scale": keys(("x", "y"), [(0, (0.1, 0.1)), (0.4, (1.15, 1.15)),
                                                            (0.6, (1, 1))])}},
                "slots": {s: {"color": keys("color", [(0, "ffffff00"), (0.3, "ffffffff")])}
                          for s in ("body", "head", "leg_l", "leg_r", "eye_l", "eye_r", "antenna")},
            },
            "idle": {
                "bones": {"body": {"translate": keys(("x", "y"), [(0, (0, 0)), (0.6, (0, 3)),
                                                                 (1.2, (0, 0))])},
                          "head": {"rotate": keys("angle", [(0, 0), (0.6, 3), (1.2, 0)])}},
            },
            "idle1": {
                "bones": {"head": {"rotate": keys("angle", [(0, 0), (0.4, 12), (1.2, -12),
                                                           (1.6, 0)])}},
                "slots": {s: {"attachment": [{"time": 0, "name": "eye"}, {"time": 0.7, "name": None},
                                             {"time": 0.8, "name": "eye"}]}
                          for s in ("eye_l", "eye_r")},
            },
            # Off the board: a jump, then a run.
            "jump": {"bones": {"hip": {"translate": keys(("x", "y"), [(0, (0, 0)), (0.5, (0, 30)),
                                                                     (1, (0, 0))])}}},
            "move": {
                "bones": {
                    "leg_l": {"rotate": keys("angle", [(0, 25), (0.25, -25), (0.5, 25)], None)},
                    "leg_r": {"rotate": keys("angle", [(0, -25), (0.25, 25), (0.5, -25)], None)},
                },
            },
            "walk": {
                "bones": {
                    "leg_l": {"rotate": keys("angle", [(0, 20), (0.4, -20), (0.8, 20)], None)},
                    "leg_r": {"rotate": keys("angle", [(0, -20), (0.4, 20), (0.8, -20)], None)},
                    "hip": {"translate": keys(("x", "y"), [(0, (0, 0)), (0.2, (0, 4)), (0.4, (0, 0)),
                                                           (0.6, (0, 4)), (0.8, (0, 0))])},
                },
            },
        },
    }
    return page, skeleton


def button():
    page = Page("btn_shop.png")
    page.add("button", 128, 64, rounded((80, 190, 90, 255)))
    page.add("shine", 32, 32, ellipse((255, 255, 255, 200), None))
    skeleton = {
        "skeleton": {"width": 128, "height": 64},
        "bones": [{"name": "root"}, {"name": "button", "parent": "root"},
                  {"name": "shine", "parent": "button", "x": 40, "y": 14}],
        "slots": [{"name": "button", "bone": "button", "attachment": "button"},
                  {"name": "shine", "bone": "shine", "attachment": "shine",
                   "color": "ffffff00"}],
        "skins": {"default": {"button": {"button": {"width": 128, "height": 64}},
                              "shine": {"shine": {"width": 32, "height": 32}}}},
        "animations": {
            "animation": {
                "bones": {"button": {"scale": keys(("x", "y"), [(0, (1, 1)), (0.5, (1.08, 1.08)),
                                                               (1, (1, 1))])},
                          "shine": {"translate": keys(("x", "y"), [(0, (-80, 0)), (1, (0, 0))],
                                                      None)}},
                "slots": {"shine": {"color": keys("color", [(0, "ffffff00"), (0.5, "ffffffff"),
                                                            (1, "ffffff00")])}},
            },
        },
    }
    return page, skeleton


def teleport():
    page = Page("teleport.png")
    page.add("ring", 64, 64, lambda d, w, h: d.ellipse((3, 3, w - 4, h - 4), outline=(140, 220, 255, 255),
                                                      width=5))
    page.add("glow", 48, 48, ellipse((200, 240, 255, 170), None))
    skeleton = {
        "skeleton": {"width": 64, "height": 64},
        "bones": [{"name": "root"}, {"name": "ring", "parent": "root"},
                  {"name": "glow", "parent": "root"}],
        "slots": [{"name": "glow", "bone": "glow", "attachment": "glow"},
                  {"name": "ring", "bone": "ring", "attachment": "ring"}],
        "skins": {"default": {"ring": {"ring": {"width": 64, "height": 64}},
                              "glow": {"glow": {"width": 48, "height": 48}}}},
        "animations": {
            # The ring opens and turns while both fade: the flash shows once.
            "animation": {
                "bones": {"ring": {"scale": keys(("x", "y"), [(0, (0.2, 0.2)), (0.5, (1.2, 1.2))]),
                                   "rotate": keys("angle", [(0, 0), (0.5, 180)], None)},
                          "glow": {"scale": keys(("x", "y"), [(0, (0.5, 0.5)), (0.25, (1.1, 1.1)),
                                                             (0.5, (0.6, 0.6))])}},
                "slots": {"ring": {"color": keys("color", [(0, "ffffffff"), (0.5, "ffffff00")])},
                          "glow": {"color": keys("color", [(0, "ffffff00"), (0.2, "ffffffff"),
                                                           (0.5, "ffffff00")])}},
            },
        },
    }
    return page, skeleton


def gold():
    page = Page("gold.png")

    def star(d, w, h):
        c = w // 2
        d.polygon([(c, 0), (c + 5, c - 5), (w - 1, c), (c + 5, c + 5), (c, h - 1), (c - 5, c + 5),
                   (0, c), (c - 5, c - 5)], fill=(255, 250, 210, 255))
    page.add("glint", 40, 40, star)
    skeleton = {
        "skeleton": {"width": 40, "height": 40},
        "bones": [{"name": "root"}, {"name": "glint", "parent": "root"}],
        "slots": [{"name": "glint", "bone": "glint", "attachment": "glint", "color": "ffffff00"}],
        "skins": {"default": {"glint": {"glint": {"width": 40, "height": 40}}}},
        "animations": {
            # The glint swells and turns while it flashes once.
            "animation": {
                "bones": {"glint": {"scale": keys(("x", "y"), [(0, (0.2, 0.2)), (0.3, (1.0, 1.0)),
                                                              (0.6, (0.2, 0.2))]),
                                    "rotate": keys("angle", [(0, 0), (0.6, 90)], None)}},
                "slots": {"glint": {"color": keys("color", [(0, "ffffff00"), (0.3, "ffffffff"),
                                                            (0.6, "ffffff00")])}},
            },
        },
    }
    return page, skeleton


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    write(args.out, "match3/bots", "bot1", *bot())
    write(args.out, "match3/bots", "teleport", *teleport())
    write(args.out, "commons/buttons", "btn_shop", *button())
    write(args.out, "map/spine", "gold", *gold())


if __name__ == "__main__":
    main()
