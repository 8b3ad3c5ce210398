#pragma once

#include "src/framework/SceneDisplay.h"

#include <array>

// The first scene: the title picture while the animation store and the
// data manager are made (which creates setting.json on a first run) and the
// music, the sound effects and the interface pictures are loaded; then the
// start scene replaces it.
class LoadingScene : public SceneDisplay {
public:
    static constexpr float LOAD_DELAY = 0.1f;
    static const std::array<const char*, 6> MUSIC;
    static const std::array<const char*, 39> EFFECTS;
    static const std::array<const char*, 50> PICTURES;

    static LoadingScene* _instance;

    static eng::RefPtr<LoadingScene> create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // The preloading; ends by replacing the running scene with the start
    // scene (an asset error when it can't be built).
    void loadData();
    // The start scene opens the shop of this level, over its land's level
    // list, instead of the main menu.
    void openLevel(int land, int level);

protected:
    LoadingScene();
    ~LoadingScene() override;

    int openLand = 0;
    int openLevelNumber = 0;
};
