"""Level layouts: reading the ASCII files and checking that a level is fair.

A layout file holds a few "key: value" lines (the title and the goal data),
a line "---", then the grid, one character per cell:

  '#' wall (3)            '.' dirt (1)             ' ' empty (0)
  'g' dirt with gold (11) '%' breakable wall (12)  'd' diamond (5)
  'o' stone (6)           't' time bomb (7)        '^' mine (8)
  'b' bomb (9)            'G' gold box (13)        'F' fuel can (14)
  'B' bomb box (15)       'R' rocket box (16)      'Y' time-bomb box (17)
  'M' mine box (18)       'H' extra life (19)      '*' snowflake (22)
  'P' the player's start (empty cell)
  enemies, each on an empty cell: 'h' Hammer, 'r' Roller, 'k' Tanker,
  's' Shipper, 'x' Tracker

Lines starting with ';' are comments. Trailing spaces of grid lines are kept;
every grid line must be as wide as the first.
"""

from collections import deque
from dataclasses import dataclass, field
from pathlib import Path

TILE = 59
GOAL_KEYS = ("diamond", "fuel", "enemy", "time", "bomb", "timebomb", "rocket", "mine")

CELL_CODES = {
    "#": 3, ".": 1, " ": 0, "g": 11, "%": 12, "d": 5, "o": 6, "t": 7, "^": 8,
    "b": 9, "G": 13, "F": 14, "B": 15, "R": 16, "Y": 17, "M": 18, "H": 19, "*": 22,
}
ENEMIES = {"h": "Hammer", "r": "Roller", "k": "Tanker", "s": "Shipper", "x": "Tracker"}
PLAYER = "P"

WALL, BREAKABLE, DIAMOND, STONE, BOMB, MINE, GOLD_BOX, FUEL = 3, 12, 5, 6, 9, 8, 13, 14
FALLING = {DIAMOND, STONE, BOMB, GOLD_BOX}
# What a loose object slides off when a side and the cell below that side are free.
SLIPPERY = {3, 5, 6, 7, 9, 12}
WEAPON_BOXES = {15, 16, 17, 18}
# Cells the player cannot walk through (stones, bombs and gold boxes only move sideways).
BLOCKING = {WALL, STONE, BOMB, GOLD_BOX, MINE}

MIN_WIDTH, MAX_WIDTH = 30, 50
MIN_HEIGHT, MAX_HEIGHT = 15, 25
TICKS_PER_CELL = 17
FUEL_PER_CELL = 0.12
FUEL_PER_CAN = 40


@dataclass
class Level:
    path: Path
    land: int
    number: int
    title: str
    goal: dict
    grid: list
    codes: list = field(default_factory=list)
    player: tuple = None
    enemies: list = field(default_factory=list)

    @property
    def width(self):
        return len(self.grid[0])

    @property
    def height(self):
        return len(self.grid)

    def code(self, column, row):
        if 0 <= column < self.width and 0 <= row < self.height:
            return self.codes[row][column]
        return -1


def load(path, land, number):
    header, grid, in_grid = {}, [], False
    for raw in path.read_text(encoding="utf-8").split("\n"):
        if in_grid:
            if raw:
                grid.append(raw)
        elif raw.startswith(";") or not raw.strip():
            continue
        elif raw.strip() == "---":
            in_grid = True
        else:
            key, _, value = raw.partition(":")
            header[key.strip()] = value.strip()
    goal = {key: int(header.get(key, "0")) for key in GOAL_KEYS}
    level = Level(path, land, number, header.get("title", ""), goal, grid)
    for row, line in enumerate(grid):
        codes = []
        for column, ch in enumerate(line):
            if ch == PLAYER:
                level.player = (column, row) if level.player is None else "twice"
                codes.append(0)
            elif ch in ENEMIES:
                level.enemies.append((ENEMIES[ch], (column, row)))
                codes.append(0)
            else:
                codes.append(CELL_CODES.get(ch, -1))
        level.codes.append(codes)
    return level


def load_all(level_dir):
    lands = {}
    for land_dir in sorted(level_dir.glob("land*")):
        land = int(land_dir.name[4:])
        files = sorted(land_dir.glob("level*.txt"), key=lambda p: int(p.stem[5:]))
        lands[land] = [load(p, land, int(p.stem[5:])) for p in files]
        numbers = [lv.number for lv in lands[land]]
        if numbers != list(range(1, len(numbers) + 1)):
            raise SystemExit(f"{land_dir}: levels must be numbered 1..n, found {numbers}")
    return lands


def neighbours(column, row):
    return ((column + 1, row), (column - 1, row), (column, row + 1), (column, row - 1))


def has_explosives(level):
    stock = level.goal["bomb"] + level.goal["timebomb"] + level.goal["rocket"] + level.goal["mine"]
    return stock > 0 or any(code in WEAPON_BOXES for row in level.codes for code in row)


def walkable(level, column, row, blasting):
    code = level.code(column, row)
    if code < 0 or code in BLOCKING:
        return False
    return code != BREAKABLE or blasting


def distances(level, start, blasting=None):
    """Moves the player needs from start to every cell it can reach; breakable
    walls count as open when the level has explosives (or when told so)."""
    if blasting is None:
        blasting = has_explosives(level)
    dist = {start: 0}
    queue = deque([start])
    while queue:
        cell = queue.popleft()
        for nxt in neighbours(*cell):
            if nxt not in dist and walkable(level, *nxt, blasting):
                dist[nxt] = dist[cell] + 1
                queue.append(nxt)
    return dist


def empty_region(level, start):
    seen = {start}
    queue = deque([start])
    while queue:
        for nxt in neighbours(*queue.popleft()):
            if nxt not in seen and level.code(*nxt) == 0:
                seen.add(nxt)
                queue.append(nxt)
    return seen


def route_moves(level, targets, count):
    """Moves of a greedy tour from the start through `count` of the targets."""
    here, left, moves = level.player, set(targets), 0
    for _ in range(count):
        dist = distances(level, here)
        reachable = [(dist[t], t) for t in left if t in dist]
        if not reachable:
            break
        step, here = min(reachable)
        moves += step
        left.discard(here)
    return moves


def cells_with(level, codes):
    return [(c, r) for r in range(level.height) for c in range(level.width) if level.codes[r][c] in codes]


def check_shape(level, fail):
    width = len(level.grid[0]) if level.grid else 0
    for row, line in enumerate(level.grid):
        if len(line) != width:
            fail(f"row {row} is {len(line)} wide, the first row {width}")
            return False
    if not MIN_WIDTH <= width <= MAX_WIDTH or not MIN_HEIGHT <= level.height <= MAX_HEIGHT:
        fail(f"size {width}x{level.height} outside {MIN_WIDTH}-{MAX_WIDTH} x {MIN_HEIGHT}-{MAX_HEIGHT}")
    for row, line in enumerate(level.grid):
        for column, ch in enumerate(line):
            if level.codes[row][column] < 0:
                fail(f"unknown character {ch!r} at column {column}, row {row}")
            edge = row in (0, level.height - 1) or column in (0, width - 1)
            if edge and ch != "#":
                fail(f"frame is open at column {column}, row {row}")
    return True


def check_rest(level, fail):
    """Nothing falls or slides before the player has moved."""
    for column, row in cells_with(level, FALLING):
        below = level.code(column, row + 1)
        if below == 0:
            fail(f"object at column {column}, row {row} would fall at the start")
        elif below in SLIPPERY and level.codes[row][column] != GOLD_BOX:
            for side in (-1, 1):
                if level.code(column + side, row) == 0 and level.code(column + side, row + 1) == 0:
                    fail(f"object at column {column}, row {row} would slide at the start")
    column, row = level.player
    if level.code(column, row - 1) in FALLING:
        fail("a loose object rests on the player's start")


def check_enemies(level, fail):
    px, py = level.player
    for name, (column, row) in level.enemies:
        region = empty_region(level, (column, row))
        if len(region) < 4:
            fail(f"{name} at column {column}, row {row} has only {len(region)} free cells to move in")
        if (px, py) in region or abs(px - column) + abs(py - row) < 7:
            fail(f"{name} at column {column}, row {row} starts too close to the player")
    goal = level.goal["enemy"]
    if goal > len(level.enemies):
        fail(f"enemy goal {goal} but only {len(level.enemies)} enemies")
    if goal:
        reach = distances(level, level.player)
        boxes = sum(1 for cell in cells_with(level, WEAPON_BOXES) if cell in reach)
        stock = level.goal["bomb"] + level.goal["timebomb"] + level.goal["rocket"] + level.goal["mine"]
        if stock + 3 * boxes < goal + 1:
            fail(f"enemy goal {goal} with {stock} free weapons and {boxes} reachable weapon boxes")


def estimate(level):
    """Moves, seconds and fuel of a greedy route that meets the diamond goal."""
    reach = distances(level, level.player)
    diamonds = [cell for cell in cells_with(level, {DIAMOND}) if cell in reach]
    moves = route_moves(level, diamonds, level.goal["diamond"])
    # Hunting enemies and walking to the door: a fixed allowance per enemy.
    moves += 40 * level.goal["enemy"] + 10
    seconds = moves * TICKS_PER_CELL / 60
    return reach, diamonds, moves, seconds


def check_goal(level, fail):
    reach, diamonds, moves, seconds = estimate(level)
    goal = level.goal["diamond"]
    if goal < 1:
        fail("the diamond goal must be at least 1")
    # Explosions and falling stones destroy a few diamonds in most games, so
    # the goal leaves spares, and one spare even without blasting any wall.
    unblasted = distances(level, level.player, blasting=False)
    free = sum(1 for cell in cells_with(level, {DIAMOND}) if cell in unblasted)
    if len(diamonds) < goal + 3 or free < goal + 1:
        fail(f"diamond goal {goal} leaves too few spares: {len(diamonds)} diamonds reachable, "
             f"{free} without blasting a wall")
    if level.goal["time"] < 1.5 * seconds:
        fail(f"time {level.goal['time']} s is tight for a route of about {seconds:.0f} s")
    cans = sum(1 for cell in cells_with(level, {FUEL}) if cell in reach)
    fuel = min(100, level.goal["fuel"]) + FUEL_PER_CAN * cans
    if moves * FUEL_PER_CELL > 0.7 * fuel:
        fail(f"fuel {fuel} is tight for a route of about {moves} moves")


def check(level):
    problems = []

    def fail(message):
        problems.append(f"{level.path}: {message}")

    if level.player is None or level.player == "twice":
        fail("the layout needs exactly one player start 'P'")
        return problems
    if not check_shape(level, fail):
        return problems
    check_rest(level, fail)
    check_enemies(level, fail)
    check_goal(level, fail)
    return problems


def summary(level):
    reach, diamonds, moves, seconds = estimate(level)
    total = len(cells_with(level, {DIAMOND}))
    names = {}
    for name, _ in level.enemies:
        names[name] = names.get(name, 0) + 1
    enemies = ", ".join(f"{n} {name}" for name, n in names.items()) or "none"
    g = level.goal
    return (f"land {level.land} level {level.number} \"{level.title}\": {level.width}x{level.height}, "
            f"diamonds {total} ({len(diamonds)} reachable, goal {g['diamond']}), enemies {enemies} "
            f"(goal {g['enemy']}), time {g['time']} s (route ~{seconds:.0f} s), fuel {g['fuel']}, "
            f"weapons b{g['bomb']} t{g['timebomb']} r{g['rocket']} m{g['mine']}")
