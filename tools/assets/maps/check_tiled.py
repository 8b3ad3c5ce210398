#!/usr/bin/python3
"""Opens every built map in the Tiled editor and checks what it reads back.

Each map is exported by Tiled's command line (with its tile set embedded) and
the export is compared with the layout it was built from: the grid codes,
the objects (inside the map, on the right cells) and the tile set's "hidden"
tiles. Needs Debian's `tiled`; runs headless. Tiled sizes a tile set by its
picture, so a land whose tiles_land<L>.png is not there yet is checked with a
plain stand-in picture of the expected size (the output says so).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib
import base64
from pathlib import Path

from PIL import Image

import build_maps
import levels


def layer_codes(layer, width):
    data = layer.find("data")
    if data.get("encoding") == "csv":
        values = [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
    else:
        raw = base64.b64decode(data.text.strip())
        if data.get("compression") == "zlib":
            raw = zlib.decompress(raw)
        values = [int.from_bytes(raw[i:i + 4], "little") for i in range(0, len(raw), 4)]
    return [values[i:i + width] for i in range(0, len(values), width)]


def compare(level, exported):
    root = ET.parse(exported).getroot()
    faults = []
    width, height = int(root.get("width")), int(root.get("height"))
    if (width, height) != (level.width, level.height) or root.get("tilewidth") != str(levels.TILE):
        faults.append(f"size {width}x{height} tile {root.get('tilewidth')}")
    tileset = root.find("tileset")
    if tileset.get("firstgid") != "1" or tileset.get("tilecount") != "40" or tileset.get("columns") != "8":
        faults.append("tile set is not firstgid 1, 40 tiles, 8 columns")
    hidden = {int(t.get("id")) for t in tileset.findall("tile")
              if any(p.get("name") == "hidden" and p.get("value") == "true" for p in t.iter("property"))}
    expected_hidden = {i for i in range(40) if i + 1 not in build_maps.DRAWN_CODES}
    if hidden != expected_hidden:
        faults.append(f"hidden tiles differ: {sorted(hidden ^ expected_hidden)}")
    layer = root.find("layer[@name='BackGround']")
    if layer is None or layer_codes(layer, width) != level.codes:
        faults.append("layer BackGround differs from the layout")
    expected = {"RobotCharacter": [("Player", level.player)], "EnemyCharacter": level.enemies}
    for group_name, wanted in expected.items():
        group = root.find(f"objectgroup[@name='{group_name}']")
        found = []
        for obj in (group.findall("object") if group is not None else []):
            x, y = float(obj.get("x")), float(obj.get("y"))
            if not (0 <= x < width * levels.TILE and 0 <= y < height * levels.TILE):
                faults.append(f"{obj.get('name')} at ({x}, {y}) lies outside the map")
            found.append((obj.get("name"), (int(x // levels.TILE), int(y // levels.TILE))))
        if found != wanted:
            faults.append(f"group {group_name} holds {found}, layout says {wanted}")
    return faults


def land_copy(land, tmp):
    """The land's folder as Tiled should see it, with a stand-in tile picture if needed."""
    folder = build_maps.OUT / "Maps" / f"Land{land}"
    picture = folder / f"tiles_land{land}.png"
    if picture.exists():
        return folder
    copy = Path(tmp) / f"Land{land}"
    shutil.copytree(folder, copy)
    rows = (build_maps.TILE_COUNT + build_maps.COLUMNS - 1) // build_maps.COLUMNS
    size = (build_maps.COLUMNS * levels.TILE, rows * levels.TILE)
    Image.new("RGB", size, (128, 128, 128)).save(copy / picture.name)
    print(f"{picture.relative_to(build_maps.ROOT)} is missing: checking land {land} with a stand-in picture")
    return copy


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    lands = levels.load_all(build_maps.LEVEL_DIR)
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for land, land_levels in sorted(lands.items()):
            folder = land_copy(land, tmp)
            for lv in land_levels:
                source = folder / f"map_{lv.number}_en.tmx"
                target = Path(tmp) / f"land{land}_map{lv.number}.tmx"
                run = subprocess.run(["tiled", "--export-map", "--embed-tilesets", "tmx", str(source), str(target)],
                                     env=env, capture_output=True, text=True)
                messages = [m for m in (run.stdout + run.stderr).splitlines() if "XDG_RUNTIME_DIR" not in m]
                faults = messages if run.returncode != 0 or not target.exists() else compare(lv, target)
                faults += [f"tiled: {m}" for m in messages if run.returncode == 0]
                status = "ok" if not faults else "FAILED"
                failed += bool(faults)
                print(f"Maps/Land{land}/{source.name}: {status}")
                for fault in faults:
                    print(f"  {fault}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
