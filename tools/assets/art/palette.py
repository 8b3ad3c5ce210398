"""Colours of the five lands: ground, walls and the chunks thrown up by digging."""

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
    4: {  # volcanic ash
        "name": "volcano",
        "ground": "#6a3a34", "ground_dark": "#40201e", "ground_light": "#935048", "pebble": "#ff8a3a",
        "wall": "#3e3a4e", "wall_dark": "#1e1b28", "wall_light": "#6e6888",
        "brick": "#5a4450", "brick_dark": "#2a1c24", "mortar": "#ff7a2a",
    },
    5: {  # moon dust
        "name": "moon",
        "ground": "#9a8cc8", "ground_dark": "#6a5c9c", "ground_light": "#c4b8ec", "pebble": "#7ee8ff",
        "wall": "#4a6078", "wall_dark": "#243244", "wall_light": "#8aa8c8",
        "brick": "#b07cf0", "brick_dark": "#6a3aa8", "mortar": "#e8d8ff",
    },
}
