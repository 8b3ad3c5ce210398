#pragma once

// Identity of a registrable panel.
enum LAYER_ID : int {
    LAYER_NONE = -1,
    LAYER_MENU = 0,
    LAYER_SELECT_LAND = 1,
    LAYER_SELECT_LEVEL = 2,
    LAYER_SETTING = 3,
    // The desktop's own panel for the trophy, which has no leaderboard service.
    LAYER_BEST_STARS = 4,
    LAYER_BUY_ITEM = 6,
    LAYER_LOADING = 8,
    LAYER_GAME_WIN = 10,
    LAYER_PAUSE = 12,
    LAYER_LEVEL_FAILED = 14,
    LAYER_CONNECTION_ERROR = 15,
};

// A scene's container layers; the value is also their draw order.
enum LAYER_INDEX : int {
    LAYER_INDEX_NONE = -1,
    BASE_LAYER = 0,
    GAME_LAYER = 1,
    GUI_LAYER = 2,
    EFFECT_LAYER = 3,
    POPUP_LAYER = 4,
    LOADING_LAYER = 5,
};

constexpr int LAYER_INDEX_COUNT = 6;
