#!/usr/bin/python3
"""Builds the level maps and level data files from the ASCII layouts.

Reads tools/assets/maps/levels/land<L>/level<N>.txt and writes, under
assets/res/:
  Maps/Land<L>/map_<N>_en.tmx     the tile map of each level
  Maps/Land<L>/tiles_land<L>.tsx  the tile set of each land
  Maps/map_data_<L>.json          goals and free weapons of a land's levels
  data/map_level_<L>.json         level-button points of a land's level list

Every layout is checked before anything is written (see levels.py); a layout
that breaks a rule stops the build with a message naming the file and cell.
Output is byte-for-byte the same on every run; --check only compares the
committed files with what would be written.
"""

import argparse
import json
import sys
from pathlib import Path

import levels

ROOT = Path(__file__).resolve().parents[3]
LEVEL_DIR = ROOT / "tools" / "assets" / "maps" / "levels"
# Level-button points along the trail of each land's level-list picture.
POINTS_FILE = ROOT / "tools" / "assets" / "level_path_points.json"
OUT = ROOT / "assets" / "res"

TILE = levels.TILE
TILE_COUNT = 40
COLUMNS = 8
# Cell codes whose tile the game's grid layer draws; every other tile is an
# object the game shows with its own sprite, so the grid must not draw it.
DRAWN_CODES = {1, 3, 11, 12}


def tileset_xml(land):
    rows = (TILE_COUNT + COLUMNS - 1) // COLUMNS
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<tileset version="1.8" tiledversion="1.8.2" name="tiles_land{land}" '
        f'tilewidth="{TILE}" tileheight="{TILE}" tilecount="{TILE_COUNT}" columns="{COLUMNS}">',
        f' <image source="tiles_land{land}.png" width="{COLUMNS * TILE}" height="{rows * TILE}"/>',
    ]
    for local_id in range(TILE_COUNT):
        if local_id + 1 in DRAWN_CODES:
            continue
        lines += [
            f' <tile id="{local_id}">',
            '  <properties>',
            '   <property name="hidden" type="bool" value="true"/>',
            '  </properties>',
            ' </tile>',
        ]
    lines.append('</tileset>')
    return "\n".join(lines) + "\n"


def point_object(obj_id, name, column, row):
    # A point at the centre of the cell (whole pixels, y down as in the file).
    x = column * TILE + TILE // 2
    y = row * TILE + TILE // 2
    return [f'  <object id="{obj_id}" name="{name}" x="{x}" y="{y}">', '   <point/>', '  </object>']


def map_xml(level):
    width, height = level.width, level.height
    actors = [("Player", level.player)] + level.enemies
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
        f'width="{width}" height="{height}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
        f'nextlayerid="4" nextobjectid="{len(actors) + 1}">',
        f' <tileset firstgid="1" source="tiles_land{level.land}.tsx"/>',
        f' <layer id="1" name="BackGround" width="{width}" height="{height}">',
        '  <data encoding="csv">',
    ]
    rows = [",".join(str(code) for code in row) for row in level.codes]
    lines.append(",\n".join(rows))
    lines += ['</data>', ' </layer>', ' <objectgroup id="2" name="RobotCharacter">']
    column, row = level.player
    lines += point_object(1, "Player", column, row)
    lines += [' </objectgroup>', ' <objectgroup id="3" name="EnemyCharacter">']
    for index, (name, (column, row)) in enumerate(level.enemies):
        lines += point_object(index + 2, name, column, row)
    lines += [' </objectgroup>', '</map>']
    return "\n".join(lines) + "\n"


def json_lines(open_text, items, close_text):
    """JSON text with one member or element per line."""
    return open_text + "\n" + ",\n".join("  " + item for item in items) + "\n" + close_text + "\n"


def map_data_json(land_levels):
    members = [f'"map{lv.number}": ' + json.dumps({key: lv.goal[key] for key in levels.GOAL_KEYS})
               for lv in land_levels]
    return json_lines("{", members, "}")


def level_points_json(land, count, points):
    """The first `count` clearings of the land's trail, one button per level."""
    chosen = points["lands"][str(land)]["points"][:count]
    if len(chosen) < count:
        sys.exit(f"{POINTS_FILE}: land {land} has {len(chosen)} points for {count} levels")
    return json_lines('{"points": [', [json.dumps({"x": int(p["x"]), "y": int(p["y"])}) for p in chosen], "]}")


def outputs(lands, points):
    """Every file to write under OUT, by path, with its text."""
    files = {}
    for land, land_levels in sorted(lands.items()):
        folder = OUT / "Maps" / f"Land{land}"
        files[folder / f"tiles_land{land}.tsx"] = tileset_xml(land)
        for lv in land_levels:
            files[folder / f"map_{lv.number}_en.tmx"] = map_xml(lv)
        files[OUT / "Maps" / f"map_data_{land}.json"] = map_data_json(land_levels)
        files[OUT / "data" / f"map_level_{land}.json"] = level_points_json(land, len(land_levels), points)
    return files


def stale(files):
    return [path for path, text in files.items()
            if not path.exists() or path.read_text(encoding="utf-8") != text]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only compare the committed files with a fresh build")
    args = ap.parse_args()
    lands = levels.load_all(LEVEL_DIR)
    problems = [p for land_levels in lands.values() for lv in land_levels for p in levels.check(lv)]
    if problems:
        sys.exit("\n".join(problems))
    points = json.loads(POINTS_FILE.read_text(encoding="utf-8"))
    files = outputs(lands, points)
    if args.check:
        differing = stale(files)
        for path in differing:
            print(f"differs from a fresh build: {path.relative_to(ROOT)}")
        print(f"{len(files)} files checked: {'regenerate them' if differing else 'all match'}")
        sys.exit(1 if differing else 0)
    for path, text in files.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    for land, land_levels in sorted(lands.items()):
        for lv in land_levels:
            print(levels.summary(lv))


if __name__ == "__main__":
    main()
