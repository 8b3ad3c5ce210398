"""Loose objects and pick-ups: gems, stones, gold, boxes, fuel, hearts, snowflakes, the door."""

import math
import random

from .canvas import Canvas, darker, lighter, outline_of, rotate_points, star_points, transform_hires

CX, CY = 29.5, 29.5

GEM_COLOURS = {1: "#35c8ff", 2: "#46e06a", 3: "#ff4f7a"}


def glint(c, x, y, r, opacity=1.0):
    """A four-pointed white sparkle."""
    if r <= 0.2:
        return
    c.paint(c.soften(c.circle(x, y, r * 0.9), 0.8), (255, 255, 255), 0.5 * opacity)
    c.paint(c.poly(star_points(x, y, r, r * 0.18, 4, -90)), (255, 255, 255), opacity)


def fade_out(c, picture, t, grow, rise):
    """The vanishing step t (0..1) of a picture: it swells, lifts and fades."""
    g = Canvas()
    picture(g)
    c.paste(transform_hires(g.img, 0, 1.0 + grow * t, 0, -rise * t), 1.0 - t)


# --- diamonds ------------------------------------------------------------

def _gem(c, colour, turn=0):
    """A brilliant-cut gem; `turn` rolls the facet lighting to suggest rotation."""
    G = [(8.5, 22), (19, 22), (29.5, 22), (40, 22), (50.5, 22)]
    U = [(18, 10.5), (29.5, 10.5), (41, 10.5)]
    P = (29.5, 51)
    body = c.poly([G[0], U[0], U[2], G[4], P])
    c.paint(c.grow(body, 1.7), outline_of(colour))
    crown = [[G[0], U[0], G[1]], [U[0], U[1], G[2], G[1]], [U[1], U[2], G[3], G[2]], [U[2], G[4], G[3]]]
    pav = [[G[0], G[1], P], [G[1], G[2], P], [G[2], G[3], P], [G[3], G[4], P]]
    crown_l = [0.35, 0.62, 0.28, 0.05]
    pav_l = [0.05, 0.22, -0.18, -0.38]
    for k, f in enumerate(crown):
        t = crown_l[(k + turn) % 4]
        c.paint(c.poly(f), lighter(colour, t) if t >= 0 else darker(colour, -t))
    for k, f in enumerate(pav):
        t = pav_l[(k + turn) % 4]
        c.paint(c.poly(f), lighter(colour, t) if t >= 0 else darker(colour, -t))
    edges = c.union(c.line([G[0], G[4]], 0.7), c.line([G[1], P], 0.5), c.line([G[2], P], 0.5),
                    c.line([G[3], P], 0.5), c.line([U[0], G[1]], 0.5), c.line([U[1], G[2]], 0.5),
                    c.line([U[2], G[3]], 0.5), c.line([U[1], G[1]], 0.4), c.line([U[1], G[3]], 0.4))
    c.paint(c.inter(edges, body), lighter(colour, 0.75), 0.55)
    rim = c.sub(body, c.shift(body, 0.9, 1.2))
    c.paint(c.inter(rim, body), (255, 255, 255), 0.55)
    return body


def diamond(level):
    colour = GEM_COLOURS[level]

    def draw(c, anim, i, n):
        if anim == 0:
            _gem(c, colour, turn=(i // 2) % 4)
            spots = [(19.5, 13.5), (41.5, 21.5), (24, 30)]
            ph = i / n
            for k, (x, y) in enumerate(spots):
                s = math.sin(math.pi * ((ph * 2 + k / 3.0) % 1.0))
                glint(c, x, y, 7.5 * max(0.0, s) ** 2)
        else:
            t = i / n
            fade_out(c, lambda g: _gem(g, colour), t, 0.35, 3)
            rnd = random.Random(400 + level)
            for k in range(7):
                a = math.radians(k * 360 / 7 + rnd.uniform(-15, 15))
                d = 8 + 20 * t
                glint(c, CX + d * math.cos(a), CY + d * math.sin(a), 5.5 * (1 - t * 0.8), 1.0 - t * 0.5)
    return draw


def gem_icon(c, level=1):
    _gem(c, GEM_COLOURS[level])


# --- stone ---------------------------------------------------------------

def stone(c, anim=0, i=0, n=1):
    body = c.circle(CX, CY + 0.5, 25.5)
    c.paint(c.grow(body, 1.7), "#2e2f3a")
    c.paint(body, c.radial(21, 20, 36, [(0.0, "#d9dce4"), (0.45, "#9fa4b2"), (1.0, "#4f5363")]))
    rnd = random.Random(66)
    for _ in range(9):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(6, 19)
        x, y = CX + d * math.cos(a), CY + d * math.sin(a)
        r = rnd.uniform(1.4, 3.4)
        pit = c.inter(c.ellipse(x, y, r, r * 0.8), body)
        c.paint(pit, "#5d6272", 0.75)
        c.paint(c.inter(c.sub(pit, c.shift(pit, -0.6, -0.6)), body), "#e6e8ee", 0.6)
    crack = c.line([(37, 12), (34, 19), (38, 24), (35, 30)], 0.9)
    c.paint(c.inter(crack, body), "#434755", 0.8)
    shade = c.sub(body, c.shift(c.circle(CX, CY + 0.5, 25.5), -3.0, -3.5))
    c.paint(c.soften(shade, 1.0), (25, 20, 45), 0.45)
    c.paint(c.inter(c.soften(c.ellipse(21, 16, 9, 5.5), 1.3), body), (255, 255, 255), 0.5)


# --- gold ----------------------------------------------------------------

GOLD = "#ffc21a"


def _nugget(c, pts, colour=GOLD):
    m = c.poly(pts)
    c.paint(c.grow(m, 1.4), "#7a4a00")
    c.paint(m, c.linear(0, min(p[1] for p in pts), 0, max(p[1] for p in pts),
                        [(0, "#fff3a6"), (0.45, colour), (1, "#c07800")]))
    c.paint(c.inter(c.sub(m, c.shift(m, 0.9, 1.1)), m), (255, 255, 255), 0.7)
    return m


def gold_pile(c, anim=0, i=0, n=1, sparkle=True):
    _nugget(c, [(8, 50), (12, 40), (22, 36), (30, 42), (28, 51)])
    _nugget(c, [(27, 51), (29, 38), (40, 33), (51, 41), (52, 51)])
    _nugget(c, [(16, 40), (20, 27), (31, 21), (41, 28), (38, 40), (27, 44)])
    # a coin leaning on the pile
    coin = c.ellipse(38, 44, 9, 7.5)
    c.paint(c.grow(coin, 1.3), "#7a4a00")
    c.paint(coin, c.radial(35, 41, 10, [(0, "#fff6b5"), (0.6, "#ffcd2a"), (1, "#d08a00")]))
    c.paint(c.sub(c.ellipse(38, 44, 6, 5), c.ellipse(38, 44, 4.8, 3.8)), "#b86f00", 0.8)
    if sparkle:
        ph = i / max(1, n)
        for k, (x, y) in enumerate([(25, 26), (44, 37), (15, 43)]):
            s = math.sin(math.pi * ((ph + k / 3.0) % 1.0))
            glint(c, x, y, 6.5 * max(0.0, s) ** 3)


def dirt_gold_nuggets(c, spots):
    for x, y, s in spots:
        pts = [(x - 3 * s, y + 1.5 * s), (x - 1.5 * s, y - 2 * s), (x + 2 * s, y - 2.5 * s), (x + 3.2 * s, y + 1 * s),
               (x + 0.5 * s, y + 2.6 * s)]
        _nugget(c, pts)


# --- gold box -------------------------------------------------------------

def _chest(c, lid_open=0.0, lid_up=0.0):
    band = "#ffcc33"
    base = c.rrect(8, 25, 51, 52, 4)
    c.paint(c.grow(base, 1.7), "#3a1d08")
    c.paint(base, c.linear(0, 25, 0, 52, [(0, "#c97a3a"), (1, "#7a3f16")]))
    for y in (33, 41):
        c.paint(c.inter(c.line([(8, y), (51, y)], 0.6), base), "#5e2d0c", 0.6)
    for x0 in (8, 44):
        b = c.rect(x0, 25, x0 + 7, 52)
        c.paint(c.inter(b, base), c.linear(0, 25, 0, 52, [(0, "#fff0a0"), (0.5, band), (1, "#c58a00")]))
    c.paint(c.inter(c.rect(8, 25, 51, 28), base), "#ffdf66")
    # lid
    lid_pts = [(7, 27), (7, 17), (12, 10), (47, 10), (52, 17), (52, 27)]
    lid_pts = [(x, y - lid_up) for x, y in lid_pts]
    if lid_open:
        lid_pts = rotate_points(lid_pts, -lid_open, 7, 27 - lid_up)
    lid = c.poly(lid_pts)
    c.paint(c.grow(lid, 1.7), "#3a1d08")
    c.paint(lid, c.linear(0, 10, 0, 27, [(0, "#d88a48"), (1, "#8a4a1c")]))
    bands = c.union(*[c.poly(rotate_points([(x0 - 0.0, 8 - lid_up), (x0 + 7, 8 - lid_up), (x0 + 7, 28 - lid_up),
                                            (x0, 28 - lid_up)], -lid_open, 7, 27 - lid_up)) for x0 in (8, 44)])
    c.paint(c.inter(bands, lid), c.linear(0, 10, 0, 27, [(0, "#fff3a6"), (1, "#d39400")]))
    c.paint(c.inter(c.sub(lid, c.shift(lid, 0.8, 1.2)), lid), (255, 255, 255), 0.55)
    if not lid_open:
        lock = c.rrect(25, 22, 34, 33, 2)
        c.paint(c.grow(lock, 1.2), "#6a4000")
        c.paint(lock, c.linear(0, 22, 0, 33, [(0, "#fff6c0"), (1, "#e0a000")]))
        c.paint(c.rrect(28.5, 26, 30.5, 30.5, 1), "#5a3200")
    return base


def box_gold(c, anim, i, n):
    if anim == 0:
        _chest(c)
        t = i / n
        sx = -10 + 80 * t
        streak = c.poly([(sx, 8), (sx + 7, 8), (sx - 9, 54), (sx - 16, 54)])
        shine = c.union(c.rrect(8, 25, 51, 52, 4), c.poly([(7, 27), (7, 17), (12, 10), (47, 10), (52, 17), (52, 27)]))
        c.paint(c.inter(streak, shine), (255, 255, 230), 0.45)
        glint(c, 12 + 36 * ((t * 2) % 1.0) if t < 0.5 else 48, 12, 5.5 * math.sin(math.pi * ((t * 2) % 1.0)))
    else:
        t = i / n
        g = Canvas()
        _chest(g, lid_open=40 * t + 10, lid_up=4 * t)
        # gold bursting out of the open chest
        for k in range(6):
            a = math.radians(-150 + k * 24)
            d = 6 + 22 * t
            x, y = 30 + d * math.cos(a), 24 + d * math.sin(a) + 18 * t * t
            coin = g.ellipse(x, y, 3.4, 2.8)
            g.paint(g.grow(coin, 0.9), "#7a4a00")
            g.paint(coin, "#ffd23a")
        c.paste(g.img, 1.0 if t < 0.5 else 1.0 - (t - 0.5) * 2)
        glint(c, 30, 20, 10 * (1 - t), 1 - t)


# --- weapon boxes ---------------------------------------------------------

BOX_COLOURS = {"bomb": "#3d7bff", "rocket": "#ff4d3d", "time": "#27c46b", "mine": "#a855f7"}


def crate(c, colour):
    m = c.rrect(6, 8, 53, 53, 5)
    c.paint(c.grow(m, 1.7), "#3b2208")
    c.paint(m, c.linear(0, 8, 0, 53, [(0, "#e0a060"), (1, "#9a5a26")]))
    inner = c.rrect(11, 13, 48, 48, 3)
    c.paint(inner, c.linear(0, 13, 0, 48, [(0, "#b87638"), (1, "#8a4c1c")]))
    for y in (22, 31, 40):
        c.paint(c.inter(c.line([(11, y), (48, y)], 0.6), inner), "#6e3a12", 0.55)
    c.paint(c.sub(m, c.shift(m, 0.9, 1.2)), (255, 240, 210), 0.5)
    for x, y in ((9, 11), (50, 11), (9, 50), (50, 50)):
        c.paint(c.circle(x, y, 1.5), "#f4e3c0")
    badge = c.circle(CX, 30.5, 14.5)
    c.paint(c.grow(badge, 1.5), outline_of(colour))
    c.paint(badge, c.radial(25, 25, 20, [(0, lighter(colour, 0.45)), (0.6, colour), (1, darker(colour, 0.3))]))
    c.paint(c.inter(c.soften(c.ellipse(26, 22, 9, 4.5), 0.6), badge), (255, 255, 255), 0.45)


def weapon_box(kind):
    colour = BOX_COLOURS[kind]

    def paint_box(c):
        crate(c, colour)
        icon = Canvas()
        WEAPON_ICONS[kind](icon)
        c.paste(transform_hires(icon.img, 0, 0.52, 0, 1.0))

    def draw(c, anim, i, n):
        if anim == 0:
            paint_box(c)
        else:
            t = i / n
            fade_out(c, paint_box, t, 0.16, 2)
            for k in range(8):
                a = math.radians(k * 45 + 22)
                d = 10 + 20 * t
                glint(c, CX + d * math.cos(a), CY + d * math.sin(a), 4.5 * (1 - t * 0.7), 1 - t * 0.6)
    return draw


# --- fuel ----------------------------------------------------------------

def _fuel_can(c):
    red = "#ff3b30"
    body = c.union(c.rrect(10, 14, 49, 54, 5), c.poly([(10, 22), (22, 8), (32, 8), (32, 16), (18, 22)]))
    handle = c.sub(c.rrect(30, 7, 48, 18, 4), c.rrect(34, 10, 44, 15, 2))
    spout = c.poly([(10, 16), (6, 6), (10, 4), (16, 12)])
    c.paint(c.grow(c.union(body, handle, spout), 1.7), "#4a0a05")
    c.paint(spout, c.linear(0, 4, 0, 16, [(0, "#d0d4da"), (1, "#7d828c")]))
    c.paint(handle, c.linear(0, 7, 0, 18, [(0, "#ff8a80"), (1, "#c0201a")]))
    c.paint(body, c.linear(10, 0, 49, 0, [(0, "#ff7a6a"), (0.35, red), (1, "#a3120c")]))
    emb = c.rrect(15, 24, 44, 49, 3)
    c.paint(c.sub(emb, c.shift(emb, -0.8, -0.8)), "#ffb0a8", 0.7)
    c.paint(c.sub(emb, c.shift(emb, 0.8, 0.8)), "#7a0a05", 0.6)
    drop = c.union(c.circle(29.5, 40, 6.5), c.poly([(23.6, 37.5), (29.5, 27), (35.4, 37.5)]))
    c.paint(c.grow(drop, 1.1), "#5a3a00")
    c.paint(drop, c.linear(0, 27, 0, 47, [(0, "#fff4a0"), (1, "#ffb400")]))
    c.paint(c.inter(c.ellipse(27, 38, 2, 3), drop), (255, 255, 255), 0.8)
    c.paint(c.inter(c.soften(c.ellipse(18, 20, 5, 9), 0.8), body), (255, 255, 255), 0.35)


def fuel(c, anim, i, n):
    if anim == 0:
        _fuel_can(c)
    else:
        t = i / n
        fade_out(c, _fuel_can, t, 0.18, 3)
        for k in range(6):
            x = 14 + k * 6.5
            y = 40 - 30 * t - (k % 2) * 6
            b = c.circle(x, y, 2.2 * (1 - t) + 0.6)
            c.paint(b, "#fff1a0", 1 - t)


# --- extra life ------------------------------------------------------------

def heart_mask(c, cx, cy, s):
    return c.union(c.circle(cx - 8.5 * s, cy - 5 * s, 10.2 * s), c.circle(cx + 8.5 * s, cy - 5 * s, 10.2 * s),
                   c.poly([(cx - 18.2 * s, cy - 2.2 * s), (cx, cy + 19 * s), (cx + 18.2 * s, cy - 2.2 * s),
                           (cx, cy - 4 * s)]))


def hp_up(c, anim=0, i=0, n=8):
    beat = [0.0, 0.7, 1.0, 0.55, 0.2, 0.5, 0.25, 0.0]
    s = 1.0 + 0.1 * beat[i % len(beat)]
    h = heart_mask(c, CX, 31, 1.12 * s)
    c.paint(c.soften(h, 2.5 * s), (255, 90, 140), 0.35 * beat[i % len(beat)])
    c.paint(c.grow(h, 1.7), "#5a0620")
    c.paint(h, c.radial(22, 19, 34, [(0, "#ffa3b8"), (0.45, "#ff2e5f"), (1, "#a3002c")]))
    c.paint(c.inter(c.soften(c.ellipse(20, 20, 6.5, 4.2), 0.6), h), (255, 255, 255), 0.75)
    plus = c.union(c.rrect(27.2, 25, 31.8, 40, 1), c.rrect(22, 30.2, 37, 34.8, 1))
    c.paint(c.grow(plus, 0.9), "#a3002c", 0.8)
    c.paint(plus, (255, 255, 255))


# --- snowflake --------------------------------------------------------------

def snowflake_mask(c, cx, cy, r, angle):
    parts = []
    for k in range(6):
        a = angle + k * 60
        arm = rotate_points([(cx, cy), (cx, cy - r)], a, cx, cy)
        parts.append(c.line(arm, 3.2))
        for d, l in ((0.45, 0.32), (0.72, 0.24)):
            base = (cx, cy - r * d)
            for side in (-1, 1):
                tip = (cx + side * r * l * 0.87, cy - r * d - r * l * 0.5)
                parts.append(c.line(rotate_points([base, tip], a, cx, cy), 2.4))
    parts.append(c.poly(rotate_points([(cx, cy - 6), (cx + 5.2, cy - 3), (cx + 5.2, cy + 3), (cx, cy + 6),
                                       (cx - 5.2, cy + 3), (cx - 5.2, cy - 3)], angle, cx, cy)))
    return c.union(*parts)


def snow_flake(c, anim=0, i=0, n=8):
    angle = 60.0 * i / n
    m = snowflake_mask(c, CX, CY, 24, angle)
    c.paint(c.soften(m, 2.2), (120, 210, 255), 0.55)
    c.paint(c.grow(m, 1.4), "#0d3f7a")
    c.paint(m, c.radial(CX - 6, CY - 8, 30, [(0, "#ffffff"), (0.5, "#bfeaff"), (1, "#4fb4ff")]))
    c.paint(c.circle(CX, CY, 2.5), (255, 255, 255))
    glint(c, CX + 14 * math.cos(math.radians(angle * 6 - 60)), CY + 14 * math.sin(math.radians(angle * 6 - 60)),
          5 * abs(math.sin(math.pi * i / n)))


# --- exit door --------------------------------------------------------------

def _door_frame(c):
    frame = c.sub(c.union(c.rrect(6, 6, 53, 56, 6), c.ellipse(29.5, 14, 23.5, 11)), c.rrect(12, 14, 47, 56, 3))
    arch_in = c.union(c.rrect(12, 16, 47, 56, 2), c.ellipse(29.5, 16, 17.5, 8))
    return frame, arch_in


def _portal(c, inner, phase):
    c.paint(inner, c.radial(29.5, 34, 26, [(0, "#ffffff"), (0.3, "#b6ffef"), (0.7, "#2fd6c6"), (1, "#137a9a")]))
    for k in range(3):
        ring = c.sub(c.ellipse(29.5, 34, 6 + ((k * 7 + phase * 21) % 21), 9 + ((k * 9 + phase * 27) % 27)),
                     c.ellipse(29.5, 34, 4.5 + ((k * 7 + phase * 21) % 21), 7.5 + ((k * 9 + phase * 27) % 27)))
        c.paint(c.inter(ring, inner), (255, 255, 255), 0.35)


def door(c, anim, i, n):
    frame, inner = _door_frame(c)
    c.paint(c.grow(c.union(frame, inner), 1.7), "#1c2140")
    phase = i / n
    if anim == 0:
        c.paint(inner, "#161a33")
        open_t = i / (n - 1)
        glow = c.inter(c.rect(29.5 - 17.5 * open_t, 0, 29.5 + 17.5 * open_t, 59), inner)
        _portal_layer = Canvas()
        _portal(_portal_layer, inner, phase)
        masked = _portal_layer.img.copy()
        masked.putalpha(glow)
        c.paste(masked)
        # two door leaves slide apart
        w = 17.5 * (1 - open_t)
        for side in (-1, 1):
            x0 = 29.5 if side > 0 else 29.5 - w
            x1 = 29.5 + w if side > 0 else 29.5
            if side > 0:
                x0, x1 = 47 - w, 47
            else:
                x0, x1 = 12, 12 + w
            leaf = c.inter(c.rect(x0, 0, x1, 59), inner)
            c.paint(leaf, c.linear(x0, 0, x1, 0, [(0, "#7a86b8"), (1, "#4a5488")]))
            c.paint(c.inter(c.rect(x0, 30, x1, 33), leaf), "#ffcf33")
    else:
        _portal(c, inner, phase)
        for k in range(4):
            a = phase * 360 + k * 90
            x = 29.5 + 9 * math.cos(math.radians(a))
            y = 36 + 12 * math.sin(math.radians(a))
            glint(c, x, y, 3.5)
    c.paint(frame, c.linear(0, 4, 0, 56, [(0, "#b7c2f0"), (0.5, "#6e7bbf"), (1, "#3b4480")]))
    c.paint(c.sub(frame, c.shift(frame, 0.9, 1.2)), (255, 255, 255), 0.5)
    sign = c.rrect(19, 3, 40, 12, 2.5)
    c.paint(c.grow(sign, 1.2), "#0b3a12")
    c.paint(sign, c.linear(0, 3, 0, 12, [(0, "#8cff9a"), (1, "#1fb33c")]))
    arrow = c.poly([(24, 6.5), (31, 6.5), (31, 4.5), (36, 7.5), (31, 10.5), (31, 8.5), (24, 8.5)])
    c.paint(arrow, (255, 255, 255))
    for x in (9, 50):
        lamp = c.circle(x, 30, 2.2)
        on = anim == 1 or (i % 2 == 0)
        c.paint(lamp, "#ffe45c" if on else "#8a7a2a")
        if on:
            c.paint(c.soften(c.circle(x, 30, 3), 1.0), (255, 240, 120), 0.6)


# --- weapon icons used on boxes and tiles ------------------------------------

def _bomb_icon(c):
    from .weapons import bomb_body
    bomb_body(c, spark=1.0)


def _rocket_icon(c):
    from .weapons import rocket_body
    c.paste(transform_hires(_with(rocket_body), -45, 1.0))


def _time_icon(c):
    from .weapons import time_bomb_body
    time_bomb_body(c, 0, 8)


def _mine_icon(c):
    from .weapons import mine_body
    mine_body(c)


def _with(fn):
    g = Canvas()
    fn(g)
    return g.img


WEAPON_ICONS = {"bomb": _bomb_icon, "rocket": _rocket_icon, "time": _time_icon, "mine": _mine_icon}
