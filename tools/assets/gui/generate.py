#!/usr/bin/python3
"""Writes the interface and map pictures into assets/res and the level-button points file.

Usage: /usr/bin/python3 tools/assets/gui/generate.py [--out DIR] [--points FILE] [--mockups DIR]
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


def build_all():
    pictures = {}
    pictures.update(hud.build())
    pictures.update(front.build())
    land_pictures, points = lands.build()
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


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "assets", "res"))
    ap.add_argument("--points", default=os.path.join(REPO, "tools", "assets", "level_path_points.json"))
    ap.add_argument("--mockups", default=None, help="also write screen mock-ups into this folder")
    args = ap.parse_args()

    pictures, points = build_all()
    write(pictures, args.out)
    heights = {land: pictures["GUI/StartGame/SelectLevel/img_map%d.jpg" % land].height for land in points}
    with open(args.points, "w") as f:
        f.write(lands.points_json(points, heights))
    if args.mockups:
        import mockup
        mockup.write_all(args.out, points, args.mockups)
    print("%d pictures written to %s" % (len(pictures), args.out))


if __name__ == "__main__":
    main()
