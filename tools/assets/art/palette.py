"""Colours of the five lands: ground, walls and the chunks thrown up by digging.

They follow the lands of the interface pictures: meadow, desert, snow, jungle, volcano.
"""

LANDS = {
    1: {  # green meadow over brown earth
        "name": "meadow",
        "ground": "#9c5f30", "ground_dark": "#6e3c1a", "ground_light": "#c88a52", "pebble": "#b59a80",
        "wall": "#7f8aa3", "wall_dark": "#4a5068", "wall_light": "#c4cbe0",
        "brick": "#c9553a", "brick_dark": "#7a2a1c", "mortar": "#e8c9a0",
    },
    2: {  # desert sand
        "name": "desert",
        "ground": "#e6b45c", "ground_dark": "#b98334", "ground_light": "#f8da96", "pebble": "#c9925a",
        "wall": "#b0643a", "wall_dark": "#6e3516", "wall_light": "#e8a170",
        "brick": "#d6a064", "brick_dark": "#8a5a2a", "mortar": "#f5e2b8",
    },
    3: {  # snow field
        "name": "snow",
        "ground": "#e4f1fc", "ground_dark": "#a9c7e6", "ground_light": "#ffffff", "pebble": "#bcd6ef",
        "wall": "#4f8fd0", "wall_dark": "#24507e", "wall_light": "#a8dcff",
        "brick": "#bfe6ff", "brick_dark": "#5b98c8", "mortar": "#f4fbff",
    },
    4: {  # jungle: red earth under the leaves
        "name": "jungle",
        "ground": "#a95c35", "ground_dark": "#6e301a", "ground_light": "#d08a58", "pebble": "#52bf5a",
        "wall": "#6f8468", "wall_dark": "#2f4030", "wall_light": "#a8c8a0",
        "brick": "#8c9a6a", "brick_dark": "#3e4a2a", "mortar": "#c9d8a0",
    },
    5: {  # volcano: grey ash, embers, lava
        "name": "volcano",
        "ground": "#8e8398", "ground_dark": "#5e5468", "ground_light": "#b4aac2", "pebble": "#ff8a3a",
        "wall": "#4a4058", "wall_dark": "#211a2a", "wall_light": "#7c7090",
        "brick": "#6a4f70", "brick_dark": "#3a2742", "mortar": "#ff7a2a",
    },
}
