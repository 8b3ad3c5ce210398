#!/usr/bin/python3
"""Draws the animation atlases (res/avatar) and the land tile sets (res/Maps/LandN).

    /usr/bin/python3 tools/assets/gen_art.py [--out assets/res] [--only KEY ...] [--texcrypt PATH]

Everything is drawn from code; the output depends on nothing but this folder
(fixed seeds, no time stamps), so running it twice gives identical files.
A few atlases are written as enciphered textures with the engine's texcrypt
program, which carries the build's texture key.
"""

import argparse
import os
import sys
from multiprocessing import Pool

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import qtex, terrain  # noqa: E402
from art.atlas import pack  # noqa: E402
from art.canvas import Canvas, downsample, transform_hires  # noqa: E402
from art.catalog import ENTRIES  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

TILE = 59
TILE_COLUMNS = 8
TILE_CODES = 40

# cell code -> (catalog key, animation) whose first frame is the code's map icon
TILE_ICONS = {
    5: ("DIAMOND1_KEY", 0), 6: ("STONE_KEY", 0), 7: ("BOMB_TIME_KEY", 0), 8: ("BOMB_SPIKE_KEY", 0),
    9: ("BOMB_DROP_KEY", 0), 13: ("BOX_GOLD_KEY", 0), 14: ("FUEL_KEY", 0), 15: ("BOX_BOMB_DROP_KEY", 0),
    16: ("BOX_BOMB_FIRE_KEY", 0), 17: ("BOX_BOMB_TIME_KEY", 0), 18: ("BOX_BOMB_SPIKE_KEY", 0),
    19: ("HP_UP_KEY", 0), 22: ("SNOW_FLAKE_KEY", 0), 23: ("GOLD_KEY", 0), 31: ("NEXT_STAGE_DOOR_KEY", 0),
}


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, format="PNG", optimize=False, compress_level=9)


def entry_by_name(name):
    return next(e for e in ENTRIES if e.name == name)


def render(entry, anim, frame, frames, facing=0):
    c = Canvas()
    entry.draw(c, anim, frame, frames)
    img = c.img
    if facing == 1:
        img = img.transpose(Image.ROTATE_90)   # facing up: the right-facing art turned a quarter left
    return downsample(img)


def frames_of(entry):
    out = []
    for anim in sorted(entry.anims):
        n = entry.anims[anim]
        for facing in range(entry.facings):
            for i in range(n):
                name = "%s/%d/image%04d.png" % (entry.key, anim, facing * n + i)
                out.append((name, render(entry, anim, i, n, facing)))
    return out


def build_entry(args):
    index, out_dir, tool = args
    entry = ENTRIES[index]
    atlas, plist = pack(frames_of(entry), entry.texture_name, rotated=entry.rotated)
    folder = os.path.join(out_dir, "avatar")
    os.makedirs(folder, exist_ok=True)
    for stale in (entry.key + ".png", entry.key + qtex.SUFFIX):
        if stale != entry.texture_name and os.path.exists(os.path.join(folder, stale)):
            os.remove(os.path.join(folder, stale))
    if entry.enciphered:
        qtex.encipher(tool, atlas, os.path.join(folder, entry.texture_name))
    else:
        save_png(atlas, os.path.join(folder, entry.texture_name))
    with open(os.path.join(folder, entry.key + ".plist"), "wb") as f:
        f.write(plist)
    return entry.key


def marker(code):
    """A faint numbered square for codes the map layer never shows."""
    img = Image.new("RGBA", (TILE, TILE), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for k in range(0, TILE - 4, 6):
        for a, b in (((2 + k, 2), (5 + k, 2)), ((2 + k, TILE - 3), (5 + k, TILE - 3)),
                     ((2, 2 + k), (2, 5 + k)), ((TILE - 3, 2 + k), (TILE - 3, 5 + k))):
            d.line([a, b], fill=(255, 255, 255, 70))
    font = ImageFont.load_default()
    text = str(code)
    l, t, r, b = d.textbbox((0, 0), text, font=font)
    d.text(((TILE - (r - l)) / 2 - l, (TILE - (b - t)) / 2 - t), text, fill=(255, 255, 255, 110), font=font)
    return img


def icon(code):
    name, anim = TILE_ICONS[code]
    e = entry_by_name(name)
    c = Canvas()
    e.draw(c, anim, 0, e.anims[anim])
    return downsample(transform_hires(c.img, 0, 0.92))


def build_tiles(args):
    land, out_dir = args
    terrain_tiles = terrain.make_tile_images(land)
    sheet = Image.new("RGBA", (TILE_COLUMNS * TILE, (TILE_CODES // TILE_COLUMNS) * TILE), (0, 0, 0, 0))
    for code in range(1, TILE_CODES + 1):
        if code in terrain_tiles:
            img = terrain_tiles[code]
        elif code in TILE_ICONS:
            img = icon(code)
        else:
            img = marker(code)
        k = code - 1
        sheet.paste(img, ((k % TILE_COLUMNS) * TILE, (k // TILE_COLUMNS) * TILE))
    save_png(sheet, os.path.join(out_dir, "Maps", "Land%d" % land, "tiles_land%d.png" % land))
    return "tiles_land%d" % land


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "res"))
    ap.add_argument("--only", nargs="*", help="file keys (CHAR_1_1, tiles) to draw; all when left out")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--texcrypt", help="the engine's texcrypt program (default: $QUARVO_TEXCRYPT or build/texcrypt)")
    a = ap.parse_args()
    only = set(a.only or [])
    tool = qtex.find_tool(a.texcrypt)
    jobs = [(k, a.out, tool) for k, e in enumerate(ENTRIES) if not only or e.key in only]
    if tool is None and any(ENTRIES[k].enciphered for k, _, _ in jobs):
        sys.exit("gen_art: the enciphered atlases need texcrypt: build it (cmake --build build --target texcrypt) "
                 "or pass --texcrypt PATH")
    lands = [(land, a.out) for land in range(1, 6)] if not only or "tiles" in only else []
    with Pool(max(1, a.jobs)) as pool:
        for name in pool.imap(build_entry, jobs):
            print("wrote", name)
        for name in pool.imap(build_tiles, lands):
            print("wrote", name)


if __name__ == "__main__":
    main()
