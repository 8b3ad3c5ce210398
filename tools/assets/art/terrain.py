"""Seamless ground, walls and bricks of each land, one 59 x 59 cell each."""

import math
import random

from PIL import Image

from .canvas import Canvas, darker, lighter, mix, rotate_points
from .items import dirt_gold_nuggets, glint
from .palette import LANDS

T = 59.0


def _wrapped(c, fn, x, y, reach):
    """Draw fn at (x, y) and at every copy that wraps into the cell."""
    for dx in (-T, 0.0, T):
        for dy in (-T, 0.0, T):
            if -reach <= x + dx <= T + reach and -reach <= y + dy <= T + reach:
                fn(x + dx, y + dy)


def ground(land):
    """The land's diggable ground as a hi-res canvas (tiles seamlessly)."""
    p = LANDS[land]
    rnd = random.Random(1000 + land)
    c = Canvas()
    c.paint(c.rect(0, 0, T, T), p["ground"])
    # soft mottling
    for _ in range(14):
        x, y, r = rnd.uniform(0, T), rnd.uniform(0, T), rnd.uniform(6, 13)
        col = p["ground_dark"] if rnd.random() < 0.5 else p["ground_light"]
        _wrapped(c, lambda X, Y: c.paint(c.soften(c.circle(X, Y, r), 3.0), col, 0.28), x, y, r + 8)
    name = p["name"]
    if name == "desert":
        for k in range(4):
            y0 = 7 + k * 14.75 + rnd.uniform(-2, 2)
            pts = [(x, y0 + 2.2 * math.sin(2 * math.pi * (x / T) * 2 + k)) for x in [i * 1.0 for i in range(-1, 61)]]
            c.paint(c.line(pts, 1.1, round_ends=False), p["ground_dark"], 0.4)
            c.paint(c.line([(x, y - 1.2) for x, y in pts], 0.8, round_ends=False), p["ground_light"], 0.6)
    if name == "moon":
        # craters lit from the top left: a bright rim, a shaded bowl, a lit far side
        for r in (7.5, 4.0):
            x, y = rnd.uniform(0, T), rnd.uniform(0, T)

            def crater(X, Y, r=r):
                c.paint(c.soften(c.grow(c.ellipse(X, Y, r, r * 0.8), 1.2), 0.6), p["ground_light"], 0.65)
                c.paint(c.ellipse(X, Y, r, r * 0.8), p["ground_dark"], 0.9)
                c.paint(c.soften(c.ellipse(X + r * 0.22, Y + r * 0.2, r * 0.72, r * 0.56), 0.6),
                        mix(p["ground"], p["ground_dark"], 0.2))
            _wrapped(c, crater, x, y, 11)
    # pebbles
    count = {"meadow": 10, "desert": 5, "snow": 6, "volcano": 9, "moon": 4}[name]
    for _ in range(count):
        x, y = rnd.uniform(0, T), rnd.uniform(0, T)
        rx, ry = rnd.uniform(1.6, 3.4), rnd.uniform(1.2, 2.4)
        col = p["pebble"]

        angle = rnd.uniform(0, 180)

        def pebble(X, Y, rx=rx, ry=ry, col=col, angle=angle):
            m = c.ellipse(X, Y, rx, ry)
            if name == "volcano":   # glowing embers
                c.paint(c.soften(m, 1.0), col, 0.5)
                c.paint(c.scale_mask(m, 0.8), lighter(col, 0.3))
            elif name == "moon":    # crystal shards
                shard = c.poly(rotate_points([(X, Y - ry * 1.6), (X + rx * 0.7, Y), (X, Y + ry * 0.8), (X - rx * 0.7, Y)],
                                             angle - 90, X, Y))
                c.paint(c.soften(c.grow(shard, 1.0), 1.2), col, 0.35)
                c.paint(c.grow(shard, 0.5), darker(p["ground_dark"], 0.3))
                c.paint(shard, col)
                c.paint(c.sub(shard, c.shift(shard, 0.6, 0.6)), (255, 255, 255), 0.7)
            else:
                c.paint(c.grow(m, 0.7), darker(p["ground_dark"], 0.2), 0.8)
                c.paint(m, col)
                c.paint(c.sub(m, c.shift(m, 0.5, 0.6)), (255, 255, 255), 0.5)
        _wrapped(c, pebble, x, y, 5)
    # specks
    for _ in range(40):
        x, y = rnd.uniform(0, T), rnd.uniform(0, T)
        col = p["ground_dark"] if rnd.random() < 0.6 else p["ground_light"]
        _wrapped(c, lambda X, Y, col=col: c.paint(c.circle(X, Y, 0.55), col, 0.8), x, y, 1)
    if name == "snow":
        for _ in range(4):
            x, y = rnd.uniform(4, T - 4), rnd.uniform(4, T - 4)
            glint(c, x, y, 2.6, 0.9)
    return c


def ground_tile(land):
    return ground(land).image()


def ground_with_gold(land):
    c = ground(land)
    dirt_gold_nuggets(c, [(15, 17, 1.5), (41, 24, 1.9), (24, 42, 1.7), (47, 47, 1.2)])
    for x, y in ((18, 14), (44, 21)):
        glint(c, x, y, 4.0, 0.9)
    return c.image()


def wall(land):
    """Indestructible wall: a heavy bevelled block, dressed in the land's own way."""
    p = LANDS[land]
    c = Canvas()
    rnd = random.Random(2000 + land)
    name = p["name"]
    c.paint(c.rect(0, 0, T, T), p["wall_dark"])
    face = c.rrect(2.5, 2.5, 56.5, 56.5, 4 if name == "moon" else 7)
    c.paint(face, c.linear(0, 0, T, T, [(0, lighter(p["wall"], 0.15)), (1, darker(p["wall"], 0.15))]))
    for _ in range(10):
        x, y, r = rnd.uniform(6, 53), rnd.uniform(6, 53), rnd.uniform(3, 8)
        col = p["wall_light"] if rnd.random() < 0.5 else p["wall_dark"]
        c.paint(c.inter(c.soften(c.circle(x, y, r), 2.0), face), col, 0.22)
    top = c.sub(face, c.shift(face, 2.0, 2.4))
    c.paint(c.inter(top, face), p["wall_light"], 0.85)
    bot = c.sub(face, c.shift(face, -2.0, -2.4))
    c.paint(c.inter(bot, face), darker(p["wall_dark"], 0.2), 0.7)
    groove = darker(p["wall_dark"], 0.2)
    if name == "meadow":
        # a granite block with cracks and moss on top
        for pts in ([(14, 12), (19, 22), (16, 30)], [(40, 40), (46, 46), (44, 53)], [(36, 14), (41, 18)]):
            crack = c.line(pts, 1.1)
            c.paint(crack, groove, 0.8)
            c.paint(c.shift(crack, 0.7, 0.7), p["wall_light"], 0.45)
        moss = c.union(c.rrect(2, 1, 57, 6, 3), c.ellipse(12, 6, 7, 3), c.ellipse(33, 6.5, 9, 3.4), c.ellipse(50, 5.5, 5, 2.5))
        c.paint(c.grow(moss, 0.7), "#2f6a1e")
        c.paint(moss, c.linear(0, 1, 0, 9, [(0, "#9be25a"), (1, "#4caa2c")]))
    elif name == "desert":
        # sandstone strata and a carved sun
        for y in (17, 31, 44):
            c.paint(c.inter(c.line([(3, y), (56, y + 1.5)], 0.9, round_ends=False), face), groove, 0.45)
            c.paint(c.inter(c.line([(3, y + 1.2), (56, y + 2.7)], 0.7, round_ends=False), face), p["wall_light"], 0.4)
        sun = c.sub(c.circle(29.5, 29.5, 8), c.circle(29.5, 29.5, 5.5))
        rays = c.union(*[c.line(rotate_points([(29.5, 18.5), (29.5, 15.5)], k * 45, 29.5, 29.5), 1.4) for k in range(8)])
        carve = c.union(sun, rays)
        c.paint(carve, groove, 0.7)
        c.paint(c.sub(c.shift(carve, 0.7, 0.7), carve), p["wall_light"], 0.6)
    elif name == "snow":
        cap = c.union(c.rrect(2, 1, 57, 8, 3), c.ellipse(14, 8, 8, 3), c.ellipse(40, 8.5, 9, 3.2))
        c.paint(c.grow(cap, 0.8), "#9cc4e8")
        c.paint(cap, "#ffffff")
        c.paint(c.inter(c.poly([(14, 40), (38, 16), (43, 19), (19, 45)]), face), (255, 255, 255), 0.35)
        c.paint(c.inter(c.poly([(30, 46), (46, 30), (48, 32), (32, 48)]), face), (255, 255, 255), 0.25)
    elif name == "volcano":
        # basalt columns with glowing seams
        for x in (20, 39):
            c.paint(c.inter(c.line([(x, 3), (x - 1, 56)], 1.0, round_ends=False), face), groove, 0.8)
        seam = c.line([(5, 24), (14, 28), (22, 25), (31, 35), (40, 31), (54, 38)], 1.0)
        c.paint(c.soften(seam, 0.8), (255, 110, 30), 0.8)
        c.paint(seam, "#ffb347")
    elif name == "moon":
        # a riveted hull plate of the moon base with a cyan lamp
        for pts in ([(3, 29.5), (56, 29.5)], [(29.5, 3), (29.5, 56)]):
            c.paint(c.inter(c.line(pts, 1.0, round_ends=False), face), groove, 0.7)
            c.paint(c.inter(c.line([(x + 0.8, y + 0.8) for x, y in pts], 0.6, round_ends=False), face),
                    p["wall_light"], 0.5)
        for x in (8, 22, 37, 51):
            for y in (8, 22, 37, 51):
                rivet = c.circle(x, y, 1.5)
                c.paint(c.shift(rivet, 0.5, 0.6), groove, 0.8)
                c.paint(rivet, p["wall_light"])
        lamp = c.rrect(24.5, 24.5, 34.5, 34.5, 2.5)
        c.paint(c.soften(c.grow(lamp, 1.5), 1.5), p["pebble"], 0.6)
        c.paint(c.grow(lamp, 0.8), groove)
        c.paint(lamp, c.linear(0, 24.5, 0, 34.5, [(0, "#e8fbff"), (1, p["pebble"])]))
    return c.image()


def breakable(land):
    """Breakable wall: staggered bricks with cracks (an explosion knocks it down)."""
    p = LANDS[land]
    c = Canvas()
    c.paint(c.rect(0, 0, T, T), p["mortar"])
    rows = 4
    h = T / rows
    rnd = random.Random(3000 + land)
    for r in range(rows):
        off = 0.0 if r % 2 == 0 else T / 4
        for k in range(-1, 3):
            x0 = off + k * T / 2 + 1.0
            x1 = off + (k + 1) * T / 2 - 1.0
            y0, y1 = r * h + 1.0, (r + 1) * h - 1.0
            b = c.rrect(x0, y0, x1, y1, 1.8)
            col = mix(p["brick"], p["brick_dark"], rnd.uniform(0.0, 0.3))
            c.paint(b, c.linear(0, y0, 0, y1, [(0, lighter(col, 0.2)), (1, darker(col, 0.15))]))
            c.paint(c.inter(c.sub(b, c.shift(b, 0.8, 0.9)), b), (255, 255, 255), 0.45)
            c.paint(c.inter(c.sub(b, c.shift(b, -0.8, -0.9)), b), p["brick_dark"], 0.6)
    crack = c.union(c.line([(30, 4), (26, 15), (31, 24), (27, 35)], 1.1), c.line([(31, 24), (38, 28)], 0.9),
                    c.line([(14, 38), (19, 45), (16, 53)], 0.9))
    c.paint(crack, darker(p["brick_dark"], 0.45), 0.9)
    c.paint(c.shift(crack, 0.6, 0.6), lighter(p["brick"], 0.4), 0.35)
    glow = {"volcano": (255, 120, 30), "moon": p["pebble"]}.get(p["name"])
    if glow:
        c.paint(c.soften(crack, 0.8), glow, 0.8)
    c.paint(c.sub(c.rect(0, 0, T, T), c.rect(0, 0, T, T - 1.0)), darker(p["brick_dark"], 0.3), 0.5)
    return c.image()


def make_tile_images(land):
    return {1: ground_tile(land), 3: wall(land), 11: ground_with_gold(land), 12: breakable(land)}


def blank():
    return Image.new("RGBA", (59, 59), (0, 0, 0, 0))
