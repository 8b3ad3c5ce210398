"""Debian's headless Chromium driving the browser build, served on 127.0.0.1.

Positions are in design points (1136 wide, y up from the bottom), as the
game places its widgets; the page's canvas shows the design width across
the whole viewport.
"""
import functools
import http.server
import json
import re
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

DESIGN_WIDTH = 1136.0


class Server:
    """build-web/ over HTTP on 127.0.0.1, on a free port, in a thread."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Timeout(AssertionError):
    pass


class Browser:
    """One Chromium with a profile of its own (its IndexedDB starts empty)."""

    def __init__(self, server, width, height, density=1, touch=False):
        self.server = server
        self.profile = tempfile.mkdtemp(prefix="quarvo-chromium-")
        options = webdriver.ChromeOptions()
        for arg in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                    "--autoplay-policy=user-gesture-required", "--user-data-dir=" + self.profile,
                    "--window-size=%d,%d" % (width, height)):
            options.add_argument(arg)
        if running_as_root():
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.width, self.height = width, height
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": density, "mobile": touch})
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.console = []

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, params):
        return self.driver.execute_cdp_cmd(command, params)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, query="", timeout=180):
        """Loads the page and waits for its first drawn frame."""
        self.driver.get(self.server.url + query)
        self.wait(lambda: self.js("return window.quarvoPage && (window.quarvoPage.firstFrameMs "
                                  "|| window.quarvoPage.error)"), timeout, "the first frame")
        error = self.js("return window.quarvoPage.error")
        if error:
            raise AssertionError("the page failed: " + error)

    def reload(self, timeout=180):
        self.drain_console()
        self.driver.refresh()
        self.wait(lambda: self.js("return window.quarvoPage && window.quarvoPage.firstFrameMs"), timeout,
                  "the first frame after the reload")

    def wait(self, condition, timeout, what):
        end = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                raise Timeout("no %s within %d s" % (what, timeout))
            time.sleep(0.05)

    def log(self):
        return self.js("return window.quarvoPage.log")

    def wait_log(self, pattern, timeout=120):
        """The first game log line that matches `pattern` (a regular expression)."""
        regex = re.compile(pattern)

        def found():
            return next((line for line in self.log() if regex.search(line)), None)
        return self.wait(found, timeout, "log line /%s/" % pattern)

    def drain_console(self):
        self.console += self.driver.get_log("browser")
        return self.console

    def console_errors(self):
        return [e["message"] for e in self.drain_console() if e["level"] == "SEVERE"]

    # Steps: held, they run only as asked, one an animation frame.
    def frames(self):
        return int(self.js("return Module._quarvo_frames()"))

    def hold(self, held=True):
        self.js("Module._quarvo_hold(arguments[0])", 1 if held else 0)

    def step(self, steps, timeout=120):
        target = self.frames() + steps
        self.js("Module._quarvo_step(arguments[0])", steps)
        self.wait(lambda: self.frames() >= target, timeout, "%d steps" % steps)

    # Touches, at design points.
    def css_point(self, x, y):
        scale = self.width / DESIGN_WIDTH
        return {"x": x * scale, "y": self.height - y * scale, "id": 0}

    def click(self, x, y):
        point = self.css_point(x, y)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": point["x"], "y": point["y"],
                                                  "button": "left", "clickCount": 1})
            time.sleep(0.05)

    def visible_height(self):
        """The view's height in design points."""
        return self.height * DESIGN_WIDTH / self.width

    def touch(self, kind, points):
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, x, y, settle=0.3):
        point = self.css_point(x, y)
        self.touch("touchStart", [point])
        time.sleep(0.05)
        self.touch("touchEnd", [])
        time.sleep(settle)

    def key(self, name):
        """A key pressed and let go, as the page's keyboard sends it."""
        codes = {"Escape": 27, "Enter": 13, "p": 80}
        for kind in ("keyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": "Key" + name.upper()
                                                if len(name) == 1 else name,
                                                "windowsVirtualKeyCode": codes[name]})
            time.sleep(0.05)

    def tap_held(self, x, y, frames):
        """A tap while the steps are held, then `frames` steps for what it starts."""
        self.touch("touchStart", [self.css_point(x, y)])
        self.step(3)
        self.touch("touchEnd", [])
        self.step(frames)

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))
        return path

    def stored_file(self, name):
        """A file of the data folder as the page holds it, or None."""
        return self.js("""
            const path = '/data/quarvo/' + arguments[0];
            return FS.analyzePath(path).exists ? FS.readFile(path, {encoding: 'utf8'}) : null;""", name)

    def stored_json(self, name):
        text = self.stored_file(name)
        return json.loads(text) if text else None

    def saves(self):
        return int(self.js("return window.quarvoPage.saves"))

    def wait_saved(self, after, timeout=60):
        """Waits until a store of the data folder that began after `after` stores has ended."""
        self.wait(lambda: self.js("const p = window.quarvoPage; return p.saves > arguments[0] && !p.saving", after),
                  timeout, "a store of the data folder in IndexedDB")


def running_as_root():
    import os
    return os.geteuid() == 0
