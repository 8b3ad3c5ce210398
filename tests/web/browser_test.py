#!/usr/bin/python3
"""The browser build in Debian's headless Chromium (scripts/web.sh --test runs it).

  browser_test.py [--build build-web] [--shots DIR] [--only NAME[,NAME]]

Checks, each in a browser of its own: the page starts without a console
error and shows the title, then the menu; every committed recording replays
to its recorded final state hash; land 1 level 1 is reached by taps and won
by touch on the stick along its committed solution, and the star and the
coins stay stored across reloads; a phone (844 x 390 at density 3) and a
tablet (1024 x 768 at density 2) lay out every screen. Screenshots go to
DIR (default: the build's shots/). Waits are on conditions, with generous
limits; steps are held and run one by one where play must be exact.
"""
import argparse
import json
import pathlib
import re
import sys
import time
import traceback

from PIL import Image

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser, Server  # noqa: E402

SOURCE = pathlib.Path(__file__).resolve().parents[2]
RECORDINGS = SOURCE / "tests/fixtures/recordings"
SCRIPTS = SOURCE / "tests/fixtures/scripts"
PAGE_BACKGROUND = (27, 16, 48)

# Design points (1136 wide, y up) of what the touch test taps in a
# 1136 x 640 view.
MENU_PLAY = (568, 135)
LAND_1 = (850, 420)
LEVEL_1 = (340, 95)
SHOP_PLAY = (917, 167)
WIN_CONTINUE = (567, 53)
SETTINGS = (172, 52)  # from the top of the view
PAUSE = (1036, 40)  # from the top
STICK_BASE = (170, 150)
STICK_REACH = 70
DIRECTIONS = {"up": (0, 1), "down": (0, -1), "left": (-1, 0), "right": (1, 0)}
COINS_PER_STAR = 25
NEW_PLAYER_COINS = 50


def picture_fault(path):
    """Why a screenshot is no picture of the game: blank, or the page's background."""
    image = Image.open(path).convert("RGB")
    small = image.resize((image.width // 4, image.height // 4))
    pixels = list(small.getdata())
    colours = len(set(pixels))
    background = sum(1 for p in pixels if all(abs(a - b) <= 6 for a, b in zip(p, PAGE_BACKGROUND)))
    if colours < 64:
        return "%s is nearly blank (%d colours)" % (path.name, colours)
    if background > len(pixels) // 2:
        return "%s is mostly the page's background" % path.name
    return None


def assert_picture(path):
    fault = picture_fault(path)
    if fault:
        raise AssertionError(fault)


def script_commands(land, level):
    """(frame, direction) of a committed winning script that steers only the stick."""
    commands = []
    for line in (SCRIPTS / ("land%d_level%d_win.txt" % (land, level))).read_text().splitlines():
        words = line.split("#")[0].split()
        if not words:
            continue
        if words[1] != "stick":
            raise AssertionError("the touch test steers the stick only, not: " + line)
        commands.append((int(words[0]), words[2]))
    return commands


def solution_seed(land, level):
    for line in (SCRIPTS / "solutions.txt").read_text().splitlines():
        words = line.split("#")[0].split()
        if len(words) >= 5 and words[:2] == [str(land), str(level)]:
            if words[4] != "-":
                raise AssertionError("the touch test buys nothing in the shop")
            return int(words[2])
    raise AssertionError("no solution row for land %d level %d" % (land, level))


def stars_of(store, land, level):
    record = json.loads(store["values"]["userData"])
    return record.get("level_%d_%d" % (land, level), 0)


class Checks:
    def __init__(self, server, shots):
        self.server = server
        self.shots = shots

    def shot(self, browser, name):
        return browser.screenshot(self.shots / (name + ".png"))

    def start(self):
        """Title, then the menu, without a console error."""
        b = Browser(self.server, 1136, 640)
        try:
            b.open()
            assert_picture(self.shot(b, "start-title"))
            b.wait_log("sign-in: signed in")
            time.sleep(2.0)  # the menu's entrance
            assert_picture(self.shot(b, "start-menu"))
            # The mouse presses PLAY as a touch would (again while the menu's entrance still runs).
            b.wait(lambda: (b.click(*MENU_PLAY), time.sleep(1.0),
                            any("analytics: Game Start" in line for line in b.log()))[2], 60, "the mouse's press")
            errors = b.console_errors()
            if errors:
                raise AssertionError("console errors: " + "; ".join(errors))
        finally:
            b.close()

    def replays(self):
        """Every committed recording ends on its recorded state hash."""
        recordings = sorted(RECORDINGS.glob("*.txt"))
        if not recordings:
            raise AssertionError("no recordings in " + str(RECORDINGS))
        # A small view: the replays run at 16 times real time, and fewer
        # pixels a frame keep a slow machine up with that.
        b = Browser(self.server, 568, 320)
        faults = []
        try:
            for path in recordings:
                expected = re.search(r"^state-hash (\w+)$", path.read_text(), re.M).group(1)
                b.open("?replay=%s&speed=16" % path.stem)
                verdict = b.wait_log(r"^replay: the state at the end is", 600)
                ok = verdict == "replay: the state at the end is %s, as recorded" % expected
                print("  %-16s %s" % (path.stem, verdict if ok else "FAULT " + verdict), flush=True)
                if not ok:
                    faults.append(path.stem)
            errors = b.console_errors()
            if errors:
                faults.append("console errors: " + "; ".join(errors))
        finally:
            b.close()
        if faults:
            raise AssertionError("%d of %d: %s" % (len(faults), len(recordings), ", ".join(faults)))
        print("  %d of %d recordings end on their hash" % (len(recordings), len(recordings)))

    def touch_play(self):
        """Taps to land 1 level 1, wins it on the stick, keeps star and coins across reloads."""
        land, level = 1, 1
        b = Browser(self.server, 1136, 640, touch=True)
        try:
            b.open("?seed=%d" % solution_seed(land, level))
            b.wait_log("sign-in: signed in")
            # Held from here on: every tap and every command of the stick
            # lands on its frame, however slowly the machine draws.
            b.hold()
            b.step(150)  # the menu's entrance
            for point, frames in ((MENU_PLAY, 150), (LAND_1, 60), (LAND_1, 180), (LEVEL_1, 180)):
                b.tap_held(*point, frames)
            self.shot(b, "touch-shop")
            b.tap_held(*SHOP_PLAY, 1)
            b.wait(lambda: (b.step(1), any("play starts" in line for line in b.log()))[1], 300,
                   "the start of play")
            start = b.frames()
            held = False
            for frame, direction in script_commands(land, level):
                if start + frame > b.frames():
                    b.step(start + frame - b.frames())
                if direction == "none":
                    b.touch("touchEnd", [])
                    held = False
                    continue
                if not held:
                    b.touch("touchStart", [b.css_point(*STICK_BASE)])
                    held = True
                    b.step(1)
                dx, dy = DIRECTIONS[direction]
                b.touch("touchMove", [b.css_point(STICK_BASE[0] + STICK_REACH * dx, STICK_BASE[1] + STICK_REACH * dy)])
                if frame == 646:
                    self.shot(b, "touch-level")
            saves = b.saves()
            b.wait(lambda: (b.step(10), (b.stored_json("local_store.json") or {}).get("values", {})
                            .get("userData", "").find('"level_%d_%d"' % (land, level)) >= 0)[1], 300,
                   "the star of the win in the store")
            b.step(120)  # the popup's entrance
            assert_picture(self.shot(b, "touch-win"))
            stars = stars_of(b.stored_json("local_store.json"), land, level)
            if stars < 1:
                raise AssertionError("the win stored %d stars" % stars)
            b.wait_saved(saves)
            b.tap_held(*WIN_CONTINUE, 180)
            self.shot(b, "touch-level-list")

            # After a reload the star is read back, and signing in pays its coins.
            b.reload()
            if stars_of(b.stored_json("local_store.json"), land, level) != stars:
                raise AssertionError("the star is not kept across the reload")
            coins = NEW_PLAYER_COINS + COINS_PER_STAR * stars
            saves = b.saves()
            b.wait_log("sign-in: signed in")
            b.wait(lambda: b.stored_json("local_store.json")["values"].get("coins") == coins, 60,
                   "%d coins in the store" % coins)
            b.wait_saved(saves)
            b.reload()
            store = b.stored_json("local_store.json")
            if store["values"].get("coins") != coins or stars_of(store, land, level) != stars:
                raise AssertionError("after the second reload: " + json.dumps(store["values"]))
            print("  won with %d stars; %d coins and the star kept across reloads" % (stars, coins))
            errors = b.console_errors()
            if errors:
                raise AssertionError("console errors: " + "; ".join(errors))
        finally:
            b.close()

    def layouts(self):
        """Every screen in a phone's and a tablet's landscape view."""
        for name, width, height, density in (("phone", 844, 390, 3), ("tablet", 1024, 768, 2)):
            self.layout(name, width, height, density)

    def layout(self, name, width, height, density):
        b = Browser(self.server, width, height, density, touch=True)
        try:
            b.open()
            assert_picture(self.shot(b, name + "-title"))
            b.wait_log("sign-in: signed in")
            time.sleep(2.0)
            assert_picture(self.shot(b, name + "-menu"))
            b.tap(SETTINGS[0], b.visible_height() - SETTINGS[1], settle=2.0)
            assert_picture(self.shot(b, name + "-settings"))
            # The level list and the shop of land 1 level 1, then back through the lands.
            b.open("?land=1&level=1&seed=0")
            b.wait_log("sign-in: signed in")
            time.sleep(3.0)
            assert_picture(self.shot(b, name + "-shop"))
            for screen in ("level-list", "lands", "menu-again"):
                b.key("Escape")
                time.sleep(2.5)
                assert_picture(self.shot(b, name + "-" + screen))
            # The level itself, and its pause popup.
            b.open("?land=1&level=1&seed=0")
            b.wait_log("sign-in: signed in")
            # The shop's play button has the focus once its entrance is over.
            b.wait(lambda: (b.key("Enter"), time.sleep(1.0),
                            any("play starts" in line for line in b.log()))[2], 180, "the level")
            time.sleep(1.0)
            assert_picture(self.shot(b, name + "-level"))
            # A second finger presses pause while the first holds the stick.
            stick = dict(b.css_point(*STICK_BASE), id=0)
            pause = dict(b.css_point(PAUSE[0], b.visible_height() - PAUSE[1]), id=1)
            b.touch("touchStart", [stick])
            time.sleep(0.2)
            b.touch("touchStart", [stick, pause])
            time.sleep(0.1)
            b.touch("touchEnd", [stick])
            b.touch("touchEnd", [])
            time.sleep(1.5)
            assert_picture(self.shot(b, name + "-pause"))
            # Sign-in failing: the connection error.
            b.open("?offline")
            time.sleep(8.0)
            assert_picture(self.shot(b, name + "-connection-error"))
            # Upright, a phone is asked to turn.
            b.cdp("Emulation.setDeviceMetricsOverride", {
                "width": height, "height": width, "deviceScaleFactor": density, "mobile": True,
                "screenOrientation": {"type": "portraitPrimary", "angle": 0}})
            time.sleep(1.0)
            self.shot(b, name + "-portrait")
            shown = b.js("return getComputedStyle(document.getElementById('turn')).display")
            if shown != "flex":
                raise AssertionError("upright, the turn notice is not shown (%s)" % shown)
            waited = b.frames()
            time.sleep(1.0)
            if b.frames() != waited:
                raise AssertionError("the game goes on behind the turn notice")
            b.cdp("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": density, "mobile": True,
                "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
            b.wait(lambda: b.frames() > waited + 10, 30, "frames after turning back")
            errors = b.console_errors()
            if errors:
                raise AssertionError("console errors: " + "; ".join(errors))
        finally:
            b.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(SOURCE / "build-web"))
    parser.add_argument("--shots")
    parser.add_argument("--only", help="comma-separated: start, replays, touch_play, layouts")
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    shots = pathlib.Path(args.shots) if args.shots else build / "shots"
    shots.mkdir(parents=True, exist_ok=True)
    server = Server(build)
    checks = Checks(server, shots)
    names = args.only.split(",") if args.only else ["start", "replays", "touch_play", "layouts"]
    failed = []
    for name in names:
        began = time.monotonic()
        print("browser: %s ..." % name, flush=True)
        try:
            getattr(checks, name)()
            print("browser: %s passed (%.0f s)" % (name, time.monotonic() - began), flush=True)
        except Exception:  # one check's fault is reported, the others still run
            traceback.print_exc()
            print("browser: %s FAILED (%.0f s)" % (name, time.monotonic() - began), flush=True)
            failed.append(name)
    server.close()
    print("browser: screenshots in %s" % shots)
    if failed:
        print("browser: FAILED: " + ", ".join(failed))
        return 1
    print("browser: all %d checks passed" % len(names))
    return 0


if __name__ == "__main__":
    sys.exit(main())
