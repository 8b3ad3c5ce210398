"""Icons drawn in a 100 x 100 box (SVG units, y down); each takes the Svg for its gradients."""

import math

from gfx import (PURPLE, Svg, circle, ellipse, group, path, poly, rect, rounded_star_path,
                 darker, lighter)

OUT = PURPLE
OW = 5.0  # outline width in icon units


def place(snippet, x, y, size, rotate=0):
    """Puts a 100-unit icon with its top-left at (x, y), scaled to size pixels."""
    t = "translate(%g,%g) scale(%g)" % (x, y, size / 100.0)
    if rotate:
        t += " rotate(%g,50,50)" % rotate
    return group(snippet, t)


def render(name, size, pad=0, **kw):
    """One icon alone as an image of size + 2 * pad pixels."""
    s = Svg(size + 2 * pad, size + 2 * pad)
    s.add(place(ICONS[name](s, **kw), pad, pad, size))
    return s.render()


def diamond(s, hue="cyan"):
    cols = {"cyan": ("#b8f8ff", "#45d0f7", "#1b86d6"),
            "pink": ("#ffd0ef", "#ff6fc4", "#c8287f"),
            "green": ("#d4ffb8", "#5fdc4a", "#23913a")}[hue]
    light, mid, dark = cols
    outline = [(24, 26), (76, 26), (95, 45), (50, 93), (5, 45)]
    g = s.linear([(0, light), (0.45, mid), (1, dark)])
    return "".join([
        poly(outline, fill=g, stroke=OUT, sw=OW),
        poly([(24, 26), (36, 45), (5, 45)], fill=lighter(mid, 0.45)),
        poly([(36, 45), (50, 26), (64, 45)], fill=lighter(mid, 0.65)),
        poly([(76, 26), (64, 45), (95, 45)], fill=mid),
        poly([(5, 45), (36, 45), (50, 93)], fill=mid, opacity=0.85),
        poly([(36, 45), (64, 45), (50, 93)], fill=lighter(mid, 0.25)),
        poly([(64, 45), (95, 45), (50, 93)], fill=dark, opacity=0.9),
        poly(outline, stroke=OUT, sw=OW),
        path("M5,45 L95,45 M24,26 L36,45 L50,26 L64,45 L76,26 M36,45 L50,93 L64,45",
             stroke=darker(mid, 0.35), sw=1.6, opacity=0.7),
        path("M30,33 L38,33", stroke="#ffffff", sw=4, opacity=0.9),
        circle(78, 20, 4, fill="#ffffff"),
        path("M78,10 L78,30 M68,20 L88,20", stroke="#ffffff", sw=2),
    ])


def clock(s):
    face = s.radial([(0, "#ffffff"), (1, "#e8e4f4")], 0.4, 0.35, 0.7)
    rim = s.linear([(0, "#ff8a7a"), (1, "#e0334a")])
    return "".join([
        path("M20,86 L28,74 M80,86 L72,74", stroke=OUT, sw=7),
        circle(22, 22, 12, fill="#ffd23f", stroke=OUT, sw=OW),
        circle(78, 22, 12, fill="#ffd23f", stroke=OUT, sw=OW),
        circle(50, 55, 38, fill=rim, stroke=OUT, sw=OW),
        circle(50, 55, 29, fill=face),
        path("M50,55 L50,35 M50,55 L64,62", stroke=OUT, sw=5.5),
        circle(50, 55, 4.5, fill="#e0334a"),
        path("M30,36 A29,29 0 0 1 44,27", stroke="#ffffff", sw=4, opacity=0.8),
    ])


def fuel(s):
    body = s.linear([(0, "#ff8f6b"), (1, "#d8283a")], 0, 0, 1, 1)
    return "".join([
        path("M62,14 L80,8 L88,22 L72,26 Z", fill="#9aa4b8", stroke=OUT, sw=OW),
        path("M16,28 Q16,18 26,18 L42,18 L48,10 L70,10 L70,26 L84,34 L84,86 Q84,94 76,94 L24,94 Q16,94 16,86 Z",
             fill=body, stroke=OUT, sw=OW),
        path("M30,44 L70,80 M70,44 L30,80", stroke=darker("#d8283a", 0.3), sw=7),
        rect(26, 38, 48, 48, 6, stroke=darker("#d8283a", 0.3), sw=3.5),
        path("M24,30 L24,60", stroke="#ffffff", sw=4.5, opacity=0.55),
    ])


def enemy(s):
    head = s.linear([(0, "#ff7b7b"), (1, "#cc2340")])
    return "".join([
        path("M50,20 L50,8", stroke=OUT, sw=5),
        circle(50, 8, 6, fill="#ffd23f", stroke=OUT, sw=4),
        rect(10, 20, 80, 68, 20, fill=head, stroke=OUT, sw=OW),
        rect(4, 44, 8, 22, 3, fill="#9aa4b8", stroke=OUT, sw=4),
        rect(88, 44, 8, 22, 3, fill="#9aa4b8", stroke=OUT, sw=4),
        circle(34, 48, 11, fill="#ffffff", stroke=OUT, sw=4),
        circle(66, 48, 11, fill="#ffffff", stroke=OUT, sw=4),
        circle(37, 51, 5, fill=OUT),
        circle(63, 51, 5, fill=OUT),
        path("M20,32 L44,40 M80,32 L56,40", stroke=OUT, sw=6),
        rect(28, 66, 44, 13, 4, fill="#ffffff", stroke=OUT, sw=4),
        path("M39,66 L39,79 M50,66 L50,79 M61,66 L61,79", stroke=OUT, sw=3),
        path("M18,30 Q20,24 28,23", stroke="#ffffff", sw=4, opacity=0.6),
    ])


def player(s):
    body = s.linear([(0, "#ffe066"), (1, "#f29e0c")])
    drill = s.linear([(0, "#eef2f8"), (1, "#8893a8")])
    return "".join([
        rect(6, 66, 62, 24, 12, fill="#4b4460", stroke=OUT, sw=OW),
        circle(18, 78, 6, fill="#9aa4b8"), circle(37, 78, 6, fill="#9aa4b8"), circle(56, 78, 6, fill="#9aa4b8"),
        path("M8,64 L8,40 Q8,26 22,26 L50,26 Q64,26 66,40 L68,64 Z", fill=body, stroke=OUT, sw=OW),
        path("M20,30 Q20,14 36,14 Q52,14 52,30 Z", fill="#8fe6ff", stroke=OUT, sw=OW),
        path("M26,26 Q27,19 34,18", stroke="#ffffff", sw=3.5),
        path("M66,36 L96,50 L66,64 Z", fill=drill, stroke=OUT, sw=OW),
        path("M72,40 L76,58 M80,43 L84,55 M88,46 L90,52", stroke="#6b7488", sw=3),
        rect(16, 44, 36, 7, 3, fill="#ffffff", opacity=0.45),
    ])


def bomb(s):
    body = s.radial([(0, "#7d7396"), (0.6, "#3b3350"), (1, "#1f1930")], 0.38, 0.38, 0.62)
    return "".join([
        path("M62,26 Q72,10 84,14", stroke="#c9a36b", sw=5),
        poly([(86, 4), (89, 11), (97, 12), (91, 17), (93, 25), (86, 21), (79, 25), (81, 17), (75, 12), (83, 11)],
             fill="#ffd23f", stroke="#ff7a1a", sw=2),
        rect(50, 20, 20, 14, 3, fill="#6b6480", stroke=OUT, sw=4, extra='transform="rotate(35,60,27)"'),
        circle(44, 60, 34, fill=body, stroke=OUT, sw=OW),
        ellipse(32, 46, 10, 6, fill="#ffffff", opacity=0.45, extra='transform="rotate(-35,32,46)"'),
    ])


def time_bomb(s):
    stick = s.linear([(0, "#ff8577"), (0.5, "#e83a3a"), (1, "#b0192e")], 0, 0, 1, 0)
    out = []
    for x in (14, 38, 62):
        out.append(rect(x, 22, 24, 70, 8, fill=stick, stroke=OUT, sw=4))
        out.append(path("M%g,16 L%g,22" % (x + 12, x + 12), stroke="#c9a36b", sw=4))
    out.append(rect(10, 40, 80, 12, 3, fill="#3b3350", stroke=OUT, sw=3.5))
    out.append(rect(10, 70, 80, 12, 3, fill="#3b3350", stroke=OUT, sw=3.5))
    out.append(circle(50, 60, 18, fill="#fff6df", stroke=OUT, sw=4))
    out.append(path("M50,60 L50,49 M50,60 L57,64", stroke=OUT, sw=3.5))
    out.append(poly([(74, 4), (77, 10), (84, 10), (79, 15), (81, 22), (74, 18), (67, 22), (69, 15), (64, 10),
                     (71, 10)], fill="#ffd23f", stroke="#ff7a1a", sw=2))
    return "".join(out)


def mine(s):
    body = s.radial([(0, "#c7cede"), (0.55, "#7c8499"), (1, "#4a5066")], 0.38, 0.35, 0.65)
    spikes = []
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        x1, y1 = 50 + 28 * math.cos(a), 56 + 28 * math.sin(a)
        x2, y2 = 50 + 44 * math.cos(a), 56 + 44 * math.sin(a)
        spikes.append(path("M%.1f,%.1f L%.1f,%.1f" % (x1, y1, x2, y2), stroke=OUT, sw=9))
        spikes.append(path("M%.1f,%.1f L%.1f,%.1f" % (x1, y1, x2, y2), stroke="#c7cede", sw=4))
        spikes.append(circle(x2, y2, 5, fill="#9aa4b8", stroke=OUT, sw=3))
    return "".join(spikes + [
        circle(50, 56, 31, fill=body, stroke=OUT, sw=OW),
        circle(50, 56, 10, fill="#ff4d4d", stroke=OUT, sw=3.5),
        circle(47, 53, 3, fill="#ffffff"),
        path("M30,44 Q34,34 44,31", stroke="#ffffff", sw=4, opacity=0.6),
    ])


def rocket(s):
    body = s.linear([(0, "#ffffff"), (1, "#c9cfe0")], 0, 0, 1, 0)
    nose = s.linear([(0, "#ff8577"), (1, "#d8283a")], 0, 0, 1, 0)
    flame = s.linear([(0, "#fff27a"), (1, "#ff7a1a")])
    inner = "".join([
        path("M40,76 Q50,100 60,76 Z", fill=flame, stroke="#ff7a1a", sw=2),
        path("M34,60 L18,78 L34,76 Z", fill=nose, stroke=OUT, sw=4.5),
        path("M66,60 L82,78 L66,76 Z", fill=nose, stroke=OUT, sw=4.5),
        path("M34,76 L34,34 Q34,14 50,4 Q66,14 66,34 L66,76 Z", fill=body, stroke=OUT, sw=OW),
        path("M36,28 Q38,14 50,5 Q62,14 64,28 Z", fill=nose),
        path("M34,76 L34,34 Q34,14 50,4 Q66,14 66,34 L66,76 Z", stroke=OUT, sw=OW),
        circle(50, 44, 8, fill="#8fe6ff", stroke=OUT, sw=4),
        path("M40,34 L40,66", stroke="#ffffff", sw=3, opacity=0.8),
    ])
    return group(inner, "rotate(45,50,50)")


def tanker(s):
    hull = s.linear([(0, "#9be36b"), (1, "#3f9b35")])
    return "".join([
        path("M44,40 L92,32", stroke=OUT, sw=11),
        path("M44,40 L92,32", stroke="#6b7488", sw=5),
        path("M28,44 Q28,28 46,28 Q62,28 64,44 Z", fill=hull, stroke=OUT, sw=OW),
        path("M8,48 L82,48 L88,66 L4,66 Z", fill=hull, stroke=OUT, sw=OW),
        rect(6, 64, 84, 26, 13, fill="#4b4460", stroke=OUT, sw=OW),
        circle(20, 77, 7, fill="#9aa4b8"), circle(38, 77, 7, fill="#9aa4b8"),
        circle(56, 77, 7, fill="#9aa4b8"), circle(74, 77, 7, fill="#9aa4b8"),
        circle(46, 38, 4, fill="#ffffff", opacity=0.7),
        path("M14,54 L70,54", stroke="#ffffff", sw=3, opacity=0.5),
    ])


def roller(s):
    body = s.linear([(0, "#ffbf5e"), (1, "#f07b12")])
    drum = s.linear([(0, "#e1e6f0"), (1, "#79839a")], 0, 0, 1, 0)
    return "".join([
        rect(22, 14, 30, 30, 6, fill="#8fe6ff", stroke=OUT, sw=OW),
        rect(16, 40, 56, 28, 8, fill=body, stroke=OUT, sw=OW),
        circle(24, 76, 13, fill="#4b4460", stroke=OUT, sw=OW),
        circle(24, 76, 5, fill="#9aa4b8"),
        rect(56, 52, 40, 40, 14, fill=drum, stroke=OUT, sw=OW),
        path("M64,58 L64,86 M76,58 L76,86 M88,58 L88,86", stroke="#6b7488", sw=3),
        path("M26,20 L34,20", stroke="#ffffff", sw=3.5),
    ])


def shipper(s):
    body = s.linear([(0, "#7fd2ff"), (1, "#2f7fe0")])
    return "".join([
        path("M10,62 L14,42 Q18,30 32,28 L62,28 Q76,30 82,42 L92,56 L92,66 L10,66 Z",
             fill=body, stroke=OUT, sw=OW),
        path("M28,34 L60,34 Q70,36 74,48 L24,48 Z", fill="#d9f6ff", stroke=OUT, sw=4),
        path("M48,34 L48,48", stroke=OUT, sw=3.5),
        circle(28, 70, 14, fill="#4b4460", stroke=OUT, sw=OW),
        circle(74, 70, 14, fill="#4b4460", stroke=OUT, sw=OW),
        circle(28, 70, 5, fill="#c7cede"), circle(74, 70, 5, fill="#c7cede"),
        circle(88, 54, 4, fill="#fff27a", stroke=OUT, sw=2.5),
        path("M16,54 L40,54", stroke="#ffffff", sw=3, opacity=0.6),
    ])


def hammer(s):
    body = s.linear([(0, "#c59bff"), (1, "#7a45d0")])
    head = s.linear([(0, "#e1e6f0"), (1, "#79839a")])
    return "".join([
        path("M60,50 L80,18", stroke=OUT, sw=10),
        path("M60,50 L80,18", stroke="#c9a36b", sw=5),
        rect(62, 4, 34, 22, 5, fill=head, stroke=OUT, sw=OW, extra='transform="rotate(30,79,15)"'),
        rect(14, 30, 50, 44, 14, fill=body, stroke=OUT, sw=OW),
        circle(30, 48, 8, fill="#ffffff", stroke=OUT, sw=3.5),
        circle(48, 48, 8, fill="#ffffff", stroke=OUT, sw=3.5),
        circle(31, 49, 3.5, fill=OUT), circle(47, 49, 3.5, fill=OUT),
        rect(8, 70, 62, 22, 11, fill="#4b4460", stroke=OUT, sw=OW),
        circle(20, 81, 5, fill="#9aa4b8"), circle(39, 81, 5, fill="#9aa4b8"), circle(58, 81, 5, fill="#9aa4b8"),
        path("M22,36 L34,36", stroke="#ffffff", sw=3, opacity=0.6),
    ])


def tracker(s):
    body = s.linear([(0, "#ff9ad8"), (1, "#d63a97")])
    return "".join([
        path("M50,26 L50,12", stroke=OUT, sw=5),
        path("M36,10 Q50,-2 64,10", stroke=OUT, sw=5),
        circle(50, 12, 5, fill="#ffd23f", stroke=OUT, sw=3),
        ellipse(50, 58, 40, 34, fill=body, stroke=OUT, sw=OW),
        circle(50, 56, 20, fill="#ffffff", stroke=OUT, sw=4),
        circle(54, 56, 10, fill="#2fb0e8", stroke=OUT, sw=3),
        circle(56, 53, 3.5, fill="#ffffff"),
        path("M18,84 L12,96 M82,84 L88,96 M38,90 L36,98 M62,90 L64,98", stroke=OUT, sw=6),
        path("M22,46 Q26,34 38,30", stroke="#ffffff", sw=4, opacity=0.6),
    ])


def gear(s, colour="#ffffff"):
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 90 + 360.0 / (teeth * 8))
        r = 44 if (i % 4) in (1, 2) else 33
        pts.append("%.2f,%.2f" % (50 + r * math.cos(a), 50 + r * math.sin(a)))
    d = "M" + " L".join(pts) + " Z"
    return "".join([
        path(d, fill=colour, stroke=OUT, sw=OW),
        circle(50, 50, 13, fill="#7a45d0", stroke=OUT, sw=OW),
    ])


def trophy(s):
    cup = s.linear([(0, "#fff1a6"), (0.5, "#ffd23f"), (1, "#f0a020")], 0, 0, 1, 0)
    return "".join([
        path("M24,22 Q4,22 8,40 Q12,54 30,54", stroke=OUT, sw=10),
        path("M76,22 Q96,22 92,40 Q88,54 70,54", stroke=OUT, sw=10),
        path("M24,22 Q4,22 8,40 Q12,54 30,54", stroke="#ffd23f", sw=4.5),
        path("M76,22 Q96,22 92,40 Q88,54 70,54", stroke="#ffd23f", sw=4.5),
        path("M20,10 L80,10 L78,30 Q74,60 50,64 Q26,60 22,30 Z", fill=cup, stroke=OUT, sw=OW),
        rect(42, 62, 16, 16, 2, fill="#f0a020", stroke=OUT, sw=4),
        rect(26, 76, 48, 16, 5, fill="#7a45d0", stroke=OUT, sw=OW),
        poly([(50, 18), (54, 30), (66, 30), (56, 37), (60, 49), (50, 42), (40, 49), (44, 37), (34, 30), (46, 30)],
             fill="#ffffff", opacity=0.85),
    ])


def arrow_left(s):
    return path("M12,50 L46,16 L46,34 L86,34 L86,66 L46,66 L46,84 Z", fill="#ffffff", stroke=OUT, sw=OW * 1.2)


def pause_bars(s):
    return "".join([rect(24, 16, 18, 68, 6, fill="#ffffff", stroke=OUT, sw=OW),
                    rect(58, 16, 18, 68, 6, fill="#ffffff", stroke=OUT, sw=OW)])


def lock(s):
    body = s.linear([(0, "#fff1a6"), (0.5, "#ffd23f"), (1, "#e08a10")])
    return "".join([
        path("M28,46 L28,32 Q28,10 50,10 Q72,10 72,32 L72,46", stroke=OUT, sw=16),
        path("M28,46 L28,32 Q28,10 50,10 Q72,10 72,32 L72,46", stroke="#b8c0d0", sw=8),
        rect(14, 42, 72, 52, 12, fill=body, stroke=OUT, sw=OW),
        circle(50, 62, 8, fill=OUT),
        path("M50,64 L50,80", stroke=OUT, sw=7),
        path("M22,52 L22,82", stroke="#ffffff", sw=4, opacity=0.6),
    ])


def check(s):
    return "".join([
        path("M12,52 L38,78 L90,18", stroke=OUT, sw=22),
        path("M12,52 L38,78 L90,18", stroke="#5fdc4a", sw=11),
    ])


def coin(s):
    face = s.radial([(0, "#fff6b0"), (0.6, "#ffd23f"), (1, "#e89a10")], 0.4, 0.35, 0.65)
    return "".join([
        circle(50, 54, 42, fill="#c77a0a", stroke=OUT, sw=OW),
        circle(50, 48, 42, fill=face, stroke=OUT, sw=OW),
        circle(50, 48, 30, stroke="#e89a10", sw=4),
        path(rounded_star_path(50, 49, 20, 9), fill="#fff6b0", stroke="#d88a0a", sw=3),
        path("M22,36 Q28,18 46,12", stroke="#ffffff", sw=4, opacity=0.7),
    ])


def star(s, filled=True):
    if filled:
        fill = s.linear([(0, "#fff3a0"), (0.45, "#ffd23f"), (1, "#ff9f1c")])
        rim = "#d87a0a"
    else:
        fill = s.linear([(0, "#d6d2e2"), (1, "#9c96b4")])
        rim = "#7d7796"
    return "".join([
        path(rounded_star_path(50, 54, 48, 22), fill=OUT, stroke=OUT, sw=7),
        path(rounded_star_path(50, 54, 44, 20), fill=fill, stroke=rim, sw=2.5),
        path(rounded_star_path(50, 50, 26, 12), fill="#ffffff", opacity=0.25 if filled else 0.18),
        path("M34,36 Q38,28 44,26", stroke="#ffffff", sw=4, opacity=0.8),
    ])


def speaker(s):
    return "".join([
        path("M14,38 L30,38 L52,18 L52,82 L30,62 L14,62 Z", fill="#ffffff", stroke=OUT, sw=OW),
        path("M64,36 Q74,50 64,64 M74,26 Q92,50 74,74", stroke=OUT, sw=7),
        path("M64,36 Q74,50 64,64 M74,26 Q92,50 74,74", stroke="#ffffff", sw=3),
    ])


def note(s):
    return "".join([
        path("M36,74 L36,20 L82,10 L82,64", stroke=OUT, sw=10),
        path("M36,74 L36,20 L82,10 L82,64", stroke="#ffffff", sw=4),
        path("M36,28 L82,18", stroke=OUT, sw=10),
        ellipse(26, 76, 14, 11, fill="#ffffff", stroke=OUT, sw=OW),
        ellipse(72, 66, 14, 11, fill="#ffffff", stroke=OUT, sw=OW),
    ])


ICONS = {
    "diamond": diamond, "clock": clock, "fuel": fuel, "enemy": enemy, "player": player,
    "bomb": bomb, "time_bomb": time_bomb, "mine": mine, "rocket": rocket,
    "tanker": tanker, "roller": roller, "shipper": shipper, "hammer": hammer, "tracker": tracker,
    "gear": gear, "trophy": trophy, "arrow_left": arrow_left, "pause": pause_bars, "lock": lock,
    "check": check, "coin": coin, "star": star, "speaker": speaker, "note": note,
}
