"""Shared shapes of the interface: candy buttons, panels, plates, ribbons."""

from gfx import PURPLE, circle, darker, ellipse, lighter, path, rect

YELLOW = ("#ffe45c", "#ffae1f", "#c96a08")
GREEN = ("#b2f25e", "#45b93a", "#247a2a")
BLUE = ("#86e0ff", "#2e94e6", "#1a5aa8")
RED = ("#ffa07e", "#ec4348", "#9e1f38")
VIOLET = ("#c39bff", "#7c48d4", "#4a2890")
ORANGE = ("#ffc46b", "#ff7f1f", "#b44d0a")
TEAL = ("#8ff5d8", "#22b8a0", "#11776a")

CREAM = "#fff7e3"
CREAM_DARK = "#f6dfae"
PANEL_RIM = ("#ffc85a", "#f08a1c")


def candy_rect(s, x, y, w, h, r, colours, lip=6, ow=4, gloss=True):
    """A raised, glossy rounded button face whose bottom lip shows the depth."""
    top, bottom, edge = colours
    face_h = h - lip
    g = s.linear([(0, top), (1, bottom)], user=(0, y, 0, y + face_h))
    out = [
        rect(x, y + lip, w, face_h, r, fill=edge, stroke=PURPLE, sw=ow),
        rect(x, y, w, face_h, r, fill=g, stroke=PURPLE, sw=ow),
    ]
    if gloss:
        gw, gh = w - 2 * max(r * 0.55, 8), face_h * 0.34
        gl = s.linear([(0, "#ffffff", 0.75), (1, "#ffffff", 0.12)])
        out.append(rect(x + (w - gw) / 2, y + ow + face_h * 0.06, gw, gh, min(gh / 2, r), fill=gl))
    return "".join(out)


def candy_circle(s, cx, cy, rad, colours, lip=6, ow=4, gloss=True):
    top, bottom, edge = colours
    g = s.linear([(0, top), (1, bottom)], user=(0, cy - rad, 0, cy + rad))
    out = [circle(cx, cy + lip, rad, fill=edge, stroke=PURPLE, sw=ow),
           circle(cx, cy, rad, fill=g, stroke=PURPLE, sw=ow)]
    if gloss:
        gl = s.linear([(0, "#ffffff", 0.8), (1, "#ffffff", 0.05)])
        out.append(ellipse(cx, cy - rad * 0.45, rad * 0.62, rad * 0.36, fill=gl))
    return "".join(out)


def panel(s, x, y, w, h, r=34, rim=PANEL_RIM, inner=CREAM, inner2=CREAM_DARK, border=16, ow=5):
    """Cream board inside a thick orange rim with a dark outline."""
    rim_g = s.linear([(0, rim[0]), (1, rim[1])], user=(0, y, 0, y + h))
    in_g = s.linear([(0, inner), (1, inner2)], user=(0, y + border, 0, y + h - border))
    b = border
    return "".join([
        rect(x, y + 6, w, h, r, fill=darker(rim[1], 0.35), stroke=PURPLE, sw=ow),
        rect(x, y, w, h, r, fill=rim_g, stroke=PURPLE, sw=ow),
        rect(x + 5, y + 4, w - 10, h * 0.28, r * 0.8, fill="#ffffff", opacity=0.25),
        rect(x + b, y + b, w - 2 * b, h - 2 * b, max(6, r - b * 0.6), fill=in_g,
             stroke=darker(rim[1], 0.2), sw=3),
        rect(x + b + 3, y + b + 3, w - 2 * b - 6, h - 2 * b - 6, max(4, r - b * 0.6 - 3),
             stroke="#ffffff", sw=2, opacity=0.8),
    ])


def plate(s, x, y, w, h, r, colour=("#6d47b0", "#3d2470"), ow=4):
    """Dark violet plate of the in-game bars (white labels sit on it)."""
    g = s.linear([(0, colour[0]), (1, colour[1])], user=(0, y, 0, y + h))
    return "".join([
        rect(x, y, w, h, r, fill=g, stroke=PURPLE, sw=ow),
        rect(x + 4, y + 3, w - 8, h * 0.4, max(2, r - 4), fill="#ffffff", opacity=0.12),
    ])


def slot(x, y, w, h, r, fill="#24123f", opacity=0.75):
    """Sunken well for a number or a gauge."""
    return "".join([
        rect(x, y, w, h, r, fill=fill, opacity=opacity),
        rect(x + 2, y + h - 5, w - 4, 3, 1.5, fill="#ffffff", opacity=0.16),
    ])


def ribbon(s, cx, cy, w, h, colours=RED, tail=0.16, ow=5):
    """Banner with folded tails; (cx, cy) is the centre of the front band."""
    top, bottom, edge = colours
    tw = w * tail
    band_w = w - 2 * tw * 0.75
    x0, x1 = cx - band_w / 2, cx + band_w / 2
    y0, y1 = cy - h / 2, cy + h / 2
    drop = h * 0.28
    g = s.linear([(0, top), (1, bottom)], user=(0, y0, 0, y1))
    tail_g = s.linear([(0, bottom), (1, edge)], user=(0, y0, 0, y1 + drop))
    lt = "M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
        x0 + tw * 0.3, y0 + drop, cx - w / 2, y0 + drop, cx - w / 2 + tw * 0.45, (y0 + y1) / 2 + drop,
        cx - w / 2, y1 + drop, x0 + tw * 0.3, y1 + drop)
    rt = "M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
        x1 - tw * 0.3, y0 + drop, cx + w / 2, y0 + drop, cx + w / 2 - tw * 0.45, (y0 + y1) / 2 + drop,
        cx + w / 2, y1 + drop, x1 - tw * 0.3, y1 + drop)
    fold_l = "M%g,%g L%g,%g L%g,%g Z" % (x0, y1, x0 + tw * 0.3, y1 + drop, x0 + tw * 0.3, y1)
    fold_r = "M%g,%g L%g,%g L%g,%g Z" % (x1, y1, x1 - tw * 0.3, y1 + drop, x1 - tw * 0.3, y1)
    band = "M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (
        x0, y0, cx, y0 - h * 0.18, x1, y0, x1, y1, cx, y1 - h * 0.18, x0, y1)
    return "".join([
        path(lt, fill=tail_g, stroke=PURPLE, sw=ow),
        path(rt, fill=tail_g, stroke=PURPLE, sw=ow),
        path(fold_l, fill=darker(edge, 0.3), stroke=PURPLE, sw=ow * 0.8),
        path(fold_r, fill=darker(edge, 0.3), stroke=PURPLE, sw=ow * 0.8),
        path(band, fill=g, stroke=PURPLE, sw=ow),
        path("M%g,%g Q%g,%g %g,%g" % (x0 + 12, y0 + 9, cx, y0 - h * 0.18 + 9, x1 - 12, y0 + 9),
             stroke=lighter(top, 0.5), sw=4, opacity=0.7),
    ])
