"""Pictures of the front end: title screen, menu, land and level choice, settings, shop."""

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from gfx import (PURPLE, PURPLE_RGB, Svg, circle, darker, draw_text, ellipse, fit_text_size, font,
                 grey_out, path, paste, rect, shadow_of, smooth_path, with_shadow)
from icons import ICONS, place
import widgets as w


def icon(s, name, x, y, size, **kw):
    return place(ICONS[name](s, **kw), x, y, size)


# --- title screen ------------------------------------------------------------

def cloud(cx, cy, scale, opacity=1.0):
    puffs = [(-60, 8, 30), (-28, -10, 38), (12, -20, 44), (50, -4, 34), (78, 10, 24), (0, 12, 36)]
    out = []
    for dx, dy, r in puffs:
        out.append(circle(cx + dx * scale, cy + dy * scale + 6 * scale, r * scale, fill="#a9d8f2",
                          opacity=opacity))
    for dx, dy, r in puffs:
        out.append(circle(cx + dx * scale, cy + dy * scale, r * scale, fill="#ffffff", opacity=opacity))
    return "".join(out)


def hill_band(width, base_y, amp, waves, phase, height):
    pts = []
    for i in range(0, 41):
        x = width * i / 40.0
        y = base_y - amp * (0.6 * math.sin(phase + x / width * math.pi * waves) +
                            0.4 * math.sin(phase * 1.7 + x / width * math.pi * waves * 2.3))
        pts.append((x, y))
    d = smooth_path(pts) + " L%g,%g L0,%g Z" % (width, height, height)
    return d


def title_background():
    W, H = 1388, 640
    s = Svg(W, H)
    sky = s.linear([(0, "#46b4f5"), (0.55, "#9fe2ff"), (1, "#e6fbff")])
    s.add(rect(0, 0, W, H, fill=sky))
    # sun rays behind the logo
    sx, sy = W / 2 + 300, 110
    rays = []
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 9)
        rays.append("M%g,%g L%g,%g L%g,%g Z" % (sx, sy, sx + 1400 * math.cos(a0), sy + 1400 * math.sin(a0),
                                                 sx + 1400 * math.cos(a1), sy + 1400 * math.sin(a1)))
    glow = s.radial([(0, "#ffffff", 0.9), (0.35, "#fff6c8", 0.35), (1, "#ffffff", 0)], user=True,
                    cx=sx, cy=sy, r=700)
    s.add(path(" ".join(rays), fill="#ffffff", opacity=0.13), circle(sx, sy, 700, fill=glow))
    for cx, cy, sc, op in ((180, 120, 1.1, 0.95), (470, 70, 0.7, 0.85), (1210, 250, 0.9, 0.9),
                           (640, 260, 0.55, 0.7), (110, 330, 0.6, 0.75), (1010, 60, 0.5, 0.7)):
        s.add(cloud(cx, cy, sc, op))
    far = s.linear([(0, "#8fd6c6"), (1, "#b6ead9")])
    mid = s.linear([(0, "#7ed36a"), (1, "#4fae4a")])
    s.add(path(hill_band(W, 420, 40, 3, 0.4, H), fill=far),
          path(hill_band(W, 478, 34, 4, 2.1, H), fill=mid))
    for x, y, sc in ((150, 455, 1.0), (330, 470, 0.8), (1180, 440, 0.9), (1290, 470, 0.7), (520, 480, 0.6)):
        s.add(tree_round(s, x, y, sc, "#3f9b35", "#7ed36a"))
    return {"GUI/StartGame/bg.png": s.render()}


def tree_round(s, x, y, sc, dark, light):
    g = s.linear([(0, light), (1, dark)])
    return "".join([
        rect(x - 5 * sc, y - 30 * sc, 10 * sc, 34 * sc, 3 * sc, fill="#8a5a2b", stroke=PURPLE, sw=3 * sc),
        circle(x, y - 52 * sc, 30 * sc, fill=g, stroke=PURPLE, sw=3.5 * sc),
        circle(x - 9 * sc, y - 62 * sc, 9 * sc, fill="#ffffff", opacity=0.25),
    ])


def dense_contour(pts, step=8):
    """Samples the eased curve through pts every step points along x."""
    x0, x1 = pts[0][0], pts[-1][0]
    n = max(2, int((x1 - x0) / step))
    return [(x0 + (x1 - x0) * i / float(n), _height_at(pts, x0 + (x1 - x0) * i / float(n))) for i in range(n + 1)]


def ground_strip(s, W, H, top_pts, grass=("#8be05a", "#47b53c"), dirt=("#c98a4e", "#8c5428"),
                 seed=1, deco=True):
    """Grass-topped cut through the ground, with stones in the soil."""
    rng = random.Random(seed)
    contour = dense_contour(top_pts)
    top = "M" + " L".join("%.1f,%.1f" % p for p in contour)
    body = top + " L%g,%g L%g,%g Z" % (contour[-1][0], H + 10, contour[0][0], H + 10)
    dirt_g = s.linear([(0, dirt[0]), (1, dirt[1])])
    out = [path(body, fill=dirt_g, stroke=PURPLE, sw=5)]
    clip = s.clip(path(body))
    inner = []
    for k, off in enumerate((70, 130, 190)):
        pts = [(x, y + off + 8 * math.sin(x / 90.0 + k)) for x, y in contour[::4]]
        inner.append(path(smooth_path(pts), stroke=darker(dirt[1], 0.15), sw=4, opacity=0.35))
    if deco:
        for _ in range(int(W / 45)):
            x = rng.uniform(10, W - 10)
            y = rng.uniform(_height_at(top_pts, x) + 30, H)
            r = rng.uniform(6, 16)
            inner.append(ellipse(x, y, r * 1.3, r, fill="#a06a3a", opacity=0.45))
        for _ in range(int(W / 110)):
            x = rng.uniform(20, W - 20)
            y = rng.uniform(_height_at(top_pts, x) + 50, H + 10)
            r = rng.uniform(10, 18)
            inner.append(ellipse(x, y, r * 1.25, r, fill="#9aa4b8", stroke=PURPLE, sw=3))
            inner.append(ellipse(x - r * 0.3, y - r * 0.35, r * 0.4, r * 0.22, fill="#ffffff", opacity=0.45))
    out.append('<g clip-path="%s">%s</g>' % (clip, "".join(inner)))
    lip = [(x, y + 20) for x, y in contour]
    g = s.linear([(0, grass[0]), (1, grass[1])])
    grass_d = top + " L" + " L".join("%.1f,%.1f" % p for p in reversed(lip)) + " Z"
    scallops = "".join(circle(x, y, 9, fill=grass[1], stroke=PURPLE, sw=3) for x, y in lip[1::3])
    out.append(scallops)
    out.append(path(grass_d, fill=g))
    out.append(path(top, stroke=PURPLE, sw=5))
    out.append(path("M" + " L".join("%.1f,%.1f" % (x, y + 6) for x, y in contour), stroke="#ffffff",
                    sw=3, opacity=0.35))
    return "".join(out)


def bg_land1():
    W, H = 1136, 236
    s = Svg(W, H)
    pts = [(-4, 86), (120, 70), (260, 84), (400, 64), (568, 58), (740, 66), (880, 82), (1020, 64), (1140, 74)]
    s.add(ground_strip(s, W, H, [(x, y) for x, y in pts], seed=11))
    # gems and gold in the soil, away from the play button in the middle
    for x, y, sz, hue in ((110, 160, 44, "cyan"), (300, 190, 36, "pink"), (840, 170, 40, "green"),
                          (700, 150, 46, "cyan"), (230, 128, 30, "cyan")):
        s.add(icon(s, "diamond", x - sz / 2, y - sz / 2, sz, hue=hue))
    for x, y in ((380, 150), (960, 196), (60, 210), (760, 214)):
        s.add(gold_nugget(x, y))
    # a tunnel with the digging machine on the right
    s.add(rect(870, 128, 270, 50, 25, fill="#5a3418", opacity=0.75),
          icon(s, "player", 950, 104, 76))
    # flowers on the grass
    rng = random.Random(5)
    for _ in range(22):
        x = rng.uniform(10, W - 10)
        y = _height_at(pts, x) + 4
        s.add(flower(x, y, rng.choice(("#ff6fa5", "#ffd23f", "#ffffff", "#ff8a3d")), rng.uniform(0.7, 1.1)))
    return {"GUI/StartGame/bg_land1.png": s.render()}


def _height_at(pts, x):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            t = (x - x0) / float(x1 - x0)
            t = t * t * (3 - 2 * t)
            return y0 + (y1 - y0) * t
    return pts[-1][1]


def gold_nugget(x, y, sc=1.0):
    g = "M%g,%g l%g,%g l%g,%g l%g,%g l%g,%g l%g,%g Z" % (
        x - 14 * sc, y + 6 * sc, 6 * sc, -14 * sc, 14 * sc, -4 * sc, 10 * sc, 8 * sc, -2 * sc, 10 * sc,
        -16 * sc, 4 * sc)
    return "".join([path(g, fill="#ffcf3a", stroke=PURPLE, sw=3 * sc),
                    circle(x - 3 * sc, y - 4 * sc, 3 * sc, fill="#ffffff", opacity=0.7)])


def flower(x, y, colour, sc=1.0):
    out = [path("M%g,%g L%g,%g" % (x, y, x, y - 14 * sc), stroke="#2f8a2f", sw=2.5 * sc)]
    for k in range(5):
        a = math.radians(k * 72)
        out.append(circle(x + 4.5 * sc * math.cos(a), y - 16 * sc + 4.5 * sc * math.sin(a), 3.6 * sc,
                          fill=colour, stroke=PURPLE, sw=1.2))
    out.append(circle(x, y - 16 * sc, 2.6 * sc, fill="#ffd23f"))
    return "".join(out)


def bg_land2():
    W, H = 440, 360
    s = Svg(W, H)
    pts = [(-4, 360), (40, 290), (110, 190), (200, 128), (300, 102), (444, 92)]
    s.add(ground_strip(s, W, H + 20, pts, seed=23))
    # mine entrance in the hillside, above the strip that the front ground covers
    s.add(path("M262,200 L262,160 Q262,138 292,138 Q322,138 322,160 L322,200 Z", fill="#3a2212",
               stroke=PURPLE, sw=4),
          path("M256,202 L256,154 Q256,130 292,130 Q328,130 328,154 L328,202", stroke="#8a5a2b", sw=9),
          path("M256,202 L256,154 Q256,130 292,130 Q328,130 328,154 L328,202", stroke=PURPLE, sw=2.5),
          path("M244,204 L340,204", stroke="#6b7488", sw=5))
    s.add(tree_round(s, 392, 100, 1.5, "#3f9b35", "#8be05a"),
          tree_round(s, 196, 136, 1.0, "#3f9b35", "#8be05a"))
    s.add(rect(122, 150, 8, 46, 3, fill="#8a5a2b", stroke=PURPLE, sw=3),
          path("M96,150 L150,150 L162,162 L150,174 L96,174 Z", fill="#d59a5c", stroke=PURPLE, sw=3.5),
          icon(s, "diamond", 112, 151, 22))
    for x, y in ((350, 250), (200, 250), (410, 190)):
        s.add(gold_nugget(x, y))
    return {"GUI/StartGame/bg_land2.png": s.render()}


def gradient_text(text, size, top, bottom, stroke_width, pad=24):
    """Text filled with a vertical gradient, with a purple outline and a drop shadow."""
    f = font(size)
    box = f.getbbox(text, stroke_width=stroke_width)
    tw, th = box[2] - box[0] + 2 * pad, box[3] - box[1] + 2 * pad
    mask = Image.new("L", (tw, th), 0)
    ImageDraw.Draw(mask).text((pad - box[0], pad - box[1]), text, font=f, fill=255)
    outline = Image.new("L", (tw, th), 0)
    ImageDraw.Draw(outline).text((pad - box[0], pad - box[1]), text, font=f, fill=255,
                                 stroke_width=stroke_width, stroke_fill=255)
    grad = Image.new("RGB", (1, th))
    for y in range(th):
        t = min(1.0, max(0.0, (y - pad) / float(max(1, th - 2 * pad))))
        grad.putpixel((0, y), tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)))
    grad = grad.resize((tw, th))
    out = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
    dark = Image.new("RGBA", (tw, th), PURPLE_RGB + (255,))
    shadow = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
    shadow.paste(dark, (0, 0), outline)
    out.alpha_composite(shadow_of(shadow, 3, 0.45), (0, 6))
    out.alpha_composite(shadow, (0, 5))
    out.alpha_composite(shadow)
    fill = grad.convert("RGBA")
    fill.putalpha(mask)
    out.alpha_composite(fill)
    # gloss on the upper half of the letters
    gloss = Image.new("L", (tw, th), 0)
    ImageDraw.Draw(gloss).rectangle((0, 0, tw, pad + (th - 2 * pad) * 0.42), fill=70)
    gl = Image.new("RGBA", (tw, th), (255, 255, 255, 0))
    gl.putalpha(ImageChops.multiply(gloss, mask))
    out.alpha_composite(gl)
    return out


def logo():
    W, H = 480, 196
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    s = Svg(W, H)
    s.add(w.ribbon(s, W / 2, 158, 330, 44, w.VIOLET, tail=0.18))
    img.alpha_composite(s.render())
    size = fit_text_size("QUARVO", 112, W - 60, stroke_width=9)
    word = gradient_text("QUARVO", size, (255, 236, 110), (255, 140, 26), 9)
    paste(img, word, (W - word.width) / 2, max(-14, 70 - word.height / 2))
    draw_text(img, (W / 2, 154), "DIG  \u2022  DODGE  \u2022  SHINE", 21, stroke_width=0)
    gem = Svg(70, 70)
    gem.add(icon(gem, "diamond", 3, 3, 64))
    paste(img, gem.render(), W - 72, 0)
    return {"GUI/StartGame/SelectMenu/img_logo.png": img}


def menu_buttons():
    out = {}
    W, H = 300, 124
    s = Svg(W, H)
    s.add(w.candy_rect(s, 3, 3, W - 6, H - 6, 48, w.GREEN, lip=9, ow=5))
    img = s.render()
    draw_text(img, (W / 2 + 22, 52), "PLAY", 58, stroke_width=5, shadow=(0, 4, PURPLE))
    tri = Svg(W, H)
    tri.add(path("M40,30 L84,53 L40,76 Z", fill="#ffffff", stroke=PURPLE, sw=5))
    img.alpha_composite(tri.render())
    out["GUI/StartGame/SelectMenu/btn_play.png"] = img

    for name, colours, icon_name in (("SelectMenu/btn_highscore", w.YELLOW, "trophy"),
                                     ("SelectMenu/btn_setting", w.BLUE, "gear"),
                                     ("btn_back", w.RED, "arrow_left")):
        B = 86
        b = Svg(B, B)
        b.add(w.candy_circle(b, 43, 39, 37, colours, lip=6, ow=4.5),
              icon(b, icon_name, 20, 16, 46))
        out["GUI/StartGame/%s.png" % name] = b.render()
    return out


# --- land selection ------------------------------------------------------------

def land_select_parts():
    out = {}
    W, H = 600, 110
    s = Svg(W, H)
    s.add(w.ribbon(s, W / 2, 50, W - 8, 70, w.BLUE, tail=0.15))
    img = s.render()
    draw_text(img, (W / 2, 46), "SELECT LAND", 40, stroke_width=5, shadow=(0, 4, PURPLE))
    out["GUI/StartGame/SelectLand/bar_title.png"] = img

    P = Svg(80, 108)
    g = P.linear([(0, "#ffe45c"), (1, "#ff8f1f")])
    P.add(path("M22,6 L58,6 Q64,6 64,12 L64,50 L76,50 Q80,52 77,56 L43,102 Q40,106 37,102 L3,56 Q0,52 4,50 "
               "L16,50 L16,12 Q16,6 22,6 Z", fill=g, stroke=PURPLE, sw=5),
          path("M24,14 L24,52", stroke="#ffffff", sw=5, opacity=0.7))
    out["GUI/StartGame/SelectLand/img_pointer.png"] = with_shadow(P.render(), 0, 2, 2, 0.25)

    sh = Image.new("RGBA", (110, 40), (0, 0, 0, 0))
    ImageDraw.Draw(sh).ellipse((10, 8, 100, 32), fill=(40, 20, 60, 120))
    out["GUI/StartGame/img_shadow_pointer.png"] = sh.filter(ImageFilter.GaussianBlur(4))
    return out


# --- level list pieces ---------------------------------------------------------

def level_list_parts():
    out = {}
    W, H = 170, 130
    # badge centre: 55 points above the bottom (the level number sits 10 points below the middle)
    cx, cy, r = 85, H - 55, 40
    for name, colours, rim in (("img_pointer", w.BLUE, "#ffffff"), ("img_last_pointer", w.VIOLET, "#ffd23f")):
        s = Svg(W, H)
        s.add(ellipse(cx, H - 8, 44, 9, fill="#2a1650", opacity=0.35))
        if name == "img_last_pointer":
            s.add(rect(cx + 40, cy - 62, 6, 86, 3, fill="#8a5a2b", stroke=PURPLE, sw=3),
                  path("M%g,%g l30,10 l-30,12 Z" % (cx + 46, cy - 60), fill="#ff4d6d", stroke=PURPLE, sw=3))
        s.add(w.candy_circle(s, cx, cy, r + 5, ("#ffffff", "#d9d2f0", "#8c80b0"), lip=6, ow=4, gloss=False),
              w.candy_circle(s, cx, cy - 1, r - 3, colours, lip=0, ow=3))
        if name == "img_last_pointer":
            s.add(circle(cx, cy - 1, r + 2, stroke=rim, sw=4))
        out["GUI/StartGame/SelectLevel/%s.png" % name] = s.render()

    for name, filled in (("img_star", True), ("img_star_1", False)):
        a = Svg(40, 40)
        a.add(icon(a, "star", 1, 0, 38, filled=filled))
        out["GUI/StartGame/SelectLevel/%s.png" % name] = a.render()

    L = Svg(54, 60)
    L.add(place(ICONS["lock"](L), -3, 0, 60))
    out["GUI/StartGame/SelectLevel/img_lock.png"] = L.render()
    return out


# --- settings --------------------------------------------------------------------

def settings_parts():
    out = {}
    W, H = 720, 470
    s = Svg(W, H)
    s.add(w.panel(s, 4, 34, W - 8, H - 44, r=44),
          w.ribbon(s, W / 2, 40, 360, 62, w.VIOLET, tail=0.17))
    img = s.render()
    draw_text(img, (W / 2, 36), "SETTINGS", 36, stroke_width=5, shadow=(0, 3, PURPLE))
    out["GUI/StartGame/SettingGame/bg.png"] = img

    o = Svg(640, 86)
    o.add(rect(2, 2, 636, 82, 41, fill="#ffffff", stroke="#e7b866", sw=3))
    out["GUI/StartGame/SettingGame/bg_option.png"] = o.render()

    for name, tick in (("img_check_box", False), ("img_check", True)):
        c = Svg(64, 64)
        c.add(rect(3, 6, 58, 56, 14, fill="#c96a08", stroke=PURPLE, sw=4),
              rect(3, 2, 58, 56, 14, fill="#fff7e3", stroke=PURPLE, sw=4),
              rect(11, 10, 42, 40, 9, fill="#f6dfae"))
        if tick:
            c.add(icon(c, "check", 6, 0, 56))
        out["GUI/StartGame/SettingGame/%s.png" % name] = c.render()

    b = Svg(184, 66)
    b.add(w.candy_rect(b, 2, 2, 180, 62, 24, w.YELLOW, lip=6, ow=4))
    out["GUI/StartGame/SettingGame/setting_btn.png"] = b.render()

    sb = Svg(344, 32)
    tg = sb.linear([(0, "#2a1650"), (1, "#5a3a96")])
    sb.add(rect(2, 3, 340, 26, 13, fill=tg, stroke=PURPLE, sw=3),
           rect(8, 20, 328, 4, 2, fill="#ffffff", opacity=0.25))
    for i in range(1, 10):
        x = 2 + 340 * (0.16 + 0.84 * i / 10.0)
        sb.add(circle(x, 16, 2.5, fill="#ffffff", opacity=0.35))
    out["GUI/StartGame/SettingGame/slide_bar.png"] = sb.render()

    k = Svg(56, 58)
    k.add(w.candy_circle(k, 28, 26, 23, w.YELLOW, lip=5, ow=4))
    out["GUI/StartGame/SettingGame/slide_btn.png"] = k.render()
    return out


# --- pre-level shop --------------------------------------------------------------

SHOP_BUTTONS = (("btn1", "mine", w.TEAL), ("btn2", "bomb", w.RED),
                ("btn3", "time_bomb", w.ORANGE), ("btn4", "rocket", w.BLUE))


def shop_parts():
    out = {}
    root = "GUI/StartGame/ShopItem/"
    W, H = 900, 540
    s = Svg(W, H)
    s.add(w.panel(s, 4, 24, W - 8, H - 32, r=46))
    # right column: the digger waiting to start
    s.add(ellipse(806, 262, 62, 11, fill="#2a1650", opacity=0.18),
          icon(s, "player", 744, 150, 122))
    out[root + "bg.png"] = s.render()

    t = Svg(400, 96)
    t.add(w.ribbon(t, 200, 44, 396, 66, w.RED, tail=0.16))
    img = t.render()
    draw_text(img, (170, 40), "LEVEL", 36, stroke_width=5, shadow=(0, 3, PURPLE))
    out[root + "bar_title.png"] = img

    c = Svg(204, 62)
    c.add(rect(30, 10, 170, 44, 22, fill="#3d2470", stroke=PURPLE, sw=4),
          rect(36, 14, 158, 14, 7, fill="#ffffff", opacity=0.12),
          icon(c, "coin", 0, 0, 60))
    out[root + "bg_coin.png"] = c.render()

    f = Svg(640, 226)
    f.add(rect(0, 0, 640, 226, 26, fill="#7c48d4", opacity=0.14),
          path("M333,18 L333,208", stroke="#7c48d4", sw=3, opacity=0.25))
    out[root + "bg_fade.png"] = f.render()

    i = Svg(440, 72)
    i.add(rect(2, 2, 436, 68, 30, fill="#ffffff", stroke="#e7b866", sw=3),
          rect(2, 2, 96, 68, 30, fill="#ffe08a", stroke="#e7b866", sw=3),
          rect(60, 4, 38, 64, 0, fill="#ffe08a"))
    out[root + "bg_info.png"] = i.render()

    m = Svg(96, 70)
    m.add(rect(2, 2, 92, 66, 18, fill="#ffffff", stroke="#e7b866", sw=3),
          rect(52, 18, 36, 34, 12, fill="#f6dfae"))
    out[root + "bg_map_item.png"] = m.render()

    wi = Svg(140, 70)
    wi.add(rect(2, 2, 136, 66, 20, fill="#ffffff", stroke="#e7b866", sw=3),
           rect(100, 44, 34, 22, 11, fill="#3d2470"))
    out[root + "bg_weapon_item.png"] = wi.render()

    cw = Svg(60, 60)
    cg = cw.radial([(0, "#fff7e3"), (1, "#ffd98a")])
    cw.add(circle(30, 30, 27, fill=cg, stroke="#e0a040", sw=3))
    out[root + "bg_circle_weapon_item.png"] = cw.render()

    for name, icon_name in (("icon_diamond", "diamond"), ("icon_tanker", "tanker"), ("icon_roller", "roller"),
                            ("icon_shipper", "shipper"), ("icon_hammer", "hammer"), ("icon_tracker", "tracker"),
                            ("icon_rocket", "rocket"), ("icon_mine", "mine"), ("icon_bomb", "bomb"),
                            ("icon_bomb_time", "time_bomb")):
        a = Svg(46, 46)
        a.add(icon(a, icon_name, 1, 1, 44))
        out[root + name + ".png"] = a.render()

    for name, icon_name, colours in SHOP_BUTTONS:
        b = Svg(150, 66)
        b.add(w.candy_rect(b, 2, 2, 146, 62, 22, colours, lip=6, ow=4),
              icon(b, icon_name, 6, 6, 44),
              icon(b, "coin", 116, 16, 26))
        img = b.render()
        out[root + name + ".png"] = img
        out[root + name + "_disable.png"] = grey_out(img, 0.2)

    p = Svg(150, 150)
    p.add(w.candy_circle(p, 75, 70, 66, w.GREEN, lip=9, ow=5))
    img = p.render()
    tri = Svg(150, 150)
    tri.add(path("M58,32 L104,58 L58,84 Z", fill="#ffffff", stroke=PURPLE, sw=5))
    img.alpha_composite(tri.render())
    draw_text(img, (75, 106), "PLAY", 32, stroke_width=4, shadow=(0, 3, PURPLE))
    out[root + "btn_play.png"] = img
    return out


def app_icon():
    """The window and desktop icon: the digging machine on a tile of dirt."""
    size = 256
    s = Svg(size, size)
    ground = s.linear([(0, "#d39a5a"), (1, "#7d4b24")])
    s.add(rect(8, 8, 240, 240, 52, fill=ground, stroke=PURPLE, sw=10))
    s.add(circle(64, 200, 10, fill="#5e3819"), circle(196, 72, 8, fill="#5e3819"), circle(200, 206, 6, fill="#5e3819"))
    s.add(icon(s, "player", 30, 34, 196))
    return {"GUI/icon.png": s.render()}


def build():
    out = {}
    for part in (title_background, bg_land1, bg_land2, logo, menu_buttons, land_select_parts,
                 level_list_parts, settings_parts, shop_parts, app_icon):
        out.update(part())
    return out
