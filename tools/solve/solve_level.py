#!/usr/bin/python3
"""Looks for a winning quarvo-sim script for one level, by playing it headless.

The search is greedy and checked by the game itself: it walks the player cell
by cell to the nearest diamond it can reach safely (never straight down under
a loose object, never into a cell an enemy holds), replaying the level after
every leg and dropping a leg that costs a life. With the diamonds in hand it
hunts the enemies still needed: it waits in a tunnel and fires a rocket along
it whenever an enemy comes into line three cells away or more. Then it walks
into the door. The script it writes replays the win frame for frame.

With --plan FILE it follows a plan instead, one step a line ('#' starts a
comment), each step checked by replaying the level:
  diamonds [LEFT]      collect the nearest safe diamonds until LEFT remain (0);
                       'diamonds all' goes on past the goal while any is safe to reach
  ban X Y              never take the diamond at (X, Y) in a later diamonds step
  avoid X Y [X2 Y2]    never walk into the cell, or the rectangle, in later steps
  goto X Y             walk a safe shortest way to the cell (X, Y)
  dash X Y             the same, passing right beside enemies (frozen ones)
  step DIR [N]         hold the stick N cells' worth (1) of frames: up, left, down, right
  push DIR             push what lies ahead one cell (a push takes 35 frames)
  skill WEAPON         press bomb, timebomb, mine or rocket
  wait N               leave the stick alone for N frames
  until-kill [MAX]     wait (up to MAX frames, 3000) until one more enemy is destroyed
  until-near X Y [MAX] wait until an enemy stands within one cell of (X, Y)
  until-at X Y [MAX]   wait until an enemy stands in the cell (X, Y)
  ambush [MAX]         stay, and fire a rocket along the facing when an enemy
                       comes into line three cells away or more
  hunt                 the rocket hunt of the search
  door                 walk into the open door
A step that costs a life ends the plan with a message naming the step.
The script keeps the plan's comments and names the step of each group of
lines. tools/solve/plans/ holds the plans of the committed solutions.

usage: solve_level.py --sim BUILD/quarvo-sim --land L --level N [--seed S]
                      [--bought rocket=2,...] [--plan FILE] [--out FILE]
"""

import argparse
import json
import os
import subprocess
import sys
from collections import deque

STEP = 17  # frames of one player step
DIRS = {"up": (0, -1), "left": (-1, 0), "down": (0, 1), "right": (1, 0)}
CODE_DIR = {1: "up", 2: "left", 3: "down", 4: "right"}
# Cells the player walks or digs into.
WALKABLE = {0, 1, 11, 5, 14, 15, 16, 17, 18, 19, 22, 23, 31, 36}
LOOSE = {5, 6, 9, 13}  # what falls
DOOR = 31
ENEMY_KEYS = {"HAMMER_KEY", "ROLLER_KEY", "TANKER_KEY", "SHIPPER_KEY", "TRACKER_KEY"}


class Level:
    def __init__(self, sim, land, level, seed, bought):
        self.sim, self.land, self.level, self.seed, self.bought = sim, land, level, seed, bought
        self.runs = 0

    def play(self, lines, frames):
        """The report after `frames` frames of the script `lines`."""
        self.runs += 1
        path = "/tmp/quarvo_solve_%d_%d_%d.txt" % (self.land, self.level, os.getpid())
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


def path_to(state, goals, avoid=(), margin=1):
    """Directions of a shortest safe walk from the player to one of `goals`,
    keeping `margin` cells away from every enemy."""
    grid = state["grid"]
    h, w = len(grid), len(grid[0])
    start = tuple(state["player"]["cell"])
    danger = set(avoid)
    for ex, ey in enemies(state):
        for dx in range(-margin, margin + 1):
            for dy in range(-margin, margin + 1):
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
            # The open door ends the level: walk into it only on purpose.
            if grid[ny][nx] == DOOR and (nx, ny) not in goals:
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


class PlanError(Exception):
    pass


class Plan:
    """Follows a written plan; every step is played and checked."""

    def __init__(self, level, frames_limit):
        self.level, self.limit = level, frames_limit
        self.lines = ["# Land %d, level %d: seed %d, bought: %s. Found by tools/solve/solve_level.py --plan."
                      % (level.land, level.level, level.seed, level.bought or "nothing")]
        self.frame = 0
        self.state = level.play(self.lines, 1)
        self.banned = set()
        self.avoided = set()

    def commit(self, lines, frame, what):
        after = settle(self.level, lines, frame, 1)
        if after["player"]["lives"] < self.state["player"]["lives"] or after["gameOver"]:
            raise PlanError("%s costs a life (frame %d)" % (what, frame))
        if frame > self.limit:
            raise PlanError("%s ends past frame %d" % (what, self.limit))
        self.lines, self.frame, self.state = lines, frame, after

    def walk_to(self, goals, what, margin=1):
        dirs = path_to(self.state, goals, self.avoided, margin)
        if dirs is None:
            raise PlanError("%s: no safe way from %s" % (what, self.state["player"]["cell"]))
        lines, frame = walk(self.lines, self.frame, dirs)
        self.commit(lines, frame, what)

    def diamonds(self, left):
        """left None: every diamond that can still be reached safely."""
        lives = self.state["player"]["lives"]
        while left is None or self.state["player"]["diamondsLeft"] > left:
            targets = [c for c in cells_of(self.state, {"DIAMOND_KEY"}) if c not in self.banned]
            dirs = path_to(self.state, targets, self.avoided) if targets else None
            if dirs is None and left is None:
                return
            if dirs is None:
                raise PlanError("diamonds: none left to reach safely, %d still needed"
                                % self.state["player"]["diamondsLeft"])
            trial, end = walk(self.lines, self.frame, dirs)
            after = settle(self.level, trial, end)
            x, y = self.state["player"]["cell"]
            for d in dirs:
                x, y = x + DIRS[d][0], y + DIRS[d][1]
            # A leg past the goal that takes nothing (the diamond fell away) is not kept.
            missed = left is None and after["player"]["diamondsCollected"] == self.state["player"]["diamondsCollected"]
            if after["player"]["lives"] < lives or after["gameOver"] or missed:
                self.banned.add((x, y))
                continue
            self.commit(trial, end, "diamonds")

    def wait_for(self, done, limit, what):
        lives = self.state["player"]["lives"]
        for wait in range(4, limit + 4, 4):
            probe = self.level.play(self.lines, self.frame + wait)
            if probe["player"]["lives"] < lives or probe["gameOver"]:
                raise PlanError("%s: a life is lost at frame %d" % (what, self.frame + wait))
            if done(probe):
                self.frame, self.state = self.frame + wait, probe
                return
        raise PlanError("%s: nothing happened in %d frames" % (what, limit))

    def run(self, words):
        name, args = words[0], words[1:]
        if name == "diamonds":
            self.diamonds(None if args == ["all"] else int(args[0]) if args else 0)
        elif name == "ban":
            self.banned.add((int(args[0]), int(args[1])))
        elif name == "avoid":
            x1, y1 = int(args[0]), int(args[1])
            x2, y2 = (int(args[2]), int(args[3])) if len(args) > 3 else (x1, y1)
            self.avoided |= {(x, y) for x in range(x1, x2 + 1) for y in range(y1, y2 + 1)}
        elif name in ("goto", "dash"):
            self.walk_to([(int(args[0]), int(args[1]))], "%s %s %s" % (name, args[0], args[1]),
                         1 if name == "goto" else 0)
        elif name in ("step", "push"):
            cells = int(args[1]) if len(args) > 1 else 1
            frames = 35 if name == "push" else STEP * cells
            lines = self.lines + ["%d stick %s" % (self.frame, args[0]), "%d stick none" % (self.frame + frames)]
            self.commit(lines, self.frame + frames, " ".join(words))
        elif name == "skill":
            self.commit(self.lines + ["%d skill %s" % (self.frame, args[0])], self.frame + 1, " ".join(words))
        elif name == "wait":
            self.commit(self.lines, self.frame + int(args[0]), " ".join(words))
        elif name == "until-kill":
            # Counted by kills, so that it also waits for one past the goal.
            done = self.state["player"]["enemiesDestroyed"]
            self.wait_for(lambda s: s["player"]["enemiesDestroyed"] > done, int(args[0]) if args else 3000, "until-kill")
        elif name in ("until-near", "until-at"):
            x, y, reach = int(args[0]), int(args[1]), 1 if name == "until-near" else 0
            near = lambda s: any(abs(ex - x) <= reach and abs(ey - y) <= reach for ex, ey in enemies(s))
            self.wait_for(near, int(args[2]) if len(args) > 2 else 3000, name)
        elif name == "ambush":
            found = hunt(self.level, self.lines, self.frame, self.state, int(args[0]) if args else 3000)
            if not found:
                raise PlanError("ambush: no kill")
            self.lines, self.frame, self.state = found
        elif name == "hunt":
            found = None
            for spot, facing in hunting_spots(self.state):
                dirs = path_to(self.state, [spot], self.avoided)
                if dirs is None:
                    continue
                trial, end = walk(self.lines, self.frame, dirs + [facing])
                after = settle(self.level, trial, end, 1)
                if after["player"]["lives"] < self.state["player"]["lives"]:
                    continue
                found = hunt(self.level, trial, end, after, 1500)
                if found:
                    break
            if not found:
                raise PlanError("hunt: no kill")
            self.lines, self.frame, self.state = found
        elif name == "door":
            for _ in range(3):
                door = cells_of(self.state, {"NEXT_STAGE_DOOR_KEY"})
                if door:
                    break
                self.commit(self.lines, self.frame + STEP, "door")
            if not door:
                raise PlanError("door: it has not opened")
            self.walk_to(door, "door")
            self.frame += 60
            if not self.level.play(self.lines, self.frame)["won"]:
                raise PlanError("door: the level is not won")
        else:
            raise PlanError("unknown step %r" % name)


def follow(level, plan_path, frames_limit):
    plan = Plan(level, frames_limit)
    with open(plan_path) as f:
        raw = f.read().split("\n")
    for number, line in enumerate(raw, 1):
        words, _, comment = line.partition("#")
        words = words.split()
        # The script keeps the plan's comments and names each step's lines.
        start = len(plan.lines)
        if not words:
            if comment.strip():
                plan.lines.append("# " + comment.strip())
            continue
        try:
            plan.run(words)
            plan.lines.insert(start, "# " + " ".join(words) + ("  # " + comment.strip() if comment.strip() else ""))
        except PlanError as err:
            print("%s:%d: %s" % (plan_path, number, err), file=sys.stderr)
            print(json.dumps({"frame": plan.frame, "player": plan.state["player"]}), file=sys.stderr)
            print("the script so far: /tmp/quarvo_plan_partial_%d.txt" % os.getpid(), file=sys.stderr)
            print("\n".join(plan.lines), file=open("/tmp/quarvo_plan_partial_%d.txt" % os.getpid(), "w"))
            return None
        print("%s:%d: %s -> frame %d, cell %s" % (plan_path, number, " ".join(words), plan.frame,
                                                    plan.state["player"]["cell"]), file=sys.stderr)
    return plan.lines, plan.frame


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", required=True, help="the quarvo-sim program")
    parser.add_argument("--land", type=int, required=True)
    parser.add_argument("--level", type=int, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--bought", default="", help="weapons bought, as quarvo-sim's --bought takes them")
    parser.add_argument("--frames", type=int, default=20000, help="give up past this frame")
    parser.add_argument("--plan", help="follow this plan instead of searching")
    parser.add_argument("--out", help="where to write the script (default: standard output)")
    args = parser.parse_args()
    level = Level(args.sim, args.land, args.level, args.seed, args.bought)
    found = follow(level, args.plan, args.frames) if args.plan else solve(level, args.frames)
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
