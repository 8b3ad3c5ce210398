#!/usr/bin/python3
"""Writes the interface and map pictures into assets/res and the level-button points file.

Usage: /usr/bin/python3 tools/assets/gui/generate.py [--out DIR] [--points FILE] [--mockups DIR] [--check]
Needs Debian's python3-pil, librsvg2-bin, optipng and fonts-mplus (scripts/deps.sh --assets).
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))

import front  # noqa: E402
import gfx  # noqa: E402
import hud  # noqa: E402
import lands  # noqa: E402


LEVEL_LAYOUTS = os.path.join(REPO, "tools", "assets", "maps", "levels")
# Every land's trail has room for this many levels; a land with more layouts gets a longer one.
LEVELS_PER_LAND = 20


def level_counts(fixed=None):
    """Clearings of each land's trail: fixed if given, else LEVELS_PER_LAND or the layouts found if more."""
    counts = {}
    for land in range(1, 6):
        folder = os.path.join(LEVEL_LAYOUTS, "land%d" % land)
        found = [f for f in os.listdir(folder) if f.startswith("level") and f.endswith(".txt")] \
            if os.path.isdir(folder) else []
        counts[land] = fixed or max(len(found), LEVELS_PER_LAND)
    return counts


def build_all(counts):
    pictures = {}
    pictures.update(hud.build())
    pictures.update(front.build())
    land_pictures, points = lands.build(counts)
    pictures.update(land_pictures)
    return pictures, points


def write(pictures, out_dir):
    for name in sorted(pictures):
        target = os.path.join(out_dir, name)
        if name.endswith(".jpg"):
            quality = 82 if "SelectLevel" in name else 86
            gfx.save_jpg(pictures[name], target, quality)
        else:
            gfx.save_png(pictures[name], target)


def check(pictures, points_text, out_dir, points_file):
    """Lists the committed files that differ from a fresh drawing; returns whether all match."""
    import filecmp
    import shutil
    import tempfile
    scratch = tempfile.mkdtemp()
    try:
        write(pictures, scratch)
        stale = [name for name in sorted(pictures)
                 if not os.path.exists(os.path.join(out_dir, name))
                 or not filecmp.cmp(os.path.join(scratch, name), os.path.join(out_dir, name), shallow=False)]
    finally:
        shutil.rmtree(scratch)
    with open(points_file) as f:
        if f.read() != points_text:
            stale.append(os.path.relpath(points_file, REPO))
    for name in stale:
        print("differs from a fresh drawing: %s" % name)
    return not stale


def missing_tools():
    """The drawing tools this machine lacks, each with the Debian package that brings it."""
    import shutil
    needs = [("rsvg-convert", shutil.which("rsvg-convert"), "librsvg2-bin"),
             ("optipng", shutil.which("optipng"), "optipng"),
             (gfx.FONT_BLACK, os.path.exists(gfx.FONT_BLACK), "fonts-mplus"),
             (gfx.FONT_BOLD, os.path.exists(gfx.FONT_BOLD), "fonts-mplus")]
    return ["%s (%s)" % (tool, package) for tool, found, package in needs if not found]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "assets", "res"))
    ap.add_argument("--points", default=os.path.join(REPO, "tools", "assets", "level_path_points.json"))
    ap.add_argument("--mockups", default=None, help="also write screen mock-ups into this folder")
    ap.add_argument("--levels", type=int, default=None,
                    help="clearings per land (default: %d, or the layouts in tools/assets/maps/levels if more)" % LEVELS_PER_LAND)
    ap.add_argument("--check", action="store_true", help="only compare the committed files with a fresh drawing")
    args = ap.parse_args()

    missing = missing_tools()
    if missing:
        sys.exit("can't draw the pictures, missing: %s; install them with scripts/deps.sh --tests"
                 % ", ".join(missing))
    pictures, points = build_all(level_counts(args.levels))
    heights = {land: pictures["GUI/StartGame/SelectLevel/img_map%d.jpg" % land].height for land in points}
    points_text = lands.points_json(points, heights)
    if args.check:
        ok = check(pictures, points_text, args.out, args.points)
        print("%d pictures checked: %s" % (len(pictures), "all match" if ok else "regenerate them"))
        sys.exit(0 if ok else 1)
    write(pictures, args.out)
    with open(args.points, "w") as f:
        f.write(points_text)
    if args.mockups:
        import mockup
        mockup.write_all(args.out, points, args.mockups)
    print("%d pictures written to %s" % (len(pictures), args.out))


if __name__ == "__main__":
    main()
