"""Screen mock-ups built from the written pictures, placed as the screens place them (for review only)."""

import os

from PIL import Image

from gfx import FONT_BLACK, FONT_BOLD, PURPLE_RGB, draw_text, paste
from lands import LAND_HOME

W, H = 1136, 640


class Screen:
    """A 1136 x 640 canvas addressed in design points, y up."""

    def __init__(self, res, base=None):
        self.res = res
        self.img = base if base is not None else Image.new("RGBA", (W, H), (0, 0, 0, 255))

    def pic(self, name):
        with Image.open(os.path.join(self.res, name)) as im:
            return im.convert("RGBA")

    def put(self, name_or_img, x, y, anchor=(0.5, 0.5), scale=1.0, opacity=1.0, target=None):
        im = self.pic(name_or_img) if isinstance(name_or_img, str) else name_or_img
        if scale != 1.0:
            im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.LANCZOS)
        if opacity < 1.0:
            im.putalpha(im.getchannel("A").point(lambda v: int(v * opacity)))
        dst = target if target is not None else self.img
        left = x - anchor[0] * im.width
        top = dst.height - (y + (1 - anchor[1]) * im.height)
        paste(dst, im, left, top)
        return im

    def text(self, x, y, s, size, fill=(255, 255, 255), stroke=PURPLE_RGB, sw=0, font=FONT_BLACK, target=None):
        dst = target if target is not None else self.img
        draw_text(dst, (x, dst.height - y), s, size, fill=fill, stroke=stroke, stroke_width=sw, font_path=font)

    def veil(self, colour, alpha):
        self.img.alpha_composite(Image.new("RGBA", self.img.size, colour + (alpha,)))


def title_base(res, fade=0):
    """The start scene's shared pictures, under its whitish fade layer at opacity fade."""
    sc = Screen(res)
    sc.put("GUI/StartGame/bg.png", W / 2, H / 2)
    sc.put("GUI/StartGame/SelectMenu/img_logo.png", 627, 430, anchor=(0, 0))
    sc.put("GUI/StartGame/bg_land2.png", W, 0, anchor=(1, 0))
    sc.put("GUI/StartGame/bg_land1.png", W / 2, 0, anchor=(0.5, 0))
    if fade:
        sc.veil((254, 252, 248), fade)
    return sc


def main_menu(res):
    sc = title_base(res)
    play = sc.pic("GUI/StartGame/SelectMenu/btn_play.png")
    sc.put(play, W / 2 - play.width / 2, 67, anchor=(0, 0))
    sc.put("GUI/StartGame/SelectMenu/btn_highscore.png", 40, H - 100, anchor=(0, 0))
    sc.put("GUI/StartGame/SelectMenu/btn_setting.png", 130, H - 100, anchor=(0, 0))
    return sc.img


def land_select(res):
    sc = title_base(res, fade=90)
    for land in range(1, 6):
        hx, hy = LAND_HOME[land]
        sc.put("GUI/StartGame/SelectLand/img_map%d.png" % land, hx, hy + (15 if land == 1 else 0),
               scale=1.06 if land == 1 else 1.0)
    hx, hy = LAND_HOME[1]
    sc.put("GUI/StartGame/img_shadow_pointer.png", hx, hy - 15 + 15, scale=1.0)
    sc.put("GUI/StartGame/SelectLand/img_pointer.png", hx, hy + 15, anchor=(0.5, 0))
    sc.put("GUI/StartGame/SelectLand/bar_title.png", W / 2, H - 70)
    sc.put("GUI/StartGame/btn_back.png", 40, H - 100, anchor=(0, 0))
    return sc.img


def level_list(res, points, land=1, stars=(3, 1)):
    sc = Screen(res)
    mp = sc.pic("GUI/StartGame/SelectLevel/img_map%d.jpg" % land)
    pts = points[land]
    offset = 0  # scrolled to the bottom: level 1 on screen
    sc.put(mp, 0, -offset, anchor=(0, 0))
    locked = False
    for k, p in enumerate(pts, start=1):
        last = k == len(pts)
        btn = sc.pic("GUI/StartGame/SelectLevel/%s.png" % ("img_last_pointer" if last else "img_pointer"))
        got = stars[k - 1] if k - 1 < len(stars) else -1
        layer = btn.copy()
        if got < 1 and locked:
            lock = sc.pic("GUI/StartGame/SelectLevel/img_lock.png")
            sc.put(lock, btn.width / 2, btn.height / 2 - 9, target=layer)
        else:
            sc.text(btn.width / 2, btn.height / 2 - 10, "%d" % k, 28, target=layer)
            if got < 1:
                locked = True
            else:
                for j in range(3):
                    st = sc.pic("GUI/StartGame/SelectLevel/%s.png" % ("img_star" if j < got else "img_star_1"))
                    st = st.rotate((30, 0, -30)[j], resample=Image.BICUBIC, expand=True)
                    sc.put(st, 60 + 25 * j, 110 - (6 if j != 1 else 0), target=layer)
        sc.put(layer, p["x"] - btn.width / 2, p["y"] - offset, anchor=(0, 0))
    sc.put("GUI/StartGame/btn_back.png", 40, H - 100, anchor=(0, 0))
    return sc.img


def game_screen(res, land=1):
    sc = Screen(res)
    bd = sc.pic("Maps/Land%d/bg_land.jpg" % land)
    sc.put(bd, -59, -59, anchor=(0, 0))
    # the surface strip over the map's top row, as when the view reaches the top of the map
    map_top = H - 118
    sc.put("GUI/PlayGame/background_land_%d.png" % land, 0, map_top - 59 - 12, anchor=(0, 0))
    # HUD
    top = H
    bar = sc.put("GUI/PlayGame/bar_main.png", W / 2, top - 39.5)
    bx, by = W / 2 - bar.width / 2, top - 39.5 - bar.height / 2
    fuel = sc.pic("GUI/PlayGame/progressbar_fuel.png")
    fuel = fuel.crop((0, 0, int(fuel.width * 0.72), fuel.height))
    sc.put(fuel, bx + 96 - 62, by + 37, anchor=(0, 0.5))
    sc.text(bx + 307, by + 37, "01:15", 26, font=FONT_BOLD)
    sc.text(bx + 201, by + 34, "1250", 26, font=FONT_BOLD)
    lives = sc.put("GUI/PlayGame/bar_player.png", W - 250, top - 39.5)
    sc.text(W - 250 - lives.width / 2 + 47, top - 39.5 - lives.height / 2 + 23, "3", 30)
    for name, x in (("bar_enemies", 105), ("bar_diamonds", 280)):
        tag = sc.put("GUI/PlayGame/%s.png" % name, x, top - 41.5)
        sc.text(x - tag.width / 2 + 40, top - 41.5 - tag.height / 2 + 21, "4" if "enem" in name else "12", 30)
    sc.put("GUI/PlayGame/btn_pause.png", W - 100, top - 42)
    for key, y, n in (("mine", 100, 0), ("timebomb", 220, 2), ("rocket", 340, 1), ("bomb", 460, 3)):
        btn = sc.pic("GUI/PlayGame/btn_%s_%s.png" % (key, "normal" if n else "disable"))
        layer = btn.copy()
        badge = sc.pic("GUI/PlayGame/number_circle.png")
        sc.put(badge, 20, btn.height / 2, target=layer)
        sc.text(20, btn.height / 2, "%d" % n, 24, fill=(0, 0, 0), font="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                target=layer)
        sc.put(layer, W - btn.width / 2, y)
    sc.put("GUI/Control/control_baseboard.png", 125 * 1.5, 100 * 1.5, scale=1.5, opacity=160 / 255.0)
    sc.put("GUI/Control/control_joystick.png", 125 * 1.5 + 40, 100 * 1.5 + 25, scale=1.5, opacity=160 / 255.0)
    return sc


def win_popup(res, stars=2):
    sc = game_screen(res)
    sc.veil((0, 0, 0), 100)
    panel = sc.pic("GUI/PlayGame/PopupLevelComplete/bg.png")
    px, py = W / 2 - panel.width / 2, H / 2 - panel.height / 2 - 40
    layer = panel.copy()
    pw, ph = panel.size
    # big canvas so parts may stick out of the panel
    big = Image.new("RGBA", (pw + 200, ph + 200), (0, 0, 0, 0))
    paste(big, layer, 100, 100)
    ox, oy = 100, 100

    def at(name, x, y, anchor=(0, 0)):
        return sc.put(name, ox + x, oy + y, anchor=anchor, target=big)

    names = {3: ("icon_star_small", "icon_star", "icon_star_small"),
             2: ("icon_star_small", "icon_star", "icon_star_fail_small"),
             1: ("icon_star_small", "icon_star_fail", "icon_star_fail_small")}[stars]
    for n, x in zip(names, (185.5, 239.5, 314.5)):
        at("GUI/PlayGame/PopupLevelComplete/%s.png" % n, x, 368)
    tb = sc.pic("GUI/PlayGame/PopupLevelComplete/title_bar.png")
    at(tb, pw / 2 - tb.width / 2, ph / 2 + 126)
    for x in (135, 175, 155):
        at("GUI/PlayGame/PopupLevelComplete/icon_diamond.png", x, 270)
    mid = 155 + 20
    for n, y in (("icon_enemies", 220), ("icon_clock", 170), ("icon_fuel", 120)):
        at("GUI/PlayGame/PopupLevelComplete/%s.png" % n, mid - 20, y)
    for y, v in ((270, "12"), (220, "4"), (170, "75"), (120, "63")):
        sc.text(ox + 250, oy + y + 20, "x", 30, fill=PURPLE_RGB, target=big)
        sc.text(ox + 350, oy + y + 20, v, 30, fill=PURPLE_RGB, target=big)
    sc.text(ox + mid + 60, oy + 45 + 18, "SCORE:", 30, fill=PURPLE_RGB, target=big)
    sc.text(ox + 350 + 40, oy + 45 + 18, "3580", 30, fill=PURPLE_RGB, target=big)
    sc.put(big, px - ox, py - oy, anchor=(0, 0))
    return sc.img


def pause_popup(res):
    sc = game_screen(res)
    sc.veil((0, 0, 0), 100)
    panel = sc.put("GUI/PlayGame/PopupPause/bg.png", W / 2, H / 2)
    sc.text(W / 2, H / 2 + 85, "PAUSE", 45, fill=PURPLE_RGB)
    btn = sc.pic("GUI/btn.png")
    for label, y in (("Restart", 305), ("Exit", 207)):
        sc.put(btn, W / 2 - btn.width / 2, y, anchor=(0, 0))
        sc.text(W / 2, y + btn.height / 2 + 3, label, 36, fill=PURPLE_RGB)
    del panel
    return sc.img


def settings(res):
    sc = title_base(res, fade=90)
    panel = sc.pic("GUI/StartGame/SettingGame/bg.png")
    layer = panel.copy()
    pw, ph = panel.size
    opt = sc.pic("GUI/StartGame/SettingGame/bg_option.png")
    cap = sc.pic("GUI/StartGame/SettingGame/setting_btn.png")
    bar = sc.pic("GUI/StartGame/SettingGame/slide_bar.png")
    knob = sc.pic("GUI/StartGame/SettingGame/slide_btn.png")
    for i, (row, value) in enumerate((("Sound", 0.58), ("Music", 1.0), (None, 0))):
        y = ph * (0.75, 0.5, 0.25)[i]
        sc.put(opt, pw * 0.5 + 10, y, opacity=120 / 255.0, target=layer)
        if row:
            sc.put(cap, 30, y, anchor=(0, 0.5), target=layer)
            sc.text(30 + cap.width / 2, y + 3, row, 30, fill=PURPLE_RGB, target=layer)
            sx = pw * 0.5 + 10 - 70
            sc.put(bar, sx, y, anchor=(0, 0.5), target=layer)
            sc.put(knob, sx + bar.width * value, y, target=layer)
        else:
            box = sc.pic("GUI/StartGame/SettingGame/img_check.png")
            sc.put(box, 30, y, anchor=(0, 0.5), target=layer)
            sc.text(30 + box.width + 10 + 190, y + 2, "Joystick follows finger", 32, fill=PURPLE_RGB,
                    target=layer)
    sc.put(layer, W / 2, H / 2)
    sc.put("GUI/StartGame/btn_back.png", 40, H - 100, anchor=(0, 0))
    return sc.img


def shop(res, points):
    base = level_list(res, points)
    sc = Screen(res, base)
    sc.veil((0, 0, 0), 100)
    root = "GUI/StartGame/ShopItem/"
    panel = sc.pic(root + "bg.png")
    pw, ph = panel.size
    big = Image.new("RGBA", (pw + 200, ph + 200), (0, 0, 0, 0))
    paste(big, panel, 100, 100)
    o = 100

    def at(name, x, y, anchor=(0, 0), target=None):
        return sc.put(name if not isinstance(name, str) else root + name if "/" not in name else name,
                      o + x, o + y, anchor=anchor, target=target if target is not None else big)

    def txt(x, y, s, size, fill=(255, 255, 255), sw=0):
        sc.text(o + x, o + y, s, size, fill=fill, sw=sw, target=big)

    tb = at("bar_title.png", pw / 2, ph - 10, anchor=(0.5, 0.5))
    txt(pw / 2 + 80, ph - 14, "7", 36, sw=5)
    del tb
    at("bg_coin.png", 60, 380)
    txt(60 + 126, 380 + 31, "1250", 26)
    info = sc.pic(root + "bg_info.png")
    at(info, 290, 372)
    txt(290 + 48, 372 + 36, "Mission", 19, fill=PURPLE_RGB)
    for x, icon, label in ((110, "GUI/PlayGame/PopupLevelComplete/icon_diamond.png", "10"),
                           (220, "GUI/PlayGame/PopupLevelComplete/icon_enemies.png", "2"),
                           (310, "GUI/PlayGame/PopupLevelComplete/icon_clock.png", "3m5s")):
        at(icon, 290 + x, 372 + 36, anchor=(0.5, 0.5))
        txt(290 + x + 30 + 22, 372 + 36, label, 20, fill=PURPLE_RGB)
    at("bg_fade.png", 64, 130)
    txt(64 + 166, 130 + 206, "Map Information", 22, fill=PURPLE_RGB)
    txt(64 + 486, 130 + 206, "Free weapon", 22, fill=PURPLE_RGB)
    icons = ("icon_diamond", "icon_tanker", "icon_roller", "icon_shipper", "icon_hammer", "icon_tracker")
    for i, name in enumerate(icons):
        col, row = i % 3, i // 3
        x, y = 64 + 12 + col * 104, 130 + 98 - row * 80
        at("bg_map_item.png", x, y)
        at(name + ".png", x + 28, y + 35, anchor=(0.5, 0.5))
        txt(x + 70, y + 35, "%d" % (i * 2 % 5), 24, fill=PURPLE_RGB)
    for i, name in enumerate(("icon_rocket", "icon_mine", "icon_bomb", "icon_bomb_time")):
        col, row = i % 2, i // 2
        x, y = 64 + 346 + col * 146, 130 + 98 - row * 80
        at("bg_weapon_item.png", x, y)
        at("bg_circle_weapon_item.png", x + 36, y + 35, anchor=(0.5, 0.5))
        at(name + ".png", x + 36, y + 35, anchor=(0.5, 0.5))
        txt(x + 82, y + 38, "1+1" if i == 2 else "0", 24, fill=PURPLE_RGB)
        txt(x + 117, y + 15, "3", 15)
    txt(375, 112, "Buy Weapon", 22, fill=PURPLE_RGB)
    for i, (n, price, on) in enumerate((("btn1", "50", True), ("btn2", "75", True), ("btn3", "100", False),
                                         ("btn4", "150", False))):
        at("%s%s.png" % (n, "" if on else "_disable"), 30 + 180 * i, 30)
        txt(30 + 180 * i + 75, 30 + 36, price, 24)
    at("btn_play.png", 735, 30)
    sc.put(big, W / 2 - pw / 2 - o, H / 2 - ph / 2 - o, anchor=(0, 0))
    return sc.img


def write_all(res, points, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    shots = {
        "main_menu.png": main_menu(res),
        "land_select.png": land_select(res),
        "level_list.png": level_list(res, points),
        "level_list_5.png": level_list(res, points, land=5, stars=(2,)),
        "game_hud.png": game_screen(res).img,
        "win_popup.png": win_popup(res),
        "pause_popup.png": pause_popup(res),
        "settings.png": settings(res),
        "shop.png": shop(res, points),
    }
    for name, img in shots.items():
        img.convert("RGB").save(os.path.join(out_dir, name))
