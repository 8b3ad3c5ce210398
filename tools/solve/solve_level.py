#!/usr/bin/python3
"""Looks for a winning quarvo-sim script for one level, by playing it headless.

The search is greedy and checked by the game itself: it walks the player cell
by cell to the nearest diamond it can reach safely (never straight down under
a loose object, never into a cell an enemy holds), replaying the level after
every leg and dropping a leg that costs a life. With the diamonds in hand it
hunts the enemies still needed: it waits in a tunnel and fires a rocket along
it whenever an enemy comes into line three cells away or more. Then it walks
into the door. The script it writes replays the win frame for frame.

usage: solve_level.py --sim BUILD/quarvo-sim --land L --level N [--seed S]
                      [--bought rocket=2,...] [--out FILE]
"""

import argparse
import json
import subprocess
import sys
from collections import deque

STEP = 17  # frames of one player step
DIRS = {"up": (0, -1), "left": (-1, 0), "down": (0, 1), "right": (1, 0)}
CODE_DIR = {1: "up", 2: "left", 3: "down", 4: "right"}
# Cells the player walks or digs into.
WALKABLE = {0, 1, 11, 5, 14, 15, 16, 17, 18, 19, 22, 23, 31, 36}
LOOSE = {5, 6, 9, 13}  # what falls
ENEMY_KEYS = {"HAMMER_KEY", "ROLLER_KEY", "TANKER_KEY", "SHIPPER_KEY", "TRACKER_KEY"}


class Level:
    def __init__(self, sim, land, level, seed, bought):
        self.sim, self.land, self.level, self.seed, self.bought = sim, land, level, seed, bought
        self.runs = 0

    def play(self, lines, frames):
        """The report after `frames` frames of the script `lines`."""
        self.runs += 1
        path = "/tmp/quarvo_solve_%d_%d.txt" % (self.land, self.level)
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        args = [self.sim, "--land", str(self.land), "--level", str(self.level), "--seed", str(self.seed),
                "--frames", str(frames), "--script", path]
        if self.bought:
            args += ["--bought", self.bought]
        out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
        return json.loads(out.strip().split("\n")[-1])


def enemies(state):
    return [tuple(o["cell"]) for o in state["objects"] if o["key"] in ENEMY_KEYS and not o["destroyed"]]


def cells_of(state, keys):
    return [tuple(o["cell"]) for o in state["objects"] if o["key"] in keys and not o["destroyed"]]


def path_to(state, goals, avoid=()):
    """Directions of a shortest safe walk from the player to one of `goals`."""
    grid = state["grid"]
    h, w = len(grid), len(grid[0])
    start = tuple(state["player"]["cell"])
    danger = set(avoid)
    for ex, ey in enemies(state):
        for dx in range(-1, 2):
            for dy in range(-1, 2):
                danger.add((ex + dx, ey + dy))
    goals = set(goals)
    prev = {start: None}
    queue = deque([start])
    while queue:
        cell = queue.popleft()
        if cell in goals:
            dirs = []
            while prev[cell]:
                cell, d = prev[cell]
                dirs.append(d)
            return dirs[::-1]
        x, y = cell
        for name, (dx, dy) in DIRS.items():
            nx, ny = x + dx, y + dy
            if not (0 <= nx < w and 0 <= ny < h) or (nx, ny) in prev or (nx, ny) in danger:
                continue
            if grid[ny][nx] not in WALKABLE:
                continue
            # Never step down while something loose rests above.
            if name == "down" and y - 1 >= 0 and grid[y - 1][x] in LOOSE:
                continue
            # Nor into a cell with something loose right above it, from the side
            # (it would fall as soon as the cell below it empties).
            if ny - 1 >= 0 and grid[ny - 1][nx] in LOOSE and name != "up":
                if ny + 1 < h and grid[ny + 1][nx] == 0:
                    continue
            prev[(nx, ny)] = ((x, y), name)
            queue.append((nx, ny))
    return None


def walk(lines, frame, dirs):
    lines = list(lines)
    for d in dirs:
        lines.append("%d stick %s" % (frame, d))
        frame += STEP
    lines.append("%d stick none" % frame)
    return lines, frame


def settle(level, lines, frame, extra=STEP * 3):
    """The state a little after the last leg, to see that it was safe."""
    return level.play(lines, frame + extra)


def line_of_fire(state, facing):
    """An enemy straight ahead of the resting player, 3 cells away or more,
    with nothing but empty cells between."""
    grid = state["grid"]
    px, py = state["player"]["cell"]
    dx, dy = DIRS[facing]
    foes = set(enemies(state))
    x, y, n = px + dx, py + dy, 1
    while 0 <= y < len(grid) and 0 <= x < len(grid[0]):
        if (x, y) in foes:
            return n >= 3
        if grid[y][x] != 0:
            return False
        x, y, n = x + dx, y + dy, n + 1
    return False


def hunt(level, lines, frame, state, patience):
    """Waits where the player stands and fires along its facing when an enemy
    comes into line; returns the script, the frame and the state after a
    kill, or None."""
    facing = CODE_DIR.get(state["player"]["facing"])
    left = state["player"]["enemiesLeft"]
    lives = state["player"]["lives"]
    for wait in range(0, patience, 4):
        probe = level.play(lines, frame + wait)
        if probe["player"]["lives"] < lives or probe["gameOver"]:
            return None
        if probe["player"]["enemiesLeft"] < left:
            return lines, frame + wait, probe
        if facing and line_of_fire(probe, facing) and probe["skills"]["rocket"]["enabled"]:
            fired = lines + ["%d skill rocket" % (frame + wait)]
            after = level.play(fired, frame + wait + 120)
            if after["player"]["lives"] == lives and after["player"]["enemiesLeft"] < left:
                return fired, frame + wait + 120, after
    return None


def hunting_spots(state):
    """Cells of the tunnels next to dirt the player can dig to, each with the
    direction the player faces there, nearest tunnel cells first."""
    grid = state["grid"]
    spots = []
    foes = set(enemies(state))
    for y in range(1, len(grid) - 1):
        for x in range(1, len(grid[0]) - 1):
            if grid[y][x] != 0 or (x, y) in foes:
                continue
            for name, (dx, dy) in DIRS.items():
                bx, by = x - dx, y - dy  # where the player comes from
                ahead = [(x + dx * k, y + dy * k) for k in (1, 2, 3)]
                if grid[by][bx] in (1, 11) and all(
                        0 <= ay < len(grid) and 0 <= ax < len(grid[0]) and grid[ay][ax] == 0 for ax, ay in ahead):
                    spots.append(((bx, by), name))
    return spots


def solve(level, frames_limit):
    lines = ["# Land %d, level %d: seed %d, bought: %s. Found by tools/solve/solve_level.py."
             % (level.land, level.level, level.seed, level.bought or "nothing")]
    frame = 0
    state = level.play(lines, 1)
    lives = state["player"]["lives"]
    banned = set()
    while state["player"]["diamondsLeft"] > 0:
        targets = [c for c in cells_of(state, {"DIAMOND_KEY"}) if c not in banned]
        if not targets:
            return None
        dirs = path_to(state, targets)
        if dirs is None:
            return None
        # One leg at a time: to the nearest diamond.
        trial, end = walk(lines, frame, dirs)
        after = settle(level, trial, end)
        if after["player"]["lives"] < lives or after["gameOver"]:
            px, py = state["player"]["cell"]
            x, y = px, py
            for d in dirs:
                x, y = x + DIRS[d][0], y + DIRS[d][1]
            banned.add((x, y))
            continue
        lines, frame, state = trial, end, level.play(trial, end)
        if frame > frames_limit:
            return None
    tried = set()
    while state["player"]["enemiesLeft"] > 0:
        px, py = state["player"]["cell"]
        spots = sorted((s for s in hunting_spots(state) if s not in tried),
                       key=lambda s: abs(s[0][0] - px) + abs(s[0][1] - py))
        found = None
        for spot, facing in spots[:12]:
            dirs = path_to(state, [spot])
            if dirs is None:
                tried.add((spot, facing))
                continue
            x, y = spot
            into = (x + DIRS[facing][0], y + DIRS[facing][1])
            trial, end = walk(lines, frame, dirs + [facing])
            after = settle(level, trial, end, 1)
            tried.add((spot, facing))
            if after["player"]["lives"] < lives or tuple(after["player"]["cell"]) != into:
                continue
            found = hunt(level, trial, end, after, 1500)
            if found:
                break
        if not found:
            return None
        lines, frame, state = found
        lives = state["player"]["lives"]
    # The door opens behind the player.
    for _ in range(3):
        door = cells_of(state, {"NEXT_STAGE_DOOR_KEY"})
        if door:
            break
        frame += STEP
        state = level.play(lines, frame)
    if not door:
        return None
    dirs = path_to(state, door)
    if dirs is None:
        return None
    lines, frame = walk(lines, frame, dirs)
    final = level.play(lines, frame + 60)
    return (lines, frame + 60) if final["won"] else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", required=True, help="the quarvo-sim program")
    parser.add_argument("--land", type=int, required=True)
    parser.add_argument("--level", type=int, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--bought", default="", help="weapons bought, as quarvo-sim's --bought takes them")
    parser.add_argument("--frames", type=int, default=20000, help="give up past this frame")
    parser.add_argument("--out", help="where to write the script (default: standard output)")
    args = parser.parse_args()
    level = Level(args.sim, args.land, args.level, args.seed, args.bought)
    found = solve(level, args.frames)
    if not found:
        print("no win found (%d runs)" % level.runs, file=sys.stderr)
        return 1
    lines, frames = found
    text = "\n".join(lines) + "\n"
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    print("won in %d frames (%d runs)" % (frames, level.runs), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
