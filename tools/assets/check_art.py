#!/usr/bin/python3
"""Checks the committed animation lists and tile sets against what the game loads.

    /usr/bin/python3 tools/assets/check_art.py [--res assets/res] [--fresh] [--table] [--texcrypt PATH]

Fails (exit 1) with one line per fault: a missing or extra frame, a frame outside
its atlas or overlapping another, an empty frame, an atlas whose size differs from
its list, a missing animation the game plays, a tile set of the wrong size or with
a see-through ground tile. --fresh also draws everything again into a scratch
folder and compares: the committed files must be what the generator makes now.
--table prints the key / file / animation table.
"""

import argparse
import os
import plistlib
import re
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import qtex  # noqa: E402
from art.atlas import parse_rect, read_frame  # noqa: E402
from art.catalog import ENTRIES  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The game's load list, in its order, with the animation numbers it plays
# (the last one of a list is the vanishing animation where there is one).
LOAD_LIST = [
    ("CHAR_1_1", (0, 1)), ("CHAR_3_1", (0,)), ("CHAR_5_1", (0,)), ("CHAR_6_1", (0,)), ("CHAR_2_1", (0,)),
    ("CHAR_4_1", (0,)), ("ITEM_6_1", (0,)), ("ITEM_5_1", (0,)), ("ITEM_8_1", (0,)), ("ITEM_7_1", (0,)),
    ("ITEM_9_1", (0,)), ("ITEM_17_1", (0,)), ("ITEM_19_1", (0,)), ("ITEM_18_1", (0,)),
    ("ITEM_1_1", (0, 1)), ("ITEM_1_2", (0, 1)), ("ITEM_1_3", (0, 1)), ("ITEM_2_1", (0,)), ("ITEM_4_1", (0, 1)),
    ("ITEM_10_1", (0, 1)), ("ITEM_11_1", (0, 1)), ("ITEM_13_1", (0, 1)), ("ITEM_12_1", (0, 1)),
    ("ITEM_3_1", (0,)), ("ITEM_16_1", (0,)), ("ITEM_15_1", (0, 1)), ("ITEM_21_1", (0, 1)), ("ITEM_14_1", (0,)),
] + [("EFFECT_1_%d" % land, (0, 1, 2, 3)) for land in range(1, 6)]

FRAME_NAME = re.compile(r"^([A-Z]+)_(\d+)_(\d+)/(\d+)/image(\d{4})\.png$")
TERRAIN_CODES = (1, 3, 11, 12)
TILE = 59


def check_list(res, entry, tool, faults):
    path = os.path.join(res, "avatar", entry.key + ".plist")
    if not os.path.exists(path):
        faults.append("%s: missing" % path)
        return None
    with open(path, "rb") as f:
        doc = plistlib.load(f)
    meta = doc.get("metadata", {})
    if meta.get("format") != 2:
        faults.append("%s: metadata format is %r, not 2" % (path, meta.get("format")))
    if meta.get("textureFileName") != entry.texture_name:
        faults.append("%s: texture %r, expected %r" % (path, meta.get("textureFileName"), entry.texture_name))
    tex = os.path.join(os.path.dirname(path), meta.get("textureFileName", ""))
    if not os.path.isfile(tex):
        faults.append("%s: texture %r not found" % (path, meta.get("textureFileName")))
        return None
    try:
        atlas = qtex.load(tex, tool)
    except RuntimeError as e:
        faults.append(str(e))
        return None
    if meta.get("size") != "{%d,%d}" % atlas.size:
        faults.append("%s: size %s but the atlas is %dx%d" % (path, meta.get("size"), *atlas.size))
    frames = doc.get("frames", {})
    counts = {}
    rects = []
    for name, info in frames.items():
        m = FRAME_NAME.match(name)
        if not m or m.group(1, 2, 3) != (entry.type_name, str(entry.object_id), str(entry.variant)):
            faults.append("%s: unexpected frame name %s" % (path, name))
            continue
        anim, index = int(m.group(4)), int(m.group(5))
        counts.setdefault(anim, set()).add(index)
        x, y, w, h = parse_rect(info["frame"])
        fw, fh = (h, w) if info["rotated"] else (w, h)
        if x < 0 or y < 0 or x + fw > atlas.width or y + fh > atlas.height:
            faults.append("%s: %s lies outside the atlas" % (path, name))
            continue
        if w > TILE or h > TILE:
            faults.append("%s: %s is %dx%d, larger than a cell" % (path, name, w, h))
        for other, r in rects:
            if x < r[0] + r[2] and r[0] < x + fw and y < r[1] + r[3] and r[1] < y + fh:
                faults.append("%s: %s overlaps %s" % (path, name, other))
        rects.append((name, (x, y, fw, fh)))
        if read_frame(atlas, info).getchannel("A").getbbox() is None:
            faults.append("%s: %s is empty" % (path, name))
    for anim, n in entry.anims.items():
        want = set(range(n * entry.facings))
        if counts.get(anim) != want:
            faults.append("%s: animation %d has frames %s, expected 0..%d" %
                          (path, anim, sorted(counts.get(anim, ())), len(want) - 1))
    for anim in counts:
        if anim not in entry.anims:
            faults.append("%s: animation %d is not in the catalogue" % (path, anim))
    return counts


def check_tiles(res, land, faults):
    path = os.path.join(res, "Maps", "Land%d" % land, "tiles_land%d.png" % land)
    if not os.path.exists(path):
        faults.append("%s: missing" % path)
        return
    sheet = Image.open(path).convert("RGBA")
    if sheet.size != (8 * TILE, 5 * TILE):
        faults.append("%s: %dx%d, expected %dx%d" % (path, *sheet.size, 8 * TILE, 5 * TILE))
        return
    for code in TERRAIN_CODES:
        k = code - 1
        tile = sheet.crop(((k % 8) * TILE, (k // 8) * TILE, (k % 8 + 1) * TILE, (k // 8 + 1) * TILE))
        if tile.getchannel("A").getextrema()[0] < 255:
            faults.append("%s: ground tile %d is not opaque" % (path, code))


def compare_fresh(res, tool, faults):
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(here, "gen_art.py"), "--out", tmp] +
                       (["--texcrypt", tool] if tool else []), check=True, stdout=subprocess.DEVNULL)
        for folder, _, files in os.walk(tmp):
            for name in files:
                fresh = os.path.join(folder, name)
                rel = os.path.relpath(fresh, tmp)
                kept = os.path.join(res, rel)
                if not os.path.exists(kept):
                    faults.append("%s: not committed" % rel)
                elif name.endswith((".png", qtex.SUFFIX)):
                    a, b = qtex.load(fresh, tool), qtex.load(kept, tool)
                    if a.size != b.size or a.tobytes() != b.tobytes():
                        faults.append("%s: differs from what the generator draws" % rel)
                else:
                    with open(fresh, "rb") as f1, open(kept, "rb") as f2:
                        if f1.read() != f2.read():
                            faults.append("%s: differs from what the generator writes" % rel)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--res", default=os.path.join(ROOT, "assets", "res"))
    ap.add_argument("--table", action="store_true")
    ap.add_argument("--fresh", action="store_true")
    ap.add_argument("--texcrypt", help="the engine's texcrypt program (default: $QUARVO_TEXCRYPT or build/texcrypt)")
    a = ap.parse_args()
    tool = qtex.find_tool(a.texcrypt)
    faults = []
    by_key = {e.key: e for e in ENTRIES}
    for key, needed in LOAD_LIST:
        entry = by_key.get(key)
        if entry is None:
            faults.append("%s: in the load list but not drawn" % key)
            continue
        counts = check_list(a.res, entry, tool, faults)
        if counts is not None:
            for anim in needed:
                if anim not in counts:
                    faults.append("%s: the game plays animation %d, which is missing" % (key, anim))
    for land in range(1, 6):
        check_tiles(a.res, land, faults)
    if a.fresh:
        compare_fresh(a.res, tool, faults)
    if a.table:
        print("| Key | File | Animations (number: frames per facing x facings, use) |")
        print("|---|---|---|")
        for e in ENTRIES:
            anims = ", ".join("%d: %d%s %s" % (k, n, " x 2" if e.facings == 2 else "", e.notes.get(k, ""))
                              for k, n in sorted(e.anims.items()))
            print("| %s | res/avatar/%s.plist | %s |" % (e.name, e.key, anims))
    for f in faults:
        print(f)
    print("%d lists and 5 tile sets checked, %d faults" % (len(LOAD_LIST), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
