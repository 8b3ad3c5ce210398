#pragma once

#include "src/framework/SceneDisplay.h"

#include <string>
#include <vector>

class Avatar;

// The first screen while the game has no front end: creates the animation
// store and plays the first animation of every key, side by side, over the
// title picture, with a line on how to start a level, to the main theme.
class AssetPreviewScene : public SceneDisplay {
public:
    // Looping music of this screen: the main theme.
    static const char* const MAIN_THEME;
    static const char* const BACKGROUND;
    static const char* const HINT;

    static eng::RefPtr<AssetPreviewScene> create();
    bool init() override;
    void update(float dt) override;

private:
    AssetPreviewScene() = default;
    // A line in the interface font, outlined; nothing when the font is missing.
    void addText(const std::string& text, float size, int outline, const eng::Vec2& position);

    std::vector<Avatar*> avatars_;  // children of the game layer
    unsigned int tick_ = 0;
};
