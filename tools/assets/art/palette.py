"""Colours of the five lands: ground, walls and the chunks thrown up by digging.

They follow the lands of the interface pictures: meadow, desert, snow, volcano, moon.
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
    4: {  # volcano: red-brown rock under grey ash, embers, basalt, lava
        "name": "volcano",
        "ground": "#935048", "ground_dark": "#6a3a34", "ground_light": "#b8766a", "pebble": "#ff8a3a",
        "wall": "#6e6070", "wall_dark": "#2e242e", "wall_light": "#a4949e",
        "brick": "#7a4038", "brick_dark": "#42201c", "mortar": "#ff7a2a",
    },
    5: {  # moon: violet dust with craters, blue-grey hull plates, cyan crystals
        "name": "moon",
        "ground": "#8a7cc0", "ground_dark": "#5a4c8c", "ground_light": "#b8acec", "pebble": "#7ee8ff",
        "wall": "#8c96ae", "wall_dark": "#3c4258", "wall_light": "#d2d8e8",
        "brick": "#c2b6ee", "brick_dark": "#6a5c9c", "mortar": "#3a3266",
    },
}
