#pragma once

#include "src/framework/SceneDisplay.h"

#include <string>
#include <vector>

class Avatar;

// The first screen while the game has no front end: creates the animation
// store and plays the first animation of every key, side by side, over the
// title picture, with a line on how to start a level, to the main theme. It
// can open the pre-level shop of a level, and levels started from there come
// back to it.
class AssetPreviewScene : public SceneDisplay {
public:
    // Looping music of this screen: the main theme.
    static const char* const MAIN_THEME;
    static const char* const BACKGROUND;
    static const char* const HINT;

    static eng::RefPtr<AssetPreviewScene> create();
    bool init() override;
    void update(float dt) override;
    // Input on again (a level left it off), the main music, and the shop
    // when one was asked for and not shown yet.
    void onEnter() override;

    // Shows the shop of `level` of `land` when the screen enters; false,
    // with one logged line, when there is no shop.
    bool openShopOnEnter(int land, int level);

private:
    AssetPreviewScene() = default;
    // A line in the interface font, outlined; nothing when the font is missing.
    void addText(const std::string& text, float size, int outline, const eng::Vec2& position);

    std::vector<Avatar*> avatars_;  // children of the game layer
    unsigned int tick_ = 0;
    int shopLevel_ = 0;  // 0: no shop to open
};
