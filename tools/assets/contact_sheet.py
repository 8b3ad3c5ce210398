#!/usr/bin/python3
"""One picture of every animation frame and every interface picture under assets/res.

    /usr/bin/python3 tools/assets/contact_sheet.py out.png [--scale 2] [--only CHAR_1_1 ...] [--no-gui]

Animations come from the sprite-frame lists in res/avatar (read back through their
atlases, so packing faults show), one row per animation; then the pictures found
under res/Maps and res/GUI, shrunk to fit a column.
"""

import argparse
import glob
import os
import plistlib
import re
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art.atlas import read_frame  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "assets", "res")
BG = (43, 45, 66, 255)
BG2 = (52, 55, 80, 255)
INK = (235, 238, 250, 255)
DIM = (150, 156, 190, 255)
WIDTH = 1900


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
        atlas = Image.open(os.path.join(os.path.dirname(plist), doc["metadata"]["textureFileName"])).convert("RGBA")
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


def compose(rows, pictures, scale):
    label_font, small = font(15), font(11)
    gap = 4
    cell = 59 * scale + gap
    per_line = max(1, (WIDTH - 40) // cell)
    y = 20
    placements = []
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
        w = max(img.width, 150)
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
    pictures = [] if a.no_gui else picture_tiles("Maps", 480) + picture_tiles("GUI", 300)
    compose(rows, pictures, a.scale).convert("RGB").save(a.out)
    print("wrote %s (%d animations, %d pictures)" % (a.out, len(rows), len(pictures)))


if __name__ == "__main__":
    main()
