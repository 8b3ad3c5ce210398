"""Explosions and the dig effect of each land."""

import math
import random

from .canvas import darker, lighter, rotate_points, star_points
from .palette import LANDS
from .terrain import ground

CX, CY = 29.5, 29.5

# heat ramps of the four explosions: core, flame, outer flame, smoke
BLASTS = {
    "bomb": {"core": "#fffbe0", "mid": "#ffd23a", "outer": "#ff7a1a", "edge": "#d8341a", "smoke": "#5a4a4e",
             "seed": 9},
    "character": {"core": "#fff6d0", "mid": "#ffbe2e", "outer": "#ff5a1a", "edge": "#b8201a", "smoke": "#4a4450",
                  "seed": 17, "debris": True},
    "time": {"core": "#ffffff", "mid": "#fff06a", "outer": "#ffab2e", "edge": "#ff5a1a", "smoke": "#6a5a5a",
             "seed": 18, "ring": True},
    "mine": {"core": "#f4f0ff", "mid": "#ff9ad8", "outer": "#ff3a6a", "edge": "#a0104a", "smoke": "#4e3a58",
             "seed": 19, "sparks": True},
}


def explosion(kind):
    st = BLASTS[kind]
    rnd = random.Random(st["seed"])
    puffs = [(k * 360 / 9 + rnd.uniform(-15, 15), rnd.uniform(0.45, 0.8), rnd.uniform(0.42, 0.55),
              rnd.uniform(0.8, 1.2)) for k in range(9)]
    puffs.append((0.0, 0.0, 0.62, 1.0))
    smoke = [(k * 360 / 7 + rnd.uniform(-20, 20), rnd.uniform(0.4, 0.75), rnd.uniform(0.35, 0.5)) for k in range(7)]
    debris = [(rnd.uniform(0, 360), rnd.uniform(0.7, 1.0), rnd.uniform(0, 360)) for _ in range(6)]
    flicker = [[(rnd.uniform(-8, 8), rnd.uniform(0.9, 1.08)) for _ in range(8)] for _ in range(2)]

    def draw(c, anim, i, n):
        t = i / (n - 1)
        e = 1.0 - (1.0 - min(1.0, t * 2.6)) ** 2           # fast expansion
        R = 14 + 14 * e                                      # fireball radius
        heat = max(0.0, 1.0 - t * 1.15)
        fade = 1.0 if t < 0.7 else max(0.0, 1.0 - (t - 0.7) / 0.36)
        if i == 0:
            c.paint(c.soften(c.circle(CX, CY, 17), 2.5), st["mid"], 0.9)
            c.paint(c.poly(star_points(CX, CY, 26, 6, 8, -90)), st["core"])
            c.paint(c.poly(star_points(CX, CY, 16, 5, 8, -67.5)), st["mid"])
            c.paint(c.circle(CX, CY, 8), (255, 255, 255))
            return
        if st.get("ring") and t < 0.6:
            r = 12 + 16 * (t / 0.6)
            ring = c.sub(c.circle(CX, CY, r), c.circle(CX, CY, r - 3.0 * (1 - t / 0.6) - 0.8))
            c.paint(ring, (255, 255, 255), 0.8 * (1 - t / 0.6))

        def ball(scale, rise=0.0):
            ms = []
            for a, d, r, w in puffs:
                rr = R * r * scale
                if rr < 0.5:
                    continue
                x = CX + d * R * 0.62 * scale * math.cos(math.radians(a))
                y = CY + d * R * 0.62 * scale * math.sin(math.radians(a)) - rise
                ms.append(c.ellipse(x, y, rr * w, rr / w))
            return c.union(*ms) if ms else None

        if t > 0.3:
            k = (t - 0.3) / 0.7
            sm = c.union(*[c.circle(CX + d * R * 0.7 * math.cos(math.radians(a)),
                                    CY + d * R * 0.7 * math.sin(math.radians(a)) - 6 * k, R * r * (0.9 + 0.5 * k))
                           for a, d, r in smoke] + [c.circle(CX, CY - 6 * k, R * 0.9)])
            c.paint(c.soften(sm, 0.6), st["smoke"], 0.8 * fade)
            c.paint(c.inter(c.soften(c.shift(sm, -1.5, -2.0), 1.0), sm), lighter(st["smoke"], 0.3), 0.6 * fade)
        pts = []
        for k, (ja, jr) in enumerate(flicker[i % 2]):
            for a, r in ((-45 + 45 * k + ja, R * (0.95 + 0.12 * heat) * jr), (-22.5 + 45 * k, R * 0.7)):
                pts.append((CX + r * math.cos(math.radians(a)), CY - 2 * t + r * math.sin(math.radians(a))))
        tongues = c.poly(pts)
        flame_w = 0.35 + 0.65 * heat
        if heat > 0.05:
            c.paint(c.scale_mask(tongues, 1.0), st["edge"], fade * min(1.0, heat * 2.5))
        for scale, colour in ((1.0 * flame_w, st["edge"]), (0.86 * flame_w, st["outer"]),
                              (0.64 * heat, st["mid"]), (0.4 * heat * heat, st["core"])):
            m = ball(scale, 4 * t * t)
            if m is not None:
                c.paint(c.soften(m, 0.25 + 0.5 * (colour == st["core"])), colour, fade)
        if heat > 0.2:
            c.paint(c.soften(c.circle(CX, CY, 12 * heat), 2.0), (255, 255, 230), 0.5 * heat)
        if st.get("debris") and 0.1 < t < 0.95:
            for a, d, rot in debris:
                dist = 8 + 22 * d * e
                x = CX + dist * math.cos(math.radians(a))
                y = CY + dist * math.sin(math.radians(a)) + 6 * t * t
                bolt = c.poly(rotate_points([(x - 2.6, y - 1.5), (x + 2.6, y - 1.5), (x + 2.6, y + 1.5), (x - 2.6, y + 1.5)],
                                            rot + 200 * t, x, y))
                c.paint(c.grow(bolt, 0.7), "#1a1a24", fade)
                c.paint(bolt, "#c0c6d4", fade)
        if st.get("sparks") and t < 0.8:
            for a, d, rot in debris:
                dist = 10 + 18 * d * e
                x0 = CX + (dist - 6) * math.cos(math.radians(a))
                y0 = CY + (dist - 6) * math.sin(math.radians(a))
                x1 = CX + dist * math.cos(math.radians(a))
                y1 = CY + dist * math.sin(math.radians(a))
                c.paint(c.line([(x0, y0), (x1, y1)], 1.5), "#fff6a0", 1 - t)
    return draw


# --- dig effect -------------------------------------------------------------

# effect animation = facing - 1: up, left, down, right; angle turns the
# right-facing layout to that facing (clockwise degrees)
DIG_ANGLES = {0: -90, 1: 180, 2: 90, 3: 0}


def dig(land):
    p = LANDS[land]
    tex = ground(land).img
    rnd = random.Random(5000 + land)
    clods = [(rnd.uniform(-70, 70), rnd.uniform(0.6, 1.0), rnd.uniform(2.6, 4.2), rnd.uniform(0, 360),
              rnd.choice([-1, 1])) for _ in range(9)]
    cols = [p["ground"], p["ground_dark"], p["ground_light"]]

    def draw(c, anim, i, n):
        ang = DIG_ANGLES[anim]
        t = (i + 1) / n
        # the ground still ahead of the drill tip crumbles away as the machine comes in
        tip = -2.0 + 59.0 * (2 * i + 1) / 17.0 * 1.08
        edge = []
        for k in range(13):
            y = k * 59 / 12
            edge.append((tip + 3.0 * math.sin(k * 2.1 + i), y))
        rest = c.poly(rotate_points(edge + [(62, 62), (62, -3)], ang, CX, CY))
        if tip < 59:
            layer = tex.copy()
            layer.putalpha(rest)
            c.paste(layer)
            c.paint(c.sub(c.grow(rest, 1.2), rest), darker(p["ground_dark"], 0.3), 0.7)
        # chunks thrown back past the machine
        for k, (a, sp, r, rot, side) in enumerate(clods):
            age = (t + k * 0.07) % 1.0 if k % 3 else t
            d = 4 + 26 * sp * age
            base_x = max(4.0, min(55.0, tip))
            x = base_x - d * 0.7 * abs(math.cos(math.radians(a)))
            y = CY + side * d * abs(math.sin(math.radians(a))) + (a / 70) * 4
            rr = r * (1.0 - 0.4 * age)
            pts = rotate_points([(x - rr, y), (x - rr * 0.3, y - rr), (x + rr, y - rr * 0.4), (x + rr * 0.6, y + rr)],
                                rot + age * 200, x, y)
            pts = rotate_points(pts, ang, CX, CY)
            m = c.poly(pts)
            c.paint(c.grow(m, 0.7), darker(p["ground_dark"], 0.35), 1 - age * 0.6)
            c.paint(m, cols[k % 3], 1 - age * 0.6)
        # dust
        for k in range(3):
            x = max(6.0, min(53.0, tip)) - 6 - k * 6 * t
            y = CY + (k - 1) * 10 * t
            dx, dy = rotate_points([(x, y)], ang, CX, CY)[0]
            c.paint(c.soften(c.circle(dx, dy, 3 + 6 * t), 1.5), p["ground_light"], 0.45 * (1 - t))
    return draw
