#!/usr/bin/python3
"""Plays every shipped level with quarvo-sim, traced every frame, and keeps the reports.

  trace_levels.py run SIM OUTDIR [--frames N] [--walks K] [--full]
      writes, for each shipped level, the trace of N idle frames and of K
      seeded random walks (stick moves and weapons, N frames), and the trace
      of every committed solution (tests/fixtures/scripts/solutions.txt):
      the state hash of every frame and the full report of the last, or with
      --full the full report of every frame (about a thousand times larger)
  trace_levels.py compare DIR_A DIR_B
      names every trace that differs between the two folders, or that one
      of them lacks; the exit status is 1 when any does

Run it with the build before a change and the build after it, then compare:
a change that keeps the game's behaviour leaves every trace byte for byte
as it was.
"""

import argparse
import concurrent.futures
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(ROOT, "tests", "fixtures", "scripts")
MAPS = os.path.join(ROOT, "assets", "res", "Maps")


def shipped_levels():
    """(land, level) of every map the game ships."""
    levels = []
    for land in range(1, 6):
        level = 1
        while os.path.exists(os.path.join(MAPS, f"Land{land}", f"map_{level}_en.tmx")):
            levels.append((land, level))
            level += 1
    return levels
BOUGHT = "bomb=9,timebomb=9,mine=9,rocket=9"


def walk_script(seed, frames):
    """A random walk: a stick move or a weapon every 5 to 60 frames."""
    rnd = random.Random(seed)
    lines, frame = [], 0
    while frame < frames:
        if rnd.random() < 0.12:
            lines.append(f"{frame} skill {rnd.choice(['bomb', 'timebomb', 'mine', 'rocket'])}")
        else:
            lines.append(f"{frame} stick {rnd.choice(['up', 'left', 'down', 'right', 'none'])}")
        frame += rnd.randint(5, 60)
    return "\n".join(lines) + "\n"


def solution_rows():
    rows = []
    with open(os.path.join(SCRIPTS, "solutions.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) == 5 and not line.startswith("#"):
                rows.append(fields)
    return rows


def jobs(sim, out, frames, walks, full):
    trace = ["--trace" if full else "--trace-hash", "1"]
    scripts = os.path.join(out, "scripts")
    os.makedirs(scripts, exist_ok=True)
    for seed in range(walks):
        with open(os.path.join(scripts, f"walk{seed}.txt"), "w", encoding="utf-8") as f:
            f.write(walk_script(seed, frames))
    for land, level in shipped_levels():
        base = [sim, "--land", str(land), "--level", str(level), "--frames", str(frames)] + trace
        yield f"idle_{land}_{level}.trace", base
        for seed in range(walks):
            yield f"walk{seed}_{land}_{level}.trace", base + [
                "--seed", str(seed), "--bought", BOUGHT, "--script", os.path.join(scripts, f"walk{seed}.txt")]
    for land, level, seed, frames_won, bought in solution_rows():
        command = [sim, "--land", land, "--level", level, "--seed", seed, "--frames", frames_won] + trace + [
                   "--script", os.path.join(SCRIPTS, f"land{land}_level{level}_win.txt")]
        if bought != "-":
            command += ["--bought", bought]
        yield f"solution_{land}_{level}.trace", command


def run(args):
    os.makedirs(args.outdir, exist_ok=True)

    def play(job):
        name, command = job
        with open(os.path.join(args.outdir, name), "wb") as f:
            return name, subprocess.run(command, stdout=f, stderr=subprocess.DEVNULL).returncode

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(play, jobs(args.sim, args.outdir, args.frames, args.walks, args.full)))
    failed = [name for name, code in results if code != 0]
    print(f"{len(results)} traces in {args.outdir}; {len(failed)} runs ended with an error: {' '.join(failed)}")
    return 1 if failed else 0


def compare(args):
    names = sorted({n for d in (args.a, args.b) for n in os.listdir(d) if n.endswith(".trace")})
    differing = []
    for name in names:
        paths = [os.path.join(d, name) for d in (args.a, args.b)]
        if not all(os.path.exists(p) for p in paths):
            differing.append(name + " (missing)")
            continue
        with open(paths[0], "rb") as fa, open(paths[1], "rb") as fb:
            if fa.read() != fb.read():
                differing.append(name)
    print(f"{len(names)} traces compared, {len(differing)} differ")
    for name in differing:
        print("  " + name)
    return 1 if differing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    r = sub.add_parser("run", help="write the traces of one quarvo-sim build")
    r.add_argument("sim")
    r.add_argument("outdir")
    r.add_argument("--frames", type=int, default=3000)
    r.add_argument("--walks", type=int, default=6)
    r.add_argument("--jobs", type=int, default=6)
    r.add_argument("--full", action="store_true", help="the full report of every frame, not its hash")
    c = sub.add_parser("compare", help="name the traces that differ between two folders")
    c.add_argument("a")
    c.add_argument("b")
    args = parser.parse_args()
    return run(args) if args.command == "run" else compare(args)


if __name__ == "__main__":
    sys.exit(main())
