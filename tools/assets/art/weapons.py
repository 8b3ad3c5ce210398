"""The four weapons: bomb, rocket, time bomb and mine."""

import math

from .canvas import rotate_points, star_points

CX, CY = 29.5, 29.5


def _spark(c, x, y, k):
    """The burning tip of a fuse; k (0..1) sets its size."""
    r = 4.0 + 3.0 * k
    c.paint(c.soften(c.circle(x, y, r), 1.2), (255, 170, 40), 0.8)
    c.paint(c.poly(star_points(x, y, r + 1.5, r * 0.35, 6, -90 + 30 * k)), "#ffdd33")
    c.paint(c.poly(star_points(x, y, r * 0.7, r * 0.25, 6, -60 + 30 * k)), (255, 255, 255))


def bomb_body(c, spark=0.5, fuse_len=1.0):
    body = c.circle(27, 34, 20)
    cap = c.rrect(31, 10, 43, 18, 2)
    cap = c.poly(rotate_points([(30, 9), (42, 9), (42, 18), (30, 18)], 35, 36, 13.5))
    c.paint(c.grow(c.union(body, cap), 1.7), "#0b0b1e")
    c.paint(cap, c.linear(30, 0, 42, 0, [(0, "#8a90a8"), (1, "#3e4258")]))
    c.paint(body, c.radial(20, 26, 30, [(0, "#6a74a8"), (0.35, "#2c3160"), (1, "#0d0f24")]))
    c.paint(c.inter(c.soften(c.ellipse(19, 24, 7, 4.5), 0.8), body), (255, 255, 255), 0.6)
    c.paint(c.circle(16, 22, 1.6), (255, 255, 255), 0.9)
    fx = 39 + 6 * fuse_len
    fuse = c.line([(38, 12), (40, 7), (fx - 2, 4.5), (fx, 6)], 1.8)
    c.paint(c.grow(fuse, 0.8), "#3a2408")
    c.paint(fuse, "#d8a860")
    if spark:
        _spark(c, fx, 6, spark)


def bomb_drop(c, anim=0, i=0, n=4):
    bomb_body(c, spark=[0.2, 0.9, 0.5, 1.0][i % 4])


def rocket_body(c, flame=0):
    """A rocket pointing right (the game turns it to its flight direction)."""
    if flame is not None:
        k = [1.0, 0.75, 0.9, 0.65][flame % 4]
        fl = c.poly([(14, 25), (14, 34), (14 - 13 * k, 29.5 + 2 * math.sin(flame)), ])
        outer = c.poly([(15, 23), (15, 36), (3 - 9 * k + 6, 29.5)])
        c.paint(c.soften(outer, 0.8), (255, 120, 30), 0.9)
        c.paint(fl, "#ffe066")
        c.paint(c.poly([(14, 27), (14, 32), (10 - 4 * k, 29.5)]), (255, 255, 255))
    fins = c.union(c.poly([(15, 22), (22, 24), (24, 17), (17, 14)]),
                   c.poly([(15, 37), (22, 35), (24, 42), (17, 45)]))
    body = c.union(c.rrect(14, 22.5, 42, 36.5, 5), c.poly([(38, 22.5), (49, 25), (55, 29.5), (49, 34), (38, 36.5)]))
    c.paint(c.grow(c.union(fins, body), 1.6), "#2a0608")
    c.paint(fins, c.linear(0, 14, 0, 45, [(0, "#ff6b5a"), (1, "#b0150c")]))
    c.paint(body, c.linear(0, 22.5, 0, 36.5, [(0, "#ffffff"), (0.4, "#dfe3ea"), (1, "#8d94a3")]))
    nose = c.inter(c.poly([(40, 18), (58, 18), (58, 41), (40, 41)]), body)
    c.paint(nose, c.linear(0, 22.5, 0, 36.5, [(0, "#ff8b7a"), (0.45, "#f02a1c"), (1, "#9c0d06")]))
    c.paint(c.inter(c.rect(22, 22, 25, 37), body), "#f02a1c")
    win = c.circle(32, 29.5, 3.4)
    c.paint(c.grow(win, 0.9), "#2a0608")
    c.paint(win, c.radial(31, 28, 4, [(0, "#e6fbff"), (1, "#3aa4e0")]))
    c.paint(c.inter(c.sub(body, c.shift(body, 0.0, 1.2)), body), (255, 255, 255), 0.6)


def rocket(c, anim=0, i=0, n=4):
    rocket_body(c, flame=i)


def time_bomb_body(c, i, n):
    """Three dynamite sticks strapped to a dial; the red sector grows as the fuse burns."""
    sticks = [c.rrect(8 + k * 14.5, 18, 22 + k * 14.5, 55, 3.5) for k in range(3)]
    allm = c.union(*sticks)
    c.paint(c.grow(allm, 1.6), "#3a0604")
    for s, x0 in zip(sticks, (8, 22.5, 37)):
        c.paint(s, c.linear(x0, 0, x0 + 14, 0, [(0, "#ff8a6a"), (0.4, "#e8321e"), (1, "#8e1208")]))
        c.paint(c.inter(c.rect(x0, 18, x0 + 14, 21), s), "#f5d9a0")
    strap = c.inter(c.rect(6, 44, 54, 49), allm)
    c.paint(strap, "#3a3f55")
    dial = c.circle(CX, 26, 15)
    c.paint(c.grow(dial, 1.6), "#1a1c2c")
    c.paint(dial, c.radial(25, 21, 19, [(0, "#ffffff"), (0.7, "#e9edf5"), (1, "#aab2c4")]))
    t = (i + 1) / n
    if t > 0:
        c.paint(c.inter(c.pie(CX, 26, 12, -90, -90 + 360 * t), dial), "#ff4433", 0.55 + 0.35 * t)
    for k in range(8):
        a = math.radians(-90 + 45 * k)
        c.paint(c.circle(CX + 12.5 * math.cos(a), 26 + 12.5 * math.sin(a), 1.0), "#2a2d40")
    a = -90 + 360 * t
    hand = c.line([(CX, 26), (CX + 10 * math.cos(math.radians(a)), 26 + 10 * math.sin(math.radians(a)))], 2.0)
    c.paint(hand, "#1a1c2c")
    c.paint(c.circle(CX, 26, 2.2), "#1a1c2c")
    c.paint(c.inter(c.soften(c.ellipse(24, 19, 6, 3.5), 0.6), dial), (255, 255, 255), 0.8)
    bell = c.rrect(26, 8, 33, 12, 1.5)
    c.paint(c.grow(bell, 1.0), "#1a1c2c")
    c.paint(bell, "#c9ced9")


def time_bomb(c, anim=0, i=0, n=8):
    time_bomb_body(c, i, n)
    if i >= n - 3:
        # last seconds: a red alarm glow
        c.paint(c.soften(c.circle(CX, 26, 16), 3.0), (255, 60, 40), 0.25 + 0.15 * (i - (n - 3)))


def mine_body(c, light=True):
    spikes = []
    for k in range(8):
        a = k * 45 + 22.5
        spikes.append(c.poly(rotate_points([(CX - 3.6, CY), (CX, CY - 26), (CX + 3.6, CY)], a, CX, CY)))
    sp = c.union(*spikes)
    body = c.circle(CX, CY, 16)
    c.paint(c.grow(c.union(sp, body), 1.6), "#15101e")
    c.paint(sp, c.linear(0, 3, 0, 56, [(0, "#e4e8f0"), (1, "#6a7080")]))
    c.paint(body, c.radial(24, 23, 24, [(0, "#9aa0b8"), (0.5, "#4c5068"), (1, "#1c1e2e")]))
    for k in range(8):
        a = math.radians(k * 45)
        c.paint(c.circle(CX + 11.5 * math.cos(a), CY + 11.5 * math.sin(a), 1.4), "#c8ccd8")
    c.paint(c.inter(c.soften(c.ellipse(23, 21, 6, 3.5), 0.7), body), (255, 255, 255), 0.5)
    if light:
        c.paint(c.soften(c.circle(CX, CY, 6.5), 1.3), (255, 40, 40), 0.7)
        c.paint(c.circle(CX, CY, 4.2), "#ff2a2a")
        c.paint(c.circle(CX - 1.3, CY - 1.3, 1.5), (255, 220, 220))


def mine(c, anim=0, i=0, n=1):
    mine_body(c)
