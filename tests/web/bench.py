#!/usr/bin/python3
"""Figures of the browser build beside the native build, on this machine.

  bench.py [--build build-web] [--native build] [--recording NAME] [--runs N]

World ticks per second: the headless runner replaying the recording (the
longest level of the largest maps by default) without drawing, natively
(quarvo-sim --replay, the best of N runs, process start included) and in
headless Chromium (bench.html, the same runner as WebAssembly, the best of N
page loads); the sizes of the WebAssembly and of the asset package; the time
from navigation to the game's first drawn frame under SwiftShader, on a
first load and on a reload. A benchmark, not a test: it judges nothing.
"""
import argparse
import json
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser, Server  # noqa: E402

SOURCE = pathlib.Path(__file__).resolve().parents[2]


def native_ticks(sim, recording, runs):
    best = None
    for _ in range(runs):
        began = time.perf_counter()
        out = subprocess.run([str(sim), "--replay", str(recording)], capture_output=True, text=True, check=True)
        seconds = time.perf_counter() - began
        frames = json.loads(out.stdout.strip().splitlines()[-1])["frame"]
        best = min(best or seconds, seconds)
    return frames, frames / best


def browser_ticks(server, name, runs):
    best = None
    b = Browser(server, 800, 600)
    try:
        for _ in range(runs):
            b.driver.get(server.url + "bench.html?recording=" + name)
            result = b.wait(lambda: b.js("return window.quarvoBench"), 300, "the benchmark's result")
            if "error" in result:
                raise RuntimeError(result["error"])
            best = max(best or 0, result["ticksPerSecond"])
    finally:
        b.close()
    return best


def first_frame(server):
    b = Browser(server, 1136, 640)
    try:
        b.open()
        cold = b.js("return window.quarvoPage.firstFrameMs")
        b.reload()
        warm = b.js("return window.quarvoPage.firstFrameMs")
    finally:
        b.close()
    return cold, warm


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(SOURCE / "build-web"))
    parser.add_argument("--native", default=str(SOURCE / "build"))
    parser.add_argument("--recording", default="land5_level10")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    sim = pathlib.Path(args.native) / "quarvo-sim"
    recording = SOURCE / "tests/fixtures/recordings" / (args.recording + ".txt")
    server = Server(build)
    mib = 1024 * 1024
    print("recording          %s" % args.recording)
    if sim.exists():
        frames, native = native_ticks(sim, recording, args.runs)
        print("native             %.0f ticks/s (%d frames, %s)" % (native, frames, sim))
    else:
        native = None
        print("native             no %s (cmake --build %s --target quarvo-sim)" % (sim, args.native))
    web = browser_ticks(server, args.recording, args.runs)
    print("WebAssembly        %.0f ticks/s%s" % (web, " (%.2f of native)" % (web / native) if native else ""))
    print("quarvo.wasm        %.2f MiB" % ((build / "quarvo.wasm").stat().st_size / mib))
    print("quarvo.data        %.2f MiB (assets)" % ((build / "quarvo.data").stat().st_size / mib))
    cold, warm = first_frame(server)
    print("first frame        %.0f ms after navigation (first load), %.0f ms (reload)" % (cold, warm))
    server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
