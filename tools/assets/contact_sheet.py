#!/usr/bin/python3
"""One picture of every animation frame and every interface picture under assets/res.

    /usr/bin/python3 tools/assets/contact_sheet.py out.png [--scale 2] [--only CHAR_1_1 ...] [--no-gui]

It opens with a small sample level of each land (its tile set, its background
picture when there is one, and first frames of the objects), so the pieces can
be judged together, then a thumbnail of every level's map, drawn from its
layout with the land's tiles and the machines at their starts. Animations come from the sprite-frame lists in res/avatar
(read back through their atlases, so packing faults show), one row per
animation; then the pictures found under res/Maps and res/GUI, shrunk to fit.
"""

import argparse
import glob
import os
import plistlib
import re
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import qtex  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "maps"))
import levels  # noqa: E402
from art.atlas import read_frame  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "assets", "res")
BG = (43, 45, 66, 255)
BG2 = (52, 55, 80, 255)
INK = (235, 238, 250, 255)
DIM = (150, 156, 190, 255)
WIDTH = 1960
TOOL = qtex.find_tool()


def font(size):
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def checker(w, h, step=8):
    img = Image.new("RGBA", (w, h), BG)
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, step * 2):
            d.rectangle((x, y, x + step - 1, y + step - 1), fill=BG2)
    return img


def natural_key(s):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", s)]


def animation_rows(only, scale):
    rows = []
    for plist in sorted(glob.glob(os.path.join(RES, "avatar", "*.plist")), key=natural_key):
        key = os.path.splitext(os.path.basename(plist))[0]
        if only and key not in only:
            continue
        with open(plist, "rb") as f:
            doc = plistlib.load(f)
        try:
            atlas = qtex.load(os.path.join(os.path.dirname(plist), doc["metadata"]["textureFileName"]), TOOL)
        except RuntimeError as e:
            print("left out:", e)
            continue
        by_anim = {}
        for name, info in doc["frames"].items():
            anim = int(name.split("/")[1])
            index = int(re.search(r"image(\d+)", name).group(1))
            by_anim.setdefault(anim, []).append((index, read_frame(atlas, info)))
        for anim in sorted(by_anim):
            frames = [img for _, img in sorted(by_anim[anim], key=lambda p: p[0])]
            if scale != 1:
                frames = [f.resize((f.width * scale, f.height * scale), Image.NEAREST) for f in frames]
            rows.append(("%s / %d  (%d frames)" % (key, anim, len(frames)), frames))
    return rows


# A sample level: cell codes as in the maps (0 = dug tunnel), and the
# sprites standing in it: (column, row, atlas key, frame name suffix).
SAMPLE = [
    "3333333333333333",
    "3111111511113113",
    "3100000000000113",
    "3116111910010013",
    "3110001140010011",
    "3112200001111443",
    "3333333333333333",
]
SAMPLE_SPRITES = [
    (2, 2, "CHAR_1_1", "0/image0000"), (6, 2, "ITEM_1_2", "0/image0002"), (9, 2, "CHAR_3_1", "0/image0005"),
    (12, 2, "ITEM_1_3", "0/image0000"), (4, 3, "ITEM_2_1", "0/image0000"), (8, 3, "ITEM_6_1", "0/image0001"),
    (13, 3, "CHAR_2_1", "0/image0000"), (3, 4, "ITEM_4_1", "0/image0000"), (5, 4, "CHAR_4_1", "0/image0000"),
    (8, 4, "ITEM_9_1", "0/image0004"), (11, 4, "ITEM_16_1", "0/image0000"), (14, 5, "CHAR_6_1", "0/image0000"),
    (6, 5, "CHAR_5_1", "0/image0003"), (7, 5, "ITEM_7_1", "0/image0003"), (8, 5, "ITEM_8_1", "0/image0000"),
    (2, 3, "ITEM_14_1", "0/image0000"), (10, 3, "ITEM_15_1", "0/image0000"), (12, 4, "ITEM_21_1", "1/image0002"),
    (3, 2, "EFFECT_1_%d", "3/image0003"), (9, 4, "ITEM_10_1", "0/image0000"), (10, 2, "ITEM_5_1", "0/image0001"),
]


def frame_by_name(key, suffix, cache={}):
    if key not in cache:
        with open(os.path.join(RES, "avatar", key + ".plist"), "rb") as f:
            doc = plistlib.load(f)
        try:
            cache[key] = (doc["frames"], qtex.load(os.path.join(RES, "avatar", doc["metadata"]["textureFileName"]), TOOL))
        except RuntimeError:
            cache[key] = ({}, None)
    frames, atlas = cache[key]
    name = "%s/%s.png" % (key, suffix)
    return read_frame(atlas, frames[name]) if name in frames else None


# The atlas of the player and of each enemy kind of a layout.
MACHINE_KEYS = {"Player": "CHAR_1_1", "Tracker": "CHAR_2_1", "Hammer": "CHAR_3_1", "Roller": "CHAR_4_1",
                "Shipper": "CHAR_5_1", "Tanker": "CHAR_6_1"}
THUMB_WIDTH = 372


def land_scene(land, codes, sprites):
    """A grid of cell codes over the land's backdrop, with (column, row, key, suffix) sprites on top."""
    tiles_path = os.path.join(RES, "Maps", "Land%d" % land, "tiles_land%d.png" % land)
    if not os.path.exists(tiles_path):
        return None
    tiles = Image.open(tiles_path).convert("RGBA")
    w, h = len(codes[0]) * 59, len(codes) * 59
    bg_path = os.path.join(RES, "Maps", "Land%d" % land, "bg_land.jpg")
    if os.path.exists(bg_path):
        bg = Image.open(bg_path).convert("RGBA")
        scene = Image.new("RGBA", (w, h))
        for y in range(0, h, bg.height):
            for x in range(0, w, bg.width):
                scene.paste(bg, (x, y))
    else:
        scene = Image.new("RGBA", (w, h), (34, 26, 30, 255))
    for r, line in enumerate(codes):
        for col, code in enumerate(line):
            if code > 0:
                k = code - 1
                tile = tiles.crop(((k % 8) * 59, (k // 8) * 59, (k % 8 + 1) * 59, (k // 8 + 1) * 59))
                scene.alpha_composite(tile, (col * 59, r * 59))
    for col, r, key, suffix in sprites:
        f = frame_by_name(key, suffix)
        if f is not None:
            scene.alpha_composite(f, (col * 59, r * 59))
    return scene


def sample_level(land):
    codes = [[{2: 11, 4: 12}.get(int(ch), int(ch)) for ch in line] for line in SAMPLE]
    sprites = [(col, r, key % land if "%d" in key else key, suffix) for col, r, key, suffix in SAMPLE_SPRITES]
    return land_scene(land, codes, sprites)


def level_thumbnails():
    """(label, picture) of every level layout, land by land, each shrunk to THUMB_WIDTH."""
    out = []
    for land, land_levels in sorted(levels.load_all(Path(ROOT, "tools", "assets", "maps", "levels")).items()):
        for level in land_levels:
            machines = [("Player", level.player)] + level.enemies
            sprites = [(col, r, MACHINE_KEYS[name], "0/image0000") for name, (col, r) in machines]
            scene = land_scene(land, level.codes, sprites)
            if scene is None:
                continue
            scene = scene.resize((THUMB_WIDTH, scene.height * THUMB_WIDTH // scene.width), Image.LANCZOS)
            out.append(("%d-%d %s" % (land, level.number, level.title), scene))
    return out


def picture_tiles(folder, max_w):
    out = []
    for path in sorted(glob.glob(os.path.join(RES, folder, "**", "*"), recursive=True), key=natural_key):
        if not path.lower().endswith((".png", ".jpg", ".jpeg")):
            continue
        img = Image.open(path).convert("RGBA")
        if img.width > max_w:
            img = img.resize((max_w, max(1, img.height * max_w // img.width)), Image.LANCZOS)
        out.append((os.path.relpath(path, RES), img))
    return out


def compose(scenes, thumbnails, rows, pictures, scale):
    label_font, small = font(15), font(11)
    gap = 4
    cell = 59 * scale + gap
    per_line = max(1, (WIDTH - 40) // cell)
    y = 20
    placements = []
    x = 20
    for land, scene in scenes:
        if x + scene.width > WIDTH - 20:
            x = 20
            y += scene.height + 30
        placements.append(("label", "Land %d" % land, x, y))
        placements.append(("img", scene, x, y + 20))
        x += scene.width + 20
    if scenes:
        y += scenes[-1][1].height + 40
    x, line_h = 20, 0
    for label, thumb in thumbnails:
        if x + thumb.width > WIDTH - 20:
            x = 20
            y += line_h + 24
            line_h = 0
        placements.append(("small", label, x, y))
        placements.append(("img", thumb, x, y + 14))
        line_h = max(line_h, thumb.height + 14)
        x += thumb.width + 12
    if thumbnails:
        y += line_h + 40
    for label, frames in rows:
        placements.append(("label", label, 20, y))
        y += 20
        for k, f in enumerate(frames):
            placements.append(("img", f, 20 + (k % per_line) * cell, y + (k // per_line) * cell))
        y += ((len(frames) + per_line - 1) // per_line) * cell + 8
    x = 20
    line_h = 0
    if pictures:
        y += 16
        placements.append(("title", "Pictures under res/Maps and res/GUI", 20, y))
        y += 28
    for name, img in pictures:
        w = max(img.width, int(small.getlength(name)) + 6)
        if x + w > WIDTH - 20:
            x = 20
            y += line_h + 22
            line_h = 0
        placements.append(("small", name, x, y))
        placements.append(("img", img, x, y + 14))
        line_h = max(line_h, img.height + 14)
        x += w + 16
    height = y + line_h + 40
    sheet = checker(WIDTH, height)
    d = ImageDraw.Draw(sheet)
    for kind, what, px, py in placements:
        if kind == "img":
            sheet.alpha_composite(what, (px, py))
        elif kind == "label":
            d.text((px, py), what, fill=INK, font=label_font)
        elif kind == "title":
            d.text((px, py), what, fill=INK, font=font(22))
        else:
            d.text((px, py), what, fill=DIM, font=small)
    return sheet


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out")
    ap.add_argument("--scale", type=int, default=1)
    ap.add_argument("--only", nargs="*", help="atlas keys to show (CHAR_1_1 ...)")
    ap.add_argument("--no-gui", action="store_true", help="leave out the pictures under res/GUI and res/Maps")
    a = ap.parse_args()
    rows = animation_rows(set(a.only or []), a.scale)
    scenes = [] if a.only else [(land, s) for land in range(1, 6) for s in [sample_level(land)] if s is not None]
    thumbnails = [] if a.only else level_thumbnails()
    pictures = [] if a.no_gui else picture_tiles("Maps", 480) + picture_tiles("GUI", 300)
    compose(scenes, thumbnails, rows, pictures, a.scale).convert("RGB").save(a.out)
    print("wrote %s (%d levels, %d animations, %d pictures)" % (a.out, len(thumbnails), len(rows), len(pictures)))


if __name__ == "__main__":
    main()
