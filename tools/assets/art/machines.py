"""The digging machine and the five enemy machines, drawn facing right with the ground below."""

import math

from .canvas import Canvas, darker, lighter, rotate_points, transform_hires

CX, CY = 29.5, 29.5


# --- shared parts -------------------------------------------------------------

def tire(c, x, y, r, phase, hub, spokes=4):
    t = c.circle(x, y, r)
    c.paint(c.grow(t, 1.4), "#101018")
    c.paint(t, c.radial(x - r * 0.3, y - r * 0.3, r * 1.4, [(0, "#5a5e6e"), (1, "#1c1d26")]))
    rim = c.circle(x, y, r * 0.62)
    c.paint(rim, c.radial(x - r * 0.2, y - r * 0.25, r * 0.8, [(0, lighter(hub, 0.5)), (1, darker(hub, 0.25))]))
    for k in range(spokes):
        a = phase + k * 360.0 / spokes
        p = rotate_points([(x, y), (x + r * 0.58, y)], a, x, y)
        c.paint(c.inter(c.line(p, max(0.8, r * 0.16)), rim), darker(hub, 0.5))
    c.paint(c.circle(x, y, r * 0.22), "#e9ecf2")
    for k in range(6):
        a = math.radians(phase + k * 60)
        bump = c.circle(x + r * 0.85 * math.cos(a), y + r * 0.85 * math.sin(a), r * 0.13)
        c.paint(c.inter(bump, t), "#6e7282")


def tread(c, x0, y0, x1, y1, phase, wheel_xs, hub):
    """A crawler track; `phase` 0..1 moves the lugs one pitch."""
    belt = c.rrect(x0, y0, x1, y1, (y1 - y0) / 2)
    c.paint(c.grow(belt, 1.5), "#0e0e16")
    c.paint(belt, c.linear(0, y0, 0, y1, [(0, "#4a4d5c"), (1, "#1a1b24")]))
    pitch = 4.0
    lugs = []
    x = x0 + 1 - pitch + phase * pitch
    while x < x1:
        lugs.append(c.rect(x, y0 - 0.8, x + 1.8, y0 + 1.6))
        lugs.append(c.rect(x1 - (x - x0) - 1.8, y1 - 1.6, x1 - (x - x0), y1 + 0.8))
        x += pitch
    c.paint(c.inter(c.union(*lugs), c.grow(belt, 0.8)), "#6b6f80")
    r = (y1 - y0) / 2 - 2.2
    cy = (y0 + y1) / 2
    for wx in wheel_xs:
        tire(c, wx, cy, r, phase * 90, hub, spokes=3)


def visor(c, x0, y0, x1, y1, eye, glare=0.0):
    """A dark visor with two angry glowing eyes: the enemies' face."""
    v = c.rrect(x0, y0, x1, y1, (y1 - y0) / 2)
    c.paint(c.grow(v, 1.0), "#07070d")
    c.paint(v, c.linear(0, y0, 0, y1, [(0, "#2a2c3c"), (1, "#0b0b14")]))
    h = y1 - y0
    ex = [x0 + (x1 - x0) * 0.32, x0 + (x1 - x0) * 0.72]
    for k, x in enumerate(ex):
        e = c.poly([(x - h * 0.55, y0 + h * 0.3 + (0 if k else h * 0.12)), (x + h * 0.55, y0 + h * 0.3 + (h * 0.12 if k else 0)),
                    (x + h * 0.45, y1 - h * 0.22), (x - h * 0.45, y1 - h * 0.22)])
        c.paint(c.soften(e, 0.9), eye, 0.8 + 0.2 * glare)
        c.paint(e, lighter(eye, 0.35 + 0.3 * glare))
    c.paint(c.inter(c.rect(x0, y0, x1, y0 + h * 0.35), v), (255, 255, 255), 0.18)


def part(c, mask, colour, gloss=0.0, width=1.5):
    c.shape(mask, colour, width=width, gloss=gloss)


# --- player: the digging machine --------------------------------------------

YELLOW = "#ffb81c"


def _drill(c, phase, tip=58.5):
    cone = c.poly([(41, 23), (tip, 35.5), (41, 48)])
    c.paint(c.grow(cone, 1.5), "#1e2432")
    c.paint(cone, c.linear(0, 25.5, 0, 46.5, [(0, "#ffffff"), (0.35, "#c9d2de"), (1, "#5d6878")]))
    grooves = []
    for k in range(5):
        x = 37 + ((k * 4.5 + phase * 4.5) % 22.5)
        grooves.append(c.line([(x, 22), (x + 6, 49)], 1.4))
    c.paint(c.inter(c.union(*grooves), cone), "#3c4658", 0.85)
    c.paint(c.inter(c.shift(c.union(*grooves), -1.1, 0), cone), (255, 255, 255), 0.5)
    collar = c.rrect(36.5, 21.5, 42.5, 49.5, 2)
    c.paint(c.grow(collar, 1.4), "#1e2432")
    c.paint(collar, c.linear(36.5, 0, 42.5, 0, [(0, "#8c96a8"), (0.5, "#e8ecf2"), (1, "#6a7486")]))


def _player_upper(c, phase, beacon):
    # exhaust pipe at the back
    pipe = c.rrect(6.5, 11, 10.5, 26, 1.5)
    c.paint(c.grow(pipe, 1.3), "#1e2432")
    c.paint(pipe, c.linear(6.5, 0, 10.5, 0, [(0, "#c8ced8"), (1, "#5d6878")]))
    c.paint(c.rrect(5.5, 10, 11.5, 12.5, 1), "#3c4658")
    body = c.rrect(3, 25, 39, 43, 5)
    cab = c.union(c.rrect(11, 8, 34, 29, 6))
    hull = c.union(body, cab)
    c.paint(c.grow(hull, 1.6), "#5a2a00")
    c.paint(cab, c.linear(0, 8, 0, 29, [(0, "#ffe27a"), (0.5, "#ffc72c"), (1, "#f09a00")]))
    c.paint(body, c.linear(0, 25, 0, 43, [(0, "#ffd24a"), (0.45, YELLOW), (1, "#d87800")]))
    c.paint(c.inter(c.rect(3, 34, 39, 37.5), body), "#f07a00")
    stripes = c.union(*[c.poly([(5 + k * 7, 37.5), (9 + k * 7, 37.5), (6 + k * 7, 43), (2 + k * 7, 43)]) for k in range(6)])
    c.paint(c.inter(stripes, c.rect(3, 37.5, 39, 43)), "#2a2a34", 0.75)
    c.paint(c.inter(c.sub(hull, c.shift(hull, 1.0, 1.3)), hull), (255, 255, 255), 0.55)
    glass = c.rrect(15, 11.5, 30.5, 23, 3.5)
    c.paint(c.grow(glass, 0.9), "#5a2a00")
    c.paint(glass, c.linear(0, 11.5, 0, 23, [(0, "#e6fdff"), (0.5, "#7fd6ff"), (1, "#2e8fd8")]))
    c.paint(c.inter(c.poly([(18, 11), (23, 11), (19, 24), (14, 24)]), glass), (255, 255, 255), 0.55)
    c.paint(c.inter(c.poly([(25, 11), (27, 11), (23, 24), (21, 24)]), glass), (255, 255, 255), 0.35)
    # a friendly driver's eyes in the window
    for x in (23.5, 27.5):
        c.paint(c.ellipse(x, 17.5, 1.5, 2.1), "#173050")
        c.paint(c.circle(x + 0.5, 16.8, 0.55), (255, 255, 255))
    bcn = c.rrect(19, 4.5, 25, 8.5, 1.8)
    c.paint(c.grow(bcn, 1.0), "#5a2a00")
    c.paint(bcn, "#ff5a1f" if beacon else "#c0400f")
    if beacon:
        c.paint(c.soften(c.circle(22, 6.5, 4), 1.2), (255, 140, 60), 0.55)
    for x in (9, 16):
        c.paint(c.circle(x, 30, 1.3), "#a85a00")
    _drill(c, phase)


def player(c, anim, i, n):
    if anim == 0:
        bob = [0.0, 0.5, 1.0, 0.5][i % 4]
        tread(c, 3, 41, 43, 55, 0.0, [10, 23, 36], "#ffb81c")
        up = Canvas()
        _player_upper(up, phase=0.0, beacon=(i % 2 == 0))
        c.paste(transform_hires(up.img, 0, 1.0, 0, bob))
        # idle puffs from the exhaust
        k = i / n
        for j in range(2):
            t = (k + j * 0.5) % 1.0
            p = c.circle(8.5 - 2 * t, 8 - 7 * t, 1.4 + 2.4 * t)
            c.paint(p, (225, 230, 240), 0.75 * (1 - t))
    else:
        ph = i / n
        shake = [0.0, 0.5, 0.0, -0.5, 0.0, 0.5][i % 6] * 0.5
        tread(c, 3, 41, 43, 55, ph, [10, 23, 36], "#ffb81c")
        up = Canvas()
        _player_upper(up, phase=ph, beacon=(i % 3 != 2))
        c.paste(transform_hires(up.img, 0, 1.0, 0, shake))


# --- hammer -----------------------------------------------------------------

RED = "#ee3b3b"
HAMMER_ANGLES = [-55, -75, -90, -80, -45, -5, 20, 5]


def hammer(c, anim, i, n):
    ang = HAMMER_ANGLES[i % len(HAMMER_ANGLES)]
    px, py = 35, 24
    arm = c.poly(rotate_points([(px, py - 2.2), (px + 16, py - 1.6), (px + 16, py + 1.6), (px, py + 2.2)], ang, px, py))
    head = c.poly(rotate_points([(px + 13, py - 8), (px + 23, py - 8), (px + 23, py + 8), (px + 13, py + 8)], ang, px, py))
    for k, x in enumerate((15, 43)):
        tire(c, x, 47, 7.5, i * 22.5 + k * 20, "#ffcf3a")
    chassis = c.union(c.rrect(5, 32, 53, 46, 5), c.rrect(7, 20, 36, 36, 6))
    c.shape(chassis, RED, width=1.6, gloss=0.25)
    c.paint(c.inter(c.rect(5, 39, 53, 42), chassis), "#a41c22")
    for x in (10, 48):
        c.paint(c.circle(x, 36, 1.3), "#ffd0c0")
    visor(c, 10, 24.5, 30, 31.5, "#ffe23a", glare=1.0 if ang > 0 else 0.0)
    # swing streaks right after the strike
    if ang > 0:
        for r in (21.0, 26.0):
            c.paint(c.arc(px, py, r, -70, ang - 8, 1.1), (255, 255, 255), 0.55)
    c.paint(c.grow(arm, 1.3), "#2a0a0a")
    c.paint(arm, c.linear(0, 10, 0, 40, [(0, "#d6dbe4"), (1, "#6a7283")]))
    c.paint(c.grow(head, 1.5), "#1c1010")
    c.paint(head, c.linear(0, 0, 0, 59, [(0, "#9aa2b4"), (0.5, "#4c5366"), (1, "#262a38")]))
    c.paint(c.inter(c.sub(head, c.shift(head, 0.9, 1.2)), head), (255, 255, 255), 0.5)
    band = c.poly(rotate_points([(px + 16.5, py - 8.2), (px + 19.5, py - 8.2), (px + 19.5, py + 8.2),
                                 (px + 16.5, py + 8.2)], ang, px, py))
    c.paint(band, "#ffcf3a")
    pivot = c.circle(px, py, 3.6)
    c.paint(c.grow(pivot, 1.0), "#2a0a0a")
    c.paint(pivot, "#c8ced8")
    if ang > 10:
        hx, hy = rotate_points([(px + 23, py + 8)], ang, px, py)[0]
        for k in range(3):
            a = math.radians(-30 + k * 40)
            c.paint(c.line([(hx + 2 * math.cos(a), hy + 2 * math.sin(a)),
                            (hx + 6 * math.cos(a), hy + 6 * math.sin(a))], 1.2), "#fff2a0")


# --- roller -----------------------------------------------------------------

PURPLE = "#9a5cff"


def roller(c, anim, i, n):
    rot = 45.0 * i / n
    tire(c, 13, 48, 6.5, -rot * 2, "#ffcf3a")
    body = c.union(c.rrect(4, 28, 32, 50, 5), c.rrect(8, 14, 28, 32, 5))
    c.shape(body, PURPLE, width=1.6)
    c.paint(c.inter(c.rect(4, 40, 32, 43), body), "#6a2fd0")
    visor(c, 10, 18, 27, 25, "#5cff9a")
    yoke = c.poly([(26, 30), (40, 34), (40, 40), (26, 42)])
    c.shape(yoke, "#7a4ae0", width=1.3)
    dx, dy, r = 40, 39.5, 14.5
    spikes = []
    for k in range(8):
        a = rot + k * 45
        spikes.append(c.poly(rotate_points([(dx + r - 1, dy - 3.2), (dx + r + 4.2, dy), (dx + r - 1, dy + 3.2)], a, dx, dy)))
    sp = c.union(*spikes)
    drum = c.circle(dx, dy, r)
    c.paint(c.grow(c.union(sp, drum), 1.5), "#150c24")
    c.paint(sp, c.linear(0, 20, 0, 59, [(0, "#f2f4f8"), (1, "#7a8294")]))
    c.paint(drum, c.radial(dx - 5, dy - 6, r * 1.6, [(0, "#e4e8f0"), (0.5, "#9aa2b4"), (1, "#4a5062")]))
    ring = c.sub(c.circle(dx, dy, r - 3), c.circle(dx, dy, r - 4.6))
    c.paint(ring, "#5a6274", 0.8)
    for k in range(4):
        a = rot + k * 90
        p = rotate_points([(dx, dy), (dx + r - 4, dy)], a, dx, dy)
        c.paint(c.line(p, 1.6), "#5a6274")
    hub = c.circle(dx, dy, 4)
    c.paint(c.grow(hub, 0.8), "#150c24")
    c.paint(hub, "#ffcf3a")
    c.paint(c.inter(c.soften(c.ellipse(dx - 5, dy - 7, 5, 3), 0.6), drum), (255, 255, 255), 0.6)
    stack = c.rrect(11, 7, 15, 15, 1.2)
    c.shape(stack, "#6a7283", width=1.2, shade=0)


# --- tanker -----------------------------------------------------------------

GREEN = "#5fb83a"


def tanker(c, anim, i, n):
    ph = i / n
    recoil = [0.0, 0.0, 0.0, 0.0, 1.2, 0.6][i % 6]
    tread(c, 3, 41, 52, 55, ph, [10, 21.5, 33, 44.5], "#ffcf3a")
    hull = c.poly([(4, 33), (9, 29), (49, 29), (54, 33), (52, 42), (5, 42)])
    c.shape(hull, GREEN, width=1.6)
    c.paint(c.inter(c.rect(3, 37, 55, 39.5), hull), "#3c7e22")
    for x, y, rx in ((14, 33, 3.5), (38, 34, 4.5), (26, 36, 3)):
        c.paint(c.inter(c.ellipse(x, y, rx, 2), hull), "#3f8a26", 0.8)
    barrel = c.union(c.rrect(28 - recoil, 18.5, 55 - recoil, 24.5, 1.5), c.rrect(51 - recoil, 17, 57 - recoil, 26, 1.5))
    c.shape(barrel, "#7d8a6a", width=1.3, shade=0.2)
    turret = c.union(c.ellipse(24, 25, 14, 9), c.rect(10, 25, 38, 30))
    c.shape(turret, "#6cc444", width=1.6)
    visor(c, 17, 19.5, 34, 25.5, "#ff5a3a")
    hatch = c.ellipse(18, 16.5, 5, 2.2)
    c.shape(hatch, "#4f9a30", width=1.1, shade=0)
    star = c.poly([(x, y) for x, y in _star5(11.5, 35.5, 3.2)])
    c.paint(star, "#ffe45c")
    if recoil > 1:
        for k in range(3):
            c.paint(c.circle(58 - k * 1.5, 21.5 + (k - 1) * 2.5, 1.6 - k * 0.3), (255, 220, 120), 0.8)


def _star5(cx, cy, r):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = math.radians(-90 + 36 * k)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


# --- car shipper ---------------------------------------------------------------

TEAL = "#1fc8c0"


def shipper(c, anim, i, n):
    ph = i / n
    bounce = 0.5 * math.sin(2 * math.pi * ph * 2)
    up = Canvas()
    shell = up.union(up.ellipse(28, 36, 24, 17), up.rrect(3, 35, 55, 47, 5))
    up.shape(shell, TEAL, width=1.6, gloss=0.35)
    stripes = up.union(up.rect(4, 41, 54, 43.5))
    up.paint(up.inter(stripes, shell), "#0a8a86")
    for x in (13, 23):
        up.paint(up.inter(up.line([(x, 18), (x + 2, 36)], 0.9), shell), "#0a8a86", 0.7)
    visor(up, 30, 26, 49, 34, "#ff4fd8")
    lamp = up.ellipse(52, 40, 2.5, 2)
    blink = (i % 6) < 3
    up.paint(lamp, "#fff27a" if blink else "#b3a84a")
    if blink:
        up.paint(up.soften(up.poly([(53, 38), (59, 35), (59, 45), (53, 42)]), 0.8), (255, 248, 170), 0.55)
    bar = up.rrect(17, 15.5, 35, 20, 2)
    up.shape(bar, "#30384a", width=1.1, shade=0)
    for k, x in enumerate((21, 26, 31)):
        on = (i // 2 + k) % 3 == 0
        up.paint(up.circle(x, 17.8, 1.6), "#ffec5a" if on else "#ff5a4a")
        if on:
            up.paint(up.soften(up.circle(x, 17.8, 3), 0.9), (255, 240, 120), 0.6)
    c.paste(transform_hires(up.img, 0, 1.0, 0, bounce))
    for k, x in enumerate((12, 29.5, 47)):
        tire(c, x, 50.5, 5.5, ph * 360 + k * 30, "#ff4f4f", spokes=4)


# --- tracker ------------------------------------------------------------------

PINK = "#ff4fa3"


def tracker(c, anim, i, n):
    ph = i / n
    for x in (15, 44):
        tire(c, x, 48, 7, ph * 180, "#9be7ff")
    body = c.union(c.rrect(6, 30, 53, 47, 7), c.ellipse(29.5, 31, 19, 14))
    c.shape(body, PINK, width=1.6, gloss=0.3)
    c.paint(c.inter(c.rect(6, 40, 53, 43), body), "#c21f72")
    # the big camera eye that hunts the player
    eye = c.circle(36, 31, 9.5)
    c.paint(c.grow(eye, 1.4), "#2a0618")
    c.paint(eye, c.radial(34, 28, 12, [(0, "#ffffff"), (1, "#c6cbe0")]))
    look = [0.0, 1.0, 2.0, 1.0, 0.0, -1.0][i % 6]
    iris = c.circle(38.5 + look * 0.8, 31.5, 5.6)
    c.paint(iris, c.radial(38 + look, 30.5, 6, [(0, "#ff8a8a"), (0.5, "#e0162a"), (1, "#6a0010")]))
    c.paint(c.circle(38.5 + look * 0.8, 31.5, 2.4), "#14020a")
    c.paint(c.circle(36.8 + look * 0.8, 29.6, 1.3), (255, 255, 255))
    lid = c.inter(c.rect(20, 20, 52, 25.5), eye)
    c.paint(lid, "#c21f72")
    # antenna with a spinning dish and a blinking tip
    ax, ay = 16, 21
    mast = c.line([(ax, ay + 4), (ax, 9)], 1.6)
    c.paint(c.grow(mast, 0.9), "#2a0618")
    c.paint(mast, "#c8ced8")
    w = 6.5 * abs(math.cos(math.pi * ph))
    dish = c.ellipse(ax, 11, max(1.2, w), 3.2)
    c.paint(c.grow(dish, 1.0), "#2a0618")
    c.paint(dish, c.linear(ax - w, 0, ax + w, 0, [(0, "#ffffff"), (1, "#8a94a6")]))
    tip_on = i % 2 == 0
    tip = c.circle(ax, 4.5, 2.4)
    c.paint(c.grow(tip, 0.9), "#2a0618")
    c.paint(tip, "#7dff6a" if tip_on else "#2f8a2a")
    if tip_on:
        c.paint(c.soften(c.circle(ax, 4.5, 4), 1.0), (140, 255, 120), 0.6)
        for r in (6.0, 8.5):
            c.paint(c.arc(ax, 4.5, r, -60, 60, 0.8), (160, 255, 140), 0.7)
