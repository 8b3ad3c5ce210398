"""Pictures of the game screen: top bar, weapon buttons, stick, popups."""

from gfx import PURPLE, Svg, circle, draw_text, fit_text_size, grey_out, path, rect
from icons import ICONS, place
import widgets as w


def icon(s, name, x, y, size, **kw):
    return place(ICONS[name](s, **kw), x, y, size)


def bar_main():
    W, H = 366, 79
    s = Svg(W, H)
    s.add(rect(0, -30, W, H + 26, 26, fill="#2a1650"),
          w.plate(s, 2, -30, W - 4, H + 24, 24),
          rect(10, 4, W - 20, 2, 1, fill="#ffffff", opacity=0.10))
    # fuel gauge trough (the gauge picture sits centred on (96, 42) from the top)
    s.add(rect(32, 28, 128, 28, 14, fill="#1c0d35", stroke="#8a66c8", sw=2),
          icon(s, "fuel", 3, 25, 32))
    # score well and clock well
    s.add(w.slot(163, 27, 78, 34, 12),
          icon(s, "clock", 240, 28, 29),
          w.slot(271, 25, 72, 34, 12))
    return {"GUI/PlayGame/bar_main.png": s.render()}


def progressbar_fuel():
    W, H = 124, 24
    s = Svg(W, H)
    g = s.linear([(0, "#fff27a"), (0.5, "#ffb21f"), (1, "#ff7a1a")])
    s.add(rect(1, 1, W - 2, H - 2, 11, fill=g, stroke="#b44d0a", sw=2),
          rect(6, 4, W - 12, 7, 3.5, fill="#ffffff", opacity=0.55))
    for x in range(20, W - 6, 16):
        s.add(path("M%d,5 L%d,19" % (x, x - 6), stroke="#ffffff", sw=3, opacity=0.18))
    return {"GUI/PlayGame/progressbar_fuel.png": s.render()}


def counter_tag(icon_name, number_x, icon_kw=None):
    """Floating plate: number well on the left (label centre number_x, 22 from the bottom), icon on the right."""
    W, H = 150, 80
    s = Svg(W, H)
    s.add(rect(2, 26, W - 6, 50, 22, fill="#2a1650"),
          w.plate(s, 2, 22, W - 6, 50, 22),
          w.slot(number_x - 32, 40, 64, 30, 12),
          place(ICONS[icon_name](s, **(icon_kw or {})), W - 72, 4, 66))
    return s.render()


def counters():
    return {"GUI/PlayGame/bar_player.png": counter_tag("player", 47),
            "GUI/PlayGame/bar_enemies.png": counter_tag("enemy", 40),
            "GUI/PlayGame/bar_diamonds.png": counter_tag("diamond", 40)}


def btn_pause():
    W = 78
    s = Svg(W, W)
    s.add(w.candy_circle(s, 39, 35, 33, w.VIOLET, lip=6),
          icon(s, "pause", 19, 15, 40))
    return {"GUI/PlayGame/btn_pause.png": s.render()}


SKILLS = [("bomb", "bomb", w.RED), ("timebomb", "time_bomb", w.ORANGE),
          ("rocket", "rocket", w.BLUE), ("mine", "mine", w.TEAL)]


def skill_buttons():
    out = {}
    for key, icon_name, colours in SKILLS:
        W = 100
        s = Svg(W, W)
        s.add(w.candy_circle(s, 50, 46, 44, colours, lip=7, ow=4.5),
              circle(50, 46, 34, fill="#ffffff", opacity=0.18),
              icon(s, icon_name, 20, 14, 62))
        img = s.render()
        out["GUI/PlayGame/btn_%s_normal.png" % key] = img
        out["GUI/PlayGame/btn_%s_disable.png" % key] = grey_out(img, 0.2)
    return out


def number_circle():
    W = 40
    s = Svg(W, W)
    g = s.linear([(0, "#ffffff"), (1, "#ffe9a8")])
    s.add(circle(20, 21, 17.5, fill="#c96a08", stroke=PURPLE, sw=3),
          circle(20, 19, 17.5, fill=g, stroke=PURPLE, sw=3))
    return {"GUI/PlayGame/number_circle.png": s.render()}


def control():
    B = 132
    s = Svg(B, B)
    ring = s.radial([(0, "#6d47b0", 0.35), (0.72, "#4a2d88", 0.55), (0.86, "#2a1650", 0.85),
                     (1, "#2a1650", 0.9)])
    s.add(circle(66, 66, 63, fill=ring, stroke="#ffffff", sw=3.5),
          circle(66, 66, 44, stroke="#ffffff", sw=2, opacity=0.35))
    for rot in (0, 90, 180, 270):
        s.add('<g transform="rotate(%d,66,66)">' % rot,
              path("M66,9 L78,23 L54,23 Z", fill="#ffffff", opacity=0.85), "</g>")
    base = s.render()
    K = 66
    k = Svg(K, K)
    k.add(w.candy_circle(k, 33, 31, 28, w.YELLOW, lip=4, ow=3.5),
          circle(33, 31, 13, fill="#ffffff", opacity=0.22))
    return {"GUI/Control/control_baseboard.png": base, "GUI/Control/control_joystick.png": k.render()}


def popup_pause_bg():
    W, H = 480, 360
    s = Svg(W, H)
    s.add(w.panel(s, 4, 4, W - 8, H - 14, r=40))
    return {"GUI/PlayGame/PopupPause/bg.png": s.render()}


def button_generic():
    W, H = 250, 78
    s = Svg(W, H)
    s.add(w.candy_rect(s, 2, 2, W - 4, H - 4, 30, w.YELLOW, lip=7, ow=4))
    return {"GUI/btn.png": s.render()}


def level_complete():
    out = {}
    W, H = 554, 368
    s = Svg(W, H)
    s.add(w.panel(s, 4, 10, W - 8, H - 18, r=40))
    # row strips: (top-down centre y of each row)  rows sit with bottoms at 270/220/170/120 from the bottom
    for bottom in (270, 220, 170, 120):
        cy = H - bottom - 20
        s.add(rect(118, cy - 21, 330, 42, 21, fill="#f3cf8a", opacity=0.55))
    s.add(rect(150, H - 45 - 44, 300, 46, 23, fill="#7c48d4", opacity=0.16))
    out["GUI/PlayGame/PopupLevelComplete/bg.png"] = s.render()

    TW, TH = 500, 74
    t = Svg(TW, TH)
    t.add(w.ribbon(t, TW / 2, 33, TW, 50, w.RED, tail=0.14))
    title = t.render()
    size = fit_text_size("LEVEL COMPLETE!", 31, 330, stroke_width=4)
    draw_text(title, (TW / 2, 31), "LEVEL COMPLETE!", size, stroke_width=4, shadow=(0, 3, PURPLE))
    out["GUI/PlayGame/PopupLevelComplete/title_bar.png"] = title

    for name, icon_name in (("icon_diamond", "diamond"), ("icon_enemies", "enemy"),
                            ("icon_clock", "clock"), ("icon_fuel", "fuel")):
        a = Svg(40, 40)
        a.add(icon(a, icon_name, 1, 1, 38))
        out["GUI/PlayGame/PopupLevelComplete/%s.png" % name] = a.render()

    for name, size, filled in (("icon_star", 75, True), ("icon_star_fail", 75, False),
                               ("icon_star_small", 54, True), ("icon_star_fail_small", 54, False)):
        a = Svg(size, size)
        a.add(icon(a, "star", 1, 0, size - 2, filled=filled))
        out["GUI/PlayGame/PopupLevelComplete/%s.png" % name] = a.render()
    return out


def build():
    out = {}
    for part in (bar_main, progressbar_fuel, counters, btn_pause, skill_buttons, number_circle, control,
                 popup_pause_bg, button_generic, level_complete):
        out.update(part())
    return out
