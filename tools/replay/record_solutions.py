#!/usr/bin/python3
"""Records every committed level solution as a recording with its final state hash.

Reads the solution rows (land, level, seed, frames, bought) from
tests/fixtures/scripts/solutions.txt, plays
each script tests/fixtures/scripts/land<L>_level<N>_win.txt with quarvo-sim
--record, and writes tests/fixtures/recordings/land<L>_level<N>.txt. Says for
every level whether its hash is new, unchanged or changed; a solution that no
longer wins is not written and makes the exit status 1.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(ROOT, "tests", "fixtures", "scripts", "solutions.txt")


def solution_rows(table):
    rows = []
    with open(table, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split()
            if len(fields) != 5:
                sys.exit(f"{table}:{number}: expected land level seed frames bought")
            land, level, seed, frames, bought = fields
            rows.append((int(land), int(level), seed, "" if bought == "-" else bought, frames))
    if not rows:
        sys.exit(f"{table}: no solution rows")
    return rows


def recorded_hash(path):
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("state-hash "):
                    return line.split()[1]
    except OSError:
        pass
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", default=os.path.join(ROOT, "build", "quarvo-sim"), help="the quarvo-sim to run")
    parser.add_argument("--out", default=os.path.join(ROOT, "tests", "fixtures", "recordings"),
                        help="folder of the recordings")
    args = parser.parse_args()
    if not os.access(args.sim, os.X_OK):
        sys.exit(f"{args.sim}: no quarvo-sim there; build it first or name it with --sim")
    os.makedirs(args.out, exist_ok=True)

    failed = False
    for land, level, seed, bought, frames in solution_rows(TABLE):
        name = f"land {land} level {level}"
        script = os.path.join(ROOT, "tests", "fixtures", "scripts", f"land{land}_level{level}_win.txt")
        target = os.path.join(args.out, f"land{land}_level{level}.txt")
        fd, scratch = tempfile.mkstemp(dir=args.out, suffix=".part")
        os.close(fd)
        command = [args.sim, "--land", str(land), "--level", str(level), "--seed", seed, "--frames", frames,
                   "--script", script, "--record", scratch]
        if bought:
            command += ["--bought", bought]
        run = subprocess.run(command, capture_output=True, text=True)
        report = json.loads(run.stdout.splitlines()[-1]) if run.returncode == 0 and run.stdout else None
        if not report or not report["won"] or report["gameOver"]:
            os.remove(scratch)
            why = run.stderr.strip() or "the level is not won"
            print(f"{name}: NOT WRITTEN, {why}")
            failed = True
            continue
        old, new = recorded_hash(target), recorded_hash(scratch)
        os.replace(scratch, target)
        if old is None:
            print(f"{name}: new, state hash {new}")
        elif old == new:
            print(f"{name}: unchanged, state hash {new}")
        else:
            print(f"{name}: CHANGED, state hash {old} -> {new}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
