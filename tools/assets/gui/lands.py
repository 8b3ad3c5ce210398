"""The five lands: island pictures, level-list maps with their button path, the game's land backdrops."""

import json
import math
import random

from PIL import Image, ImageDraw

from gfx import (PURPLE, Svg, circle, darker, draw_text, ellipse, hex_rgb, lighter, mix, path, poly, rect,
                 smooth_path, tinted, value_noise)
from icons import ICONS, place

TILE = 59

# Colours of each land: top surface, soil, the dug-out backdrop, sky, path and decorations.
THEMES = {
    1: dict(name="Meadow", top=("#9be85f", "#4cb83e"), soil=("#cf9152", "#8c5428"),
            back=("#3b2415", "#5a3820"), sky=("#56bdf7", "#c9f1ff"), ground=("#7fd35a", "#5fb847"),
            trail=("#f3d59a", "#c99a5a"), far="#8fd6c6", deco="meadow"),
    2: dict(name="Desert", top=("#ffe59a", "#f0b94e"), soil=("#eaa65c", "#b8692c"),
            back=("#4a2c12", "#6b4220"), sky=("#6cc6f0", "#fff1cf"), ground=("#f7d98a", "#e9bd63"),
            trail=("#fff3cf", "#d9a25a"), far="#f2c98a", deco="desert"),
    3: dict(name="Snow", top=("#ffffff", "#d2e9ff"), soil=("#8fb6e2", "#4e74b0"),
            back=("#1d2c4e", "#2f4470"), sky=("#8fd4ff", "#eefaff"), ground=("#eef7ff", "#d4e8fb"),
            trail=("#bfe0ff", "#7fa9d8"), far="#c5dcf5", deco="snow"),
    4: dict(name="Volcano", top=("#8e7e86", "#5c4c56"), soil=("#935048", "#6a3a34"),
            back=("#2a1416", "#45231f"), sky=("#ff9f6b", "#ffe1b0"), ground=("#8e6e66", "#6e524e"),
            trail=("#e6d3be", "#a88a72"), far="#b07a7a", deco="volcano"),
    5: dict(name="Moon", top=("#e0d8fb", "#ab9edc"), soil=("#8a7cc0", "#5a4c8c"),
            back=("#1c1a3a", "#2e2a5a"), sky=("#1b1446", "#4a3a8a"), ground=("#b8acec", "#9a8cc8"),
            trail=("#f0ecff", "#a89ad8"), far="#6a5ca8", deco="moon"),
}

# Touch areas of the land-selection screen (left, top, right, bottom corners) and picture centres.
LAND_HOME = {1: (772, 400), 2: (362, 400), 3: (568, 320), 4: (367, 232), 5: (770, 240)}
LAND_AREA = {
    1: ((583, 395), (777, 480), (1000, 375), (777, 275)),
    2: ((141, 375), (360, 475), (573, 386), (360, 275)),
    3: ((383, 317), (567, 390), (755, 317), (567, 242)),
    4: ((160, 210), (370, 310), (568, 210), (370, 100)),
    5: ((570, 210), (770, 310), (994, 210), (770, 100)),
}


# --- decorations (side view; (x, y) is the foot, y down) -----------------------------

def tree(s, x, y, sc, dark="#3f9b35", light="#8be05a"):
    g = s.linear([(0, light), (1, dark)])
    return "".join([
        rect(x - 5 * sc, y - 28 * sc, 10 * sc, 30 * sc, 3 * sc, fill="#8a5a2b", stroke=PURPLE, sw=3 * sc),
        circle(x - 14 * sc, y - 40 * sc, 17 * sc, fill=g, stroke=PURPLE, sw=3 * sc),
        circle(x + 14 * sc, y - 42 * sc, 17 * sc, fill=g, stroke=PURPLE, sw=3 * sc),
        circle(x, y - 58 * sc, 22 * sc, fill=g, stroke=PURPLE, sw=3 * sc),
        circle(x - 14 * sc, y - 40 * sc, 15.5 * sc, fill=g),
        circle(x + 14 * sc, y - 42 * sc, 15.5 * sc, fill=g),
        circle(x - 7 * sc, y - 66 * sc, 7 * sc, fill="#ffffff", opacity=0.3),
    ])


def pine(s, x, y, sc, snowy=False):
    g = s.linear([(0, "#5fcf7a"), (1, "#1f7a4a")])
    out = [rect(x - 4 * sc, y - 14 * sc, 8 * sc, 16 * sc, 2 * sc, fill="#7a4a22", stroke=PURPLE, sw=2.5 * sc)]
    for k, (w, top, bot) in enumerate(((30, 62, 12), (24, 84, 36), (17, 102, 60))):
        out.append(poly([(x - w * sc, y - bot * sc), (x, y - top * sc - 14 * sc), (x + w * sc, y - bot * sc)],
                        fill=g, stroke=PURPLE, sw=3 * sc))
        if snowy:
            out.append(path("M%g,%g Q%g,%g %g,%g L%g,%g Z" % (
                x - w * 0.45 * sc, y - (top - 4) * sc, x, y - (top + 4) * sc, x + w * 0.45 * sc, y - (top - 4) * sc,
                x, y - top * sc - 14 * sc), fill="#ffffff"))
    return "".join(out)


def cactus(s, x, y, sc):
    g = s.linear([(0, "#8fe07a"), (1, "#3f9b45")], 0, 0, 1, 0)
    return "".join([
        path("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g" % (x - 8 * sc, y - 34 * sc, x - 20 * sc, y - 34 * sc,
                                                   x - 24 * sc, y - 34 * sc, x - 24 * sc, y - 40 * sc,
                                                   x - 24 * sc, y - 52 * sc), stroke=PURPLE, sw=14 * sc),
        path("M%g,%g L%g,%g Q%g,%g %g,%g L%g,%g" % (x - 8 * sc, y - 34 * sc, x - 20 * sc, y - 34 * sc,
                                                   x - 24 * sc, y - 34 * sc, x - 24 * sc, y - 40 * sc,
                                                   x - 24 * sc, y - 52 * sc), stroke="#5fc05a", sw=8 * sc),
        path("M%g,%g L%g,%g L%g,%g" % (x + 8 * sc, y - 44 * sc, x + 22 * sc, y - 44 * sc, x + 22 * sc,
                                       y - 60 * sc), stroke=PURPLE, sw=14 * sc),
        path("M%g,%g L%g,%g L%g,%g" % (x + 8 * sc, y - 44 * sc, x + 22 * sc, y - 44 * sc, x + 22 * sc,
                                       y - 60 * sc), stroke="#5fc05a", sw=8 * sc),
        rect(x - 10 * sc, y - 74 * sc, 20 * sc, 76 * sc, 10 * sc, fill=g, stroke=PURPLE, sw=3 * sc),
        path("M%g,%g L%g,%g" % (x - 3 * sc, y - 66 * sc, x - 3 * sc, y - 10 * sc), stroke="#ffffff", sw=2 * sc,
             opacity=0.5),
        circle(x, y - 76 * sc, 4.5 * sc, fill="#ff6fa5", stroke=PURPLE, sw=1.5 * sc),
    ])


def palm(s, x, y, sc, dark="#2f9a45", light="#7fe07a"):
    g = s.linear([(0, light), (1, dark)])
    out = [path("M%g,%g Q%g,%g %g,%g" % (x, y, x - 6 * sc, y - 40 * sc, x + 6 * sc, y - 78 * sc),
                stroke=PURPLE, sw=12 * sc),
           path("M%g,%g Q%g,%g %g,%g" % (x, y, x - 6 * sc, y - 40 * sc, x + 6 * sc, y - 78 * sc),
                stroke="#c68a4a", sw=7 * sc)]
    cx, cy = x + 6 * sc, y - 80 * sc
    for ang in (-160, -120, -60, -20, 20):
        a = math.radians(ang)
        ex, ey = cx + 44 * sc * math.cos(a), cy + 30 * sc * math.sin(a) + 18 * sc
        mx, my = cx + 22 * sc * math.cos(a), cy - 14 * sc + 16 * sc * math.sin(a)
        out.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (cx, cy, mx, my - 8 * sc, ex, ey,
                                                               mx, my + 8 * sc, cx, cy),
                        fill=g, stroke=PURPLE, sw=2.5 * sc))
    out.append(circle(cx - 4 * sc, cy + 4 * sc, 5 * sc, fill="#8a5a2b", stroke=PURPLE, sw=2 * sc))
    out.append(circle(cx + 5 * sc, cy + 5 * sc, 5 * sc, fill="#8a5a2b", stroke=PURPLE, sw=2 * sc))
    return "".join(out)


def pyramid(s, x, y, sc):
    return "".join([
        poly([(x - 60 * sc, y), (x, y - 70 * sc), (x + 60 * sc, y)], fill="#f5c463", stroke=PURPLE, sw=3.5 * sc),
        poly([(x, y - 70 * sc), (x + 60 * sc, y), (x + 14 * sc, y)], fill="#d99a3e"),
        poly([(x - 60 * sc, y), (x, y - 70 * sc), (x + 60 * sc, y)], stroke=PURPLE, sw=3.5 * sc),
        path("M%g,%g L%g,%g M%g,%g L%g,%g" % (x - 40 * sc, y - 22 * sc, x + 30 * sc, y - 22 * sc,
                                             x - 22 * sc, y - 44 * sc, x + 14 * sc, y - 44 * sc),
             stroke=darker("#d99a3e", 0.2), sw=2 * sc, opacity=0.6),
    ])


def igloo(s, x, y, sc):
    return "".join([
        path("M%g,%g A%g,%g 0 0 1 %g,%g Z" % (x - 40 * sc, y, 40 * sc, 36 * sc, x + 40 * sc, y),
             fill="#ffffff", stroke=PURPLE, sw=3.5 * sc),
        path("M%g,%g Q%g,%g %g,%g M%g,%g Q%g,%g %g,%g" % (
            x - 36 * sc, y - 14 * sc, x, y - 22 * sc, x + 36 * sc, y - 14 * sc,
            x - 24 * sc, y - 28 * sc, x, y - 34 * sc, x + 24 * sc, y - 28 * sc), stroke="#a9cdf0", sw=2.5 * sc),
        path("M%g,%g L%g,%g A%g,%g 0 0 1 %g,%g L%g,%g Z" % (
            x + 6 * sc, y, x + 6 * sc, y - 12 * sc, 10 * sc, 10 * sc, x + 26 * sc, y - 12 * sc, x + 26 * sc, y),
             fill="#3d5a8a", stroke=PURPLE, sw=3 * sc),
    ])


def rock(s, x, y, sc, colour="#9aa4b8"):
    return "".join([
        path("M%g,%g L%g,%g Q%g,%g %g,%g Q%g,%g %g,%g L%g,%g Z" % (
            x - 24 * sc, y, x - 20 * sc, y - 16 * sc, x - 12 * sc, y - 30 * sc, x + 4 * sc, y - 28 * sc,
            x + 22 * sc, y - 24 * sc, x + 24 * sc, y - 8 * sc, x + 24 * sc, y),
             fill=colour, stroke=PURPLE, sw=3 * sc),
        ellipse(x - 6 * sc, y - 20 * sc, 7 * sc, 4 * sc, fill="#ffffff", opacity=0.45),
    ])


def vent(s, x, y, sc):
    """A glowing crack in the ground with a puff of smoke."""
    return "".join([
        ellipse(x, y - 4 * sc, 22 * sc, 8 * sc, fill="#4a3036", stroke=PURPLE, sw=2.5 * sc),
        ellipse(x, y - 5 * sc, 14 * sc, 4 * sc, fill="#ff8a3d"),
        circle(x - 4 * sc, y - 22 * sc, 7 * sc, fill="#cfc6d4", opacity=0.75),
        circle(x + 5 * sc, y - 34 * sc, 9 * sc, fill="#e2dbe6", opacity=0.65),
    ])


def crater(s, x, y, sc):
    return "".join([
        ellipse(x, y - 8 * sc, 30 * sc, 12 * sc, fill="#8a7cc0", stroke=PURPLE, sw=3 * sc),
        ellipse(x, y - 6 * sc, 21 * sc, 7 * sc, fill="#6a5c9c"),
        path("M%g,%g Q%g,%g %g,%g" % (x - 24 * sc, y - 12 * sc, x, y - 22 * sc, x + 24 * sc, y - 12 * sc),
             stroke="#ffffff", sw=2 * sc, opacity=0.4),
    ])


def moon_base(s, x, y, sc):
    dome = s.radial([(0, "#e8fbff", 0.95), (1, "#7ee8ff", 0.85)], 0.4, 0.3, 0.7)
    return "".join([
        rect(x + 30 * sc, y - 78 * sc, 5 * sc, 70 * sc, 2 * sc, fill="#c7cede", stroke=PURPLE, sw=2.5 * sc),
        circle(x + 32 * sc, y - 82 * sc, 6 * sc, fill="#ff4d6d", stroke=PURPLE, sw=2.5 * sc),
        rect(x - 52 * sc, y - 14 * sc, 104 * sc, 16 * sc, 6 * sc, fill="#9aa4b8", stroke=PURPLE, sw=3 * sc),
        path("M%g,%g A%g,%g 0 0 1 %g,%g Z" % (x - 40 * sc, y - 12 * sc, 40 * sc, 38 * sc, x + 40 * sc, y - 12 * sc),
             fill=dome, stroke=PURPLE, sw=3.5 * sc),
        path("M%g,%g Q%g,%g %g,%g" % (x - 26 * sc, y - 26 * sc, x - 22 * sc, y - 40 * sc, x - 8 * sc, y - 44 * sc),
             stroke="#ffffff", sw=3 * sc, opacity=0.8),
    ])


def volcano(s, x, y, sc):
    g = s.linear([(0, "#9a7f8e"), (1, "#5a4258")])
    return "".join([
        poly([(x - 80 * sc, y), (x - 18 * sc, y - 80 * sc), (x + 18 * sc, y - 80 * sc), (x + 80 * sc, y)],
             fill=g, stroke=PURPLE, sw=3.5 * sc),
        path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g L%g,%g Z" % (
            x - 18 * sc, y - 80 * sc, x - 12 * sc, y - 60 * sc, x - 20 * sc, y - 46 * sc, x - 4 * sc, y - 58 * sc,
            x + 2 * sc, y - 34 * sc, x + 8 * sc, y - 56 * sc, x + 16 * sc, y - 50 * sc, x + 18 * sc, y - 80 * sc),
             fill="#ff7a1a", stroke=PURPLE, sw=2.5 * sc),
        ellipse(x, y - 80 * sc, 18 * sc, 5 * sc, fill="#ffd23f", stroke=PURPLE, sw=2.5 * sc),
        circle(x - 8 * sc, y - 100 * sc, 10 * sc, fill="#b8aebd", opacity=0.85),
        circle(x + 6 * sc, y - 112 * sc, 13 * sc, fill="#cfc6d4", opacity=0.8),
        circle(x - 2 * sc, y - 130 * sc, 16 * sc, fill="#e2dbe6", opacity=0.7),
    ])


def crystal(s, x, y, sc, colour="#ff6fc4"):
    out = []
    for dx, h, wd in ((-10, 30, 9), (4, 44, 11), (16, 26, 8)):
        cx = x + dx * sc
        out.append(poly([(cx - wd * sc, y), (cx - wd * sc, y - h * 0.7 * sc), (cx, y - h * sc),
                         (cx + wd * sc, y - h * 0.7 * sc), (cx + wd * sc, y)],
                        fill=colour, stroke=PURPLE, sw=2.5 * sc))
        out.append(path("M%g,%g L%g,%g" % (cx - wd * 0.4 * sc, y - 4 * sc, cx - wd * 0.4 * sc, y - h * 0.62 * sc),
                        stroke="#ffffff", sw=2 * sc, opacity=0.6))
    return "".join(out)


def bush(s, x, y, sc, dark="#3f9b35", light="#8be05a"):
    g = s.linear([(0, light), (1, dark)])
    return "".join([
        circle(x - 12 * sc, y - 10 * sc, 12 * sc, fill=g, stroke=PURPLE, sw=2.5 * sc),
        circle(x + 12 * sc, y - 10 * sc, 12 * sc, fill=g, stroke=PURPLE, sw=2.5 * sc),
        circle(x, y - 18 * sc, 14 * sc, fill=g, stroke=PURPLE, sw=2.5 * sc),
        rect(x - 20 * sc, y - 12 * sc, 40 * sc, 12 * sc, 6 * sc, fill=g),
    ])


def flower(x, y, colour, sc=1.0):
    out = [path("M%g,%g L%g,%g" % (x, y, x, y - 12 * sc), stroke="#2f8a2f", sw=2.2 * sc)]
    for k in range(5):
        a = math.radians(k * 72)
        out.append(circle(x + 4 * sc * math.cos(a), y - 14 * sc + 4 * sc * math.sin(a), 3.2 * sc, fill=colour,
                          stroke=PURPLE, sw=1.0))
    out.append(circle(x, y - 14 * sc, 2.3 * sc, fill="#ffd23f"))
    return "".join(out)


def snowman(s, x, y, sc):
    return "".join([
        circle(x, y - 16 * sc, 16 * sc, fill="#ffffff", stroke=PURPLE, sw=3 * sc),
        circle(x, y - 42 * sc, 12 * sc, fill="#ffffff", stroke=PURPLE, sw=3 * sc),
        poly([(x, y - 44 * sc), (x + 14 * sc, y - 41 * sc), (x, y - 39 * sc)], fill="#ff8a3d"),
        circle(x - 4 * sc, y - 46 * sc, 1.8 * sc, fill=PURPLE), circle(x + 4 * sc, y - 47 * sc, 1.8 * sc, fill=PURPLE),
        rect(x - 12 * sc, y - 34 * sc, 24 * sc, 5 * sc, 2 * sc, fill="#ff4d6d"),
    ])


def decorations(theme):
    """(kind weights) for each land: functions drawing one piece at (x, y, scale)."""
    if theme == "meadow":
        return [(tree, 4), (bush, 3), (rock, 1)]
    if theme == "desert":
        return [(cactus, 4), (palm, 2), (rock, 2)]
    if theme == "snow":
        return [(lambda s, x, y, sc: pine(s, x, y, sc, True), 5), (rock, 1), (snowman, 1)]
    if theme == "volcano":
        return [(lambda s, x, y, sc: rock(s, x, y, sc, "#6e6070"), 3), (lambda s, x, y, sc: crystal(s, x, y, sc, "#ff8a3d"), 2),
                (vent, 1)]
    return [(crater, 3), (lambda s, x, y, sc: crystal(s, x, y, sc, "#7ee8ff"), 2),
            (lambda s, x, y, sc: rock(s, x, y, sc, "#8a80b8"), 2)]


def landmark(s, theme, x, y, sc):
    if theme == "meadow":
        return tree(s, x, y, sc * 1.5)
    if theme == "desert":
        return pyramid(s, x, y, sc)
    if theme == "snow":
        return igloo(s, x, y, sc)
    if theme == "volcano":
        return volcano(s, x, y, sc * 0.8)
    return moon_base(s, x, y, sc)


def pick(rng, weighted):
    total = sum(w for _, w in weighted)
    r = rng.uniform(0, total)
    for f, w in weighted:
        r -= w
        if r <= 0:
            return f
    return weighted[-1][0]


# --- land-selection islands ------------------------------------------------------------

def island(land):
    th = THEMES[land]
    hx, hy = LAND_HOME[land]
    rel = [(x - hx, hy - y) for x, y in LAND_AREA[land]]  # picture offsets, y down
    depth, drip = 44, 58
    deco_h = 96
    xs = [p[0] for p in rel]
    top_y = rel[1][1] - deco_h
    bottom_y = rel[3][1] + depth + drip
    W = int(2 * (max(abs(min(xs)), abs(max(xs))) + 14))
    H = int(2 * max(abs(top_y), abs(bottom_y)) + 8)
    ox, oy = W / 2.0, H / 2.0
    L, T, R, B = [(ox + x, oy + y) for x, y in rel]
    s = Svg(W, H)
    rng = random.Random(100 + land)

    def down(p, d):
        return (p[0], p[1] + d)

    soil_l = s.linear([(0, th["soil"][0]), (1, th["soil"][1])], user=(0, L[1], 0, B[1] + depth))
    soil_r = s.linear([(0, darker(th["soil"][0], 0.12)), (1, darker(th["soil"][1], 0.2))],
                      user=(0, R[1], 0, B[1] + depth))
    # rocky underside
    under = [down(L, depth)]
    n = 9
    for i in range(1, n):
        t = i / float(n)
        if t < 0.5:
            bx = L[0] + (B[0] - L[0]) * t * 2
            by = L[1] + (B[1] - L[1]) * t * 2 + depth
        else:
            bx = B[0] + (R[0] - B[0]) * (t - 0.5) * 2
            by = B[1] + (R[1] - B[1]) * (t - 0.5) * 2 + depth
        dd = drip * (1 - abs(t - 0.5) * 1.7) * rng.uniform(0.55, 1.0)
        under.append((bx - 8, by + 6))
        under.append((bx, by + max(10, dd)))
    under.append(down(R, depth))
    s.add(poly(under, fill=darker(th["soil"][1], 0.3), stroke=PURPLE, sw=4))
    s.add(poly([L, B, down(B, depth), down(L, depth)], fill=soil_l, stroke=PURPLE, sw=4),
          poly([B, R, down(R, depth), down(B, depth)], fill=soil_r, stroke=PURPLE, sw=4))
    for k in (0.45, 0.75):
        s.add(path("M%g,%g L%g,%g L%g,%g" % (L[0], L[1] + depth * k, B[0], B[1] + depth * k, R[0], R[1] + depth * k),
                   stroke=darker(th["soil"][1], 0.2), sw=3, opacity=0.5))
    # gems peeking out of the sides
    for t, hue in ((0.3, "cyan"), (0.72, "pink")):
        gx = L[0] + (B[0] - L[0]) * t if t < 0.5 else B[0] + (R[0] - B[0]) * (t - 0.5) * 2
        gy = (L[1] + (B[1] - L[1]) * t if t < 0.5 else B[1] + (R[1] - B[1]) * (t - 0.5) * 2) + depth * 0.55
        s.add(place(ICONS["diamond"](s, hue=hue), gx - 11, gy - 11, 22))
    # top face
    top_g = s.linear([(0, th["top"][0]), (1, th["top"][1])], user=(0, T[1], 0, B[1]))
    s.add(poly([L, T, R, B], fill=top_g, stroke=PURPLE, sw=4))
    # lip hanging over the front edges
    lip = []
    for a, b in ((L, B), (B, R)):
        for i in range(10):
            t = (i + 0.5) / 10.0
            lip.append(circle(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t + 3, 8.5,
                              fill=th["top"][1], stroke=PURPLE, sw=2.5))
    s.add("".join(lip), poly([L, T, R, B], fill=top_g),
          path("M%g,%g L%g,%g L%g,%g" % (L[0] + 10, L[1], T[0], T[1] + 6, R[0] - 10, R[1]),
               stroke="#ffffff", sw=3, opacity=0.45))

    def on_face(u, v):
        """Point on the top face, bilinear over the corners L (0,0), T (1,0), B (0,1), R (1,1) in (u, v)."""
        x = L[0] * (1 - u) * (1 - v) + T[0] * u * (1 - v) + B[0] * (1 - u) * v + R[0] * u * v
        y = L[1] * (1 - u) * (1 - v) + T[1] * u * (1 - v) + B[1] * (1 - u) * v + R[1] * u * v
        return x, y

    # texture specks on the face
    for _ in range(26):
        x, y = on_face(rng.uniform(0.1, 0.9), rng.uniform(0.1, 0.9))
        s.add(ellipse(x, y, rng.uniform(4, 9), rng.uniform(2, 4), fill=lighter(th["top"][0], 0.3), opacity=0.55))
    pieces = []
    kinds = decorations(th["deco"])
    spots = [(0.2, 0.15), (0.55, 0.1), (0.85, 0.3), (0.12, 0.55), (0.8, 0.7), (0.35, 0.85)]
    for u, v in spots:
        x, y = on_face(u, v)
        pieces.append((y, pick(rng, kinds)(s, x, y, rng.uniform(0.65, 0.85))))
    lx, ly = on_face(0.5, 0.45)
    pieces.append((ly, landmark(s, th["deco"], lx, ly, 0.9)))
    if th["deco"] == "meadow":
        for _ in range(8):
            x, y = on_face(rng.uniform(0.15, 0.9), rng.uniform(0.2, 0.95))
            pieces.append((y, flower(x, y, rng.choice(("#ff6fa5", "#ffd23f", "#ffffff")), 0.9)))
    # flag with the land number
    fx, fy = on_face(0.08, 0.92)
    pieces.append((fy, "".join([
        rect(fx - 3, fy - 62, 6, 64, 3, fill="#8a5a2b", stroke=PURPLE, sw=2.5),
        path("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (fx + 3, fy - 60, fx + 44, fy - 60, fx + 36, fy - 47, fx + 44,
                                               fy - 34), fill="#ff4d6d", stroke=PURPLE, sw=3)])))
    for _, snippet in sorted(pieces, key=lambda p: p[0]):
        s.add(snippet)
    img = s.render()
    draw_text(img, (fx + 21, fy - 47), str(land), 18, stroke_width=3)
    return img


# --- level-list maps -----------------------------------------------------------------

BUTTON_W, BUTTON_H = 170, 130
BADGE_RISE = 55  # badge centre above the button's bottom edge


def level_height(count):
    """Height of a land's level list: about 118 points of climb per level, at least 1024."""
    return max(1024, 450 + 118 * (count - 1))


def level_path(land, height, count):
    """Badge centres (x, y up) of count levels along the winding trail, and the dense trail itself."""
    rng = random.Random(700 + land)
    phase = rng.uniform(0, math.pi * 2)
    y0, y1 = 150.0, height - 300.0
    waves = max(0.8, (y1 - y0) / 850.0)
    amp = 300.0

    def at(t):
        y = y0 + (y1 - y0) * t
        wob = 0.12 * math.sin(t * 17.0 + phase)
        x = 568 + amp * (math.sin(phase + t * math.pi * 2 * waves) * (0.88 + wob))
        return x, y

    dense = [at(i / 2000.0) for i in range(2001)]
    lengths = [0.0]
    for a, b in zip(dense, dense[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = lengths[-1]
    centres = []
    j = 0
    for k in range(count):
        target = total * k / float(max(1, count - 1))
        while j < len(lengths) - 1 and lengths[j + 1] < target:
            j += 1
        centres.append(dense[j])
    trail = [at(-0.06 + i / 400.0 * 1.08) for i in range(401)]
    return centres, trail


def level_map(land, count):
    th = THEMES[land]
    W, H = 1136, level_height(count)
    centres, trail = level_path(land, H, count)
    rng = random.Random(300 + land)
    ground = tinted(value_noise(W, H, 96, 900 + land), hex_rgb(th["ground"][1]), hex_rgb(th["ground"][0]))
    fine = value_noise(W, H, 14, 950 + land).point(lambda v: int(v * 0.35))
    ground = Image.composite(Image.new("RGB", (W, H), hex_rgb(lighter(th["ground"][0], 0.25))), ground,
                             fine.point(lambda v: v if v > 60 else 0))
    img = ground.convert("RGBA")
    s = Svg(W, H)
    to_svg = [(x, H - y) for x, y in trail]
    d = smooth_path(to_svg[::4])
    # lakes / dunes / lava pools that fill the bends of the trail
    pool = {"meadow": ("#6fd0ff", "#3a9be0"), "desert": ("#7fdcff", "#2e9ad8"), "snow": ("#bfe6ff", "#8cc4f0"),
            "volcano": ("#ffb03d", "#e0401a"), "moon": ("#6a5c9c", "#8a7cc0")}[th["deco"]]
    bends = []
    for i in range(1, len(trail) - 1):
        far_out = abs(trail[i][0] - 568) > abs(trail[i - 1][0] - 568) and \
            abs(trail[i][0] - 568) >= abs(trail[i + 1][0] - 568)
        if far_out and all(abs(trail[i][1] - b[1]) > 220 for b in bends):
            bends.append(trail[i])
    for bx, by in bends:
        cx = 568 + (568 - bx) * 0.55
        cy = H - by
        if 200 < cy < H - 200:
            pr = s.radial([(0, pool[0]), (1, pool[1])])
            s.add(ellipse(cx, cy + 8, 130, 62, fill=darker(th["ground"][1], 0.2), opacity=0.35),
                  ellipse(cx, cy, 124, 56, fill=pr, stroke=PURPLE, sw=4),
                  ellipse(cx - 30, cy - 16, 40, 10, fill="#ffffff", opacity=0.45))
    s.add(path(d, stroke=darker(th["trail"][1], 0.25), sw=92, opacity=0.35),
          path(d, stroke=PURPLE, sw=84),
          path(d, stroke=th["trail"][1], sw=78),
          path(d, stroke=th["trail"][0], sw=62),
          path(d, stroke="#ffffff", sw=6, opacity=0.35, extra='stroke-dasharray="18 26"'))
    # clearings under the level buttons
    for x, y in centres:
        s.add(ellipse(x, H - y + 8, 66, 40, fill=darker(th["trail"][1], 0.2), opacity=0.5),
              ellipse(x, H - y, 62, 36, fill=th["trail"][0], stroke=th["trail"][1], sw=4))
    fx, fy = centres[0]
    sx, sy = fx + (150 if fx < 568 else -150), H - fy + 60
    lx, ly = centres[-1]
    gx, gy = lx + (170 if lx < 568 else -170), H - ly + 10
    # decorations away from the trail, the buttons and the start sign
    pieces = []
    kinds = decorations(th["deco"])
    tries = 0
    placed = []
    wanted = W * H // 19000
    while len(placed) < wanted and tries < 6000:
        tries += 1
        x, y = rng.uniform(20, W - 20), rng.uniform(60, H - 10)
        if min(math.hypot(x - px, (H - y) - py) for px, py in trail[::2]) < 92:
            continue
        if any(math.hypot(x - cx, (H - y) - cy) < 120 for cx, cy in centres) or math.hypot(x - sx, y - sy) < 90 \
                or math.hypot(x - gx - 40, y - gy + 60) < 110:
            continue
        if any(math.hypot(x - px, y - py) < 54 for px, py in placed):
            continue
        if any(((x - (568 + (568 - bx) * 0.55)) / 175.0) ** 2 + ((y - (H - by) - 20) / 100.0) ** 2 < 1
               for bx, by in bends):
            continue
        placed.append((x, y))
        pieces.append((y, pick(rng, kinds)(s, x, y, rng.uniform(0.7, 1.05))))
    if th["deco"] == "meadow":
        for _ in range(W * H // 18000):
            x, y = rng.uniform(10, W - 10), rng.uniform(10, H - 10)
            if min(math.hypot(x - px, (H - y) - py) for px, py in trail[::3]) > 70:
                pieces.append((y, flower(x, y, rng.choice(("#ff6fa5", "#ffd23f", "#ffffff", "#ff8a3d")), 0.9)))
    for _, snippet in sorted(pieces, key=lambda p: p[0]):
        s.add(snippet)
    # goal at the top end of the trail and a start sign at the bottom
    s.add(goal_flag(s, gx, gy))
    s.add(start_sign(s, sx, sy))
    img.alpha_composite(s.render())
    draw_text(img, (sx, sy - 37), "START", 18, stroke_width=3)
    points = [{"x": int(round(x)), "y": int(round(y - BADGE_RISE))} for x, y in centres]
    return img, points


def goal_flag(s, x, y):
    return "".join([
        ellipse(x, y + 4, 70, 20, fill="#2a1650", opacity=0.25),
        rect(x - 5, y - 150, 10, 152, 4, fill="#e0e6f0", stroke=PURPLE, sw=3.5),
        path("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (x + 5, y - 146, x + 90, y - 140, x + 72, y - 118, x + 92, y - 96),
             fill="#ff4d6d", stroke=PURPLE, sw=4),
        circle(x, y - 154, 9, fill="#ffd23f", stroke=PURPLE, sw=3),
        place(ICONS["star"](s), x + 28, y - 138, 30),
    ])


def start_sign(s, x, y):
    return "".join([
        rect(x - 4, y - 40, 8, 42, 3, fill="#8a5a2b", stroke=PURPLE, sw=3),
        rect(x - 42, y - 52, 84, 30, 8, fill="#d59a5c", stroke=PURPLE, sw=3.5),
    ])


# --- the game's land backdrop and surface strip -------------------------------------------

def backdrop_tile(land):
    """One 59 x 59 cell of the dug-out background: a soft block, drawn at 4x and reduced."""
    th = THEMES[land]
    k = 4
    S = TILE * k
    dark, light = hex_rgb(th["back"][0]), hex_rgb(th["back"][1])
    base = Image.new("RGB", (S, S), tuple(int(c * 0.85) for c in dark))
    noise = value_noise(S, S, 44, 1200 + land)
    block = tinted(noise, dark, light)
    mask = Image.new("L", (S, S), 0)
    ImageDraw.Draw(mask).rounded_rectangle((2 * k, 2 * k, S - 2 * k, S - 2 * k), radius=9 * k, fill=255)
    base.paste(block, (0, 0), mask)
    d = ImageDraw.Draw(base)
    hi = tuple(min(255, int(c * 1.18) + 6) for c in light)
    lo = tuple(int(c * 0.7) for c in dark)
    d.rounded_rectangle((2 * k, 2 * k, S - 2 * k, S - 2 * k), radius=9 * k, outline=lo, width=k)
    d.line((10 * k, 4 * k, S - 10 * k, 4 * k), fill=hi, width=k)
    rng = random.Random(1300 + land)
    for _ in range(3):
        x, y = rng.uniform(12 * k, S - 12 * k), rng.uniform(12 * k, S - 12 * k)
        r = rng.uniform(2 * k, 3.5 * k)
        d.ellipse((x - r, y - r * 0.7, x + r, y + r * 0.7), fill=lo)
    return base.resize((TILE, TILE), Image.LANCZOS)


def backdrop(land, cols=22, rows=17):
    tile = backdrop_tile(land)
    out = Image.new("RGB", (cols * TILE, rows * TILE))
    for r in range(rows):
        for c in range(cols):
            out.paste(tile, (c * TILE, r * TILE))
    return out


def surface_strip(land):
    """Sky, horizon and ground lip laid over the map's top row; wraps left to right."""
    th = THEMES[land]
    W, H = 1136, 190
    ground_y = 112
    s = Svg(W, H)
    rng = random.Random(1500 + land)
    sky = s.linear([(0, th["sky"][0]), (1, th["sky"][1])], user=(0, 0, 0, ground_y))
    s.add(rect(0, 0, W, ground_y + 10, fill=sky))

    def periodic(x, base, amp, waves, ph):
        return base - amp * (0.6 * math.sin(ph + 2 * math.pi * waves * x / W) +
                             0.4 * math.sin(ph * 1.3 + 2 * math.pi * (waves * 2 + 1) * x / W))

    for base, amp, waves, col in ((ground_y - 20, 22, 3, th["far"]), (ground_y - 6, 14, 5, mix(th["far"], th["top"][1], 0.5))):
        ph = rng.uniform(0, 6.28)
        pts = [(x, periodic(x, base, amp, waves, ph)) for x in range(0, W + 1, 8)]
        s.add(path("M0,%g " % (ground_y + 10) + " ".join("L%g,%g" % p for p in pts) + " L%g,%g Z" % (W, ground_y + 10),
                   fill=col))
    if th["deco"] == "moon":
        for _ in range(70):
            s.add(circle(rng.uniform(0, W), rng.uniform(2, ground_y - 20), rng.uniform(0.8, 2.0), fill="#ffffff",
                         opacity=rng.uniform(0.5, 1.0)))
        px, py = W * 0.3, 40
        planet = s.linear([(0, "#ffd08a"), (1, "#ff7a9a")])
        s.add(circle(px, py, 22, fill=planet, stroke=PURPLE, sw=3),
              ellipse(px, py + 2, 38, 8, stroke="#ffe9c8", sw=3, extra='transform="rotate(-14,%g,%g)"' % (px, py)))
    else:
        for _ in range(4):
            cx, cy, sc = rng.uniform(60, W - 60), rng.uniform(18, 44), rng.uniform(0.35, 0.5)
            for dx, dy, r in ((-40, 4, 22), (-10, -6, 28), (24, 0, 22)):
                s.add(circle(cx + dx * sc * 1.6, cy + dy * sc, r * sc * 1.4, fill="#ffffff", opacity=0.85))
    # ground body: soil from the surface down, with a ragged bottom edge
    soil = s.linear([(0, th["soil"][0]), (1, th["soil"][1])], user=(0, ground_y, 0, H))
    bottom = []
    for i in range(0, 65):
        x = W * i / 64.0
        bottom.append((x, H - 14 + (10 if i % 2 else 0) + (4 if i % 4 == 1 else 0)))
    body = "M0,%g L%g,%g " % (ground_y, W, ground_y) + " ".join("L%g,%g" % p for p in reversed(bottom)) + " Z"
    s.add(path(body, fill=soil),
          path("M" + " L".join("%g,%g" % p for p in bottom), stroke=PURPLE, sw=3))
    s.add(rect(-4, ground_y - 2, W + 8, 18, 0, fill=th["top"][1], stroke=PURPLE, sw=3.5),
          rect(-4, ground_y - 4, W + 8, 10, 0, fill=th["top"][0]))
    for i in range(0, 58):
        x = W * (i + 0.5) / 58.0
        s.add(circle(x, ground_y + 16, 8, fill=th["top"][1]))
    s.add(path("M0,%g L%g,%g" % (ground_y - 4, W, ground_y - 4), stroke=PURPLE, sw=3.5))
    # pebbles in the soil
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(ground_y + 30, H - 26)
        r = rng.uniform(3, 7)
        s.add(ellipse(x, y, r * 1.4, r, fill=darker(th["soil"][1], 0.2), opacity=0.6))
    # decorations standing on the surface, kept clear of the wrap seam
    kinds = decorations(th["deco"])
    pieces = []
    x = rng.uniform(40, 80)
    while x < W - 60:
        if rng.random() < 0.7:
            pieces.append(pick(rng, kinds)(s, x, ground_y - 3, rng.uniform(0.55, 0.75)))
        x += rng.uniform(70, 140)
    pieces.insert(len(pieces) // 2, landmark(s, th["deco"], W * 0.62, ground_y - 3, 0.7))
    s.add(*pieces)
    return s.render()


def build(counts):
    """All land pictures; counts gives the number of levels of each land."""
    out = {}
    points = {}
    for land in range(1, 6):
        out["GUI/StartGame/SelectLand/img_map%d.png" % land] = island(land)
        img, pts = level_map(land, counts[land])
        out["GUI/StartGame/SelectLevel/img_map%d.jpg" % land] = img
        points[land] = pts
        out["Maps/Land%d/bg_land.jpg" % land] = backdrop(land)
        out["GUI/PlayGame/background_land_%d.png" % land] = surface_strip(land)
    return out, points


def points_json(points, heights):
    """Per land: the level-list picture, its height and the bottom-centre point of every level button."""
    lands = []
    for land in sorted(points):
        rows = ",\n".join('      {"x": %d, "y": %d}' % (p["x"], p["y"]) for p in points[land])
        lands.append('    "%d": {\n      "picture": "GUI/StartGame/SelectLevel/img_map%d.jpg",\n'
                     '      "picture_height": %d,\n      "points": [\n%s\n      ]\n    }'
                     % (land, land, heights[land], rows.replace("      {", "        {")))
    text = ('{\n  "button": {"width": %d, "height": %d},\n  "lands": {\n%s\n  }\n}\n'
            % (BUTTON_W, BUTTON_H, ",\n".join(lands)))
    json.loads(text)
    return text
