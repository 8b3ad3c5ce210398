"""Every animated object of the game: its file key, its animations and how to draw them.

An entry's file is res/avatar/<type>_<objectId>_<variant>.plist; its frames are
named <type>_<objectId>_<variant>/<animation>/image<NNNN>.png. Characters other
than the car shipper (CHAR 5) hold each animation twice: the frames facing right
first, then the same number facing up.
"""

from dataclasses import dataclass, field
from typing import Callable, Dict

from . import effects, items, machines, weapons


@dataclass
class Entry:
    name: str                 # the game's key constant
    type_name: str
    object_id: int
    variant: int
    anims: Dict[int, int]     # animation number -> frames per facing
    draw: Callable            # draw(canvas, anim, frame, frames)
    rotated: bool = False     # pack this atlas with its frames turned
    enciphered: bool = False  # store the atlas as an enciphered texture (.qtex)
    notes: Dict[int, str] = field(default_factory=dict)

    @property
    def key(self):
        return f"{self.type_name}_{self.object_id}_{self.variant}"

    @property
    def texture_name(self):
        return self.key + (".qtex" if self.enciphered else ".png")

    @property
    def facings(self):
        return 2 if self.type_name == "CHAR" and self.object_id != 5 else 1


def _entries():
    e = []
    add = lambda *a, **k: e.append(Entry(*a, **k))
    add("PLAYER_KEY", "CHAR", 1, 1, {0: 4, 1: 6}, machines.player, enciphered=True,
        notes={0: "idle", 1: "move / push"})
    add("TRACKER_KEY", "CHAR", 2, 1, {0: 6}, machines.tracker, notes={0: "drive"})
    add("HAMMER_KEY", "CHAR", 3, 1, {0: 8}, machines.hammer, notes={0: "drive"})
    add("ROLLER_KEY", "CHAR", 4, 1, {0: 8}, machines.roller, notes={0: "drive"})
    add("SHIPPER_KEY", "CHAR", 5, 1, {0: 12}, machines.shipper, notes={0: "crawl"})
    add("TANKER_KEY", "CHAR", 6, 1, {0: 6}, machines.tanker, notes={0: "drive"})
    for level in (1, 2, 3):
        add(f"DIAMOND{level}_KEY", "ITEM", 1, level, {0: 8, 1: 6}, items.diamond(level), enciphered=True,
            notes={0: "sparkle", 1: "vanish"})
    add("STONE_KEY", "ITEM", 2, 1, {0: 1}, items.stone, notes={0: "still"})
    add("GOLD_KEY", "ITEM", 3, 1, {0: 8}, items.gold_pile, notes={0: "glint"})
    add("BOX_GOLD_KEY", "ITEM", 4, 1, {0: 8, 1: 6}, items.box_gold, notes={0: "shine", 1: "vanish"})
    add("BOMB_FIRE_KEY", "ITEM", 5, 1, {0: 4}, weapons.rocket, notes={0: "flight"})
    add("BOMB_DROP_KEY", "ITEM", 6, 1, {0: 4}, weapons.bomb_drop, notes={0: "fuse"})
    add("BOMB_TIME_KEY", "ITEM", 7, 1, {0: 8}, weapons.time_bomb, notes={0: "fuse, 8 x 15 ticks"})
    add("BOMB_SPIKE_KEY", "ITEM", 8, 1, {0: 1}, weapons.mine, notes={0: "still"})
    add("BOOM_BOMB_KEY", "ITEM", 9, 1, {0: 9}, effects.explosion("bomb"), notes={0: "explosion"})
    for oid, kind, name in ((10, "bomb", "BOX_BOMB_DROP_KEY"), (11, "rocket", "BOX_BOMB_FIRE_KEY"),
                            (12, "time", "BOX_BOMB_TIME_KEY"), (13, "mine", "BOX_BOMB_SPIKE_KEY")):
        add(name, "ITEM", oid, 1, {0: 1, 1: 6}, items.weapon_box(kind), notes={0: "still", 1: "vanish"})
    add("HP_UP_KEY", "ITEM", 14, 1, {0: 8}, items.hp_up, notes={0: "heartbeat"})
    add("FUEL_KEY", "ITEM", 15, 1, {0: 1, 1: 6}, items.fuel, notes={0: "still", 1: "vanish"})
    add("SNOW_FLAKE_KEY", "ITEM", 16, 1, {0: 8}, items.snow_flake, notes={0: "spin"})
    add("BOOM_CHARACTER_KEY", "ITEM", 17, 1, {0: 9}, effects.explosion("character"), notes={0: "explosion"})
    add("BOOM_TIME_BOMB_KEY", "ITEM", 18, 1, {0: 9}, effects.explosion("time"), notes={0: "explosion"})
    add("BOOM_MINE_KEY", "ITEM", 19, 1, {0: 9}, effects.explosion("mine"), notes={0: "explosion"})
    add("NEXT_STAGE_DOOR_KEY", "ITEM", 21, 1, {0: 8, 1: 8}, items.door, rotated=True,
        notes={0: "opening", 1: "open"})
    for land in range(1, 6):
        add(f"EFFECT_LAND_KEY land {land}", "EFFECT", 1, land, {0: 8, 1: 8, 2: 8, 3: 8}, effects.dig(land),
            notes={0: "dig up", 1: "dig left", 2: "dig down", 3: "dig right"})
    return e


ENTRIES = _entries()
