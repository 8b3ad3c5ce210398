#pragma once

#include "engine/scene/Sprite.h"
#include "src/framework/SceneDisplay.h"

#include <string>

// The title screen that hosts every front-end panel: the shared title
// pictures, and sign-in through the platform side before the player may
// touch anything. Sign-in polls every POLL_INTERVAL seconds; once signed in
// the star record and the coins are loaded and input is switched on; a
// failed sign-in shows the connection-error popup, whose retry starts it
// again.
class StartGameScene : public SceneDisplay {
public:
    static constexpr float RELOAD_DELAY = 0.3f;
    static constexpr float POLL_INTERVAL = 3.f;
    static constexpr const char* POLL_KEY = "signIn";

    static StartGameScene* _instance;

    static eng::RefPtr<StartGameScene> create();
    bool init() override;

    // Starts (or restarts) sign-in: asks for it, polls, blocks input with
    // the loading overlay.
    void reload();
    // One poll of the sign-in.
    void pollSignIn();
    bool isSigningIn() const { return isScheduled(POLL_KEY); }

    // When the scene enters again (a level was left): the main music and the
    // level list, with `sender` (0: none, -L: level L was just won).
    void returnToLevelList(int sender);
    // Once signed in: the level list of `land` and the shop of `level` over it.
    void openLevelWhenSignedIn(int land, int level);

    eng::Sprite* getBackground() const { return background.get(); }
    void setBackground(eng::Sprite* v) { background = v; }
    eng::LayerColor* getFadeBackground() const { return fadeBackground.get(); }
    void setFadeBackground(eng::LayerColor* v) { fadeBackground = v; }
    eng::Sprite* getLogoImage() const { return logoImage.get(); }
    void setLogoImage(eng::Sprite* v) { logoImage = v; }
    eng::Sprite* getLand1Image() const { return land1Image.get(); }
    void setLand1Image(eng::Sprite* v) { land1Image = v; }
    eng::Sprite* getLand2Image() const { return land2Image.get(); }
    void setLand2Image(eng::Sprite* v) { land2Image = v; }

    // The title background covers the new height.
    void onVisibleSizeChanged(const eng::Size& visible) override;
    // Under a level, the front end's pictures give up their pixels; each
    // reads them again when the front end next draws it.
    void onExit() override;
    // The folder of the front end's own pictures: its background's.
    std::string getPictureFolder() const;

protected:
    StartGameScene();
    ~StartGameScene() override;
    bool insertLayers();
    bool buildPictures();

    eng::RefPtr<eng::Sprite> background;
    eng::RefPtr<eng::LayerColor> fadeBackground;
    eng::RefPtr<eng::Sprite> logoImage;
    eng::RefPtr<eng::Sprite> land1Image;
    eng::RefPtr<eng::Sprite> land2Image;
    // The level to open once signed in; 0 for none.
    int openLand = 0;
    int openLevel = 0;
    // This attempt's failure has been shown.
    bool failureShown = false;
};
