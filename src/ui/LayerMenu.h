#pragma once

#include "engine/widgets/ImageView.h"
#include "src/framework/LayerDisplay.h"

// The main menu: play (on to the land selection), high score (the
// platform's leaderboard) and settings.
class LayerMenu : public LayerDisplay {
public:
    static constexpr float PLAY_Y = 67.f;
    static constexpr float HIGH_SCORE_X = 40.f;
    static constexpr float SETTINGS_X = 130.f;
    static constexpr float INPUT_PAUSE = 1.2f;
    static constexpr float LEAVE_TIME = 0.5f;

    static eng::RefPtr<LayerMenu> create();
    bool init() override;

    void onEnterTransition() override;
    // The buttons fade out; the menu leaves the scene LEAVE_TIME later.
    void onExitTransition() override;
    bool isShown() const override { return getParent() && !leaving; }
    virtual void onClick(eng::Widget* sender);

    eng::ImageView* getPlayButton() const { return playButton.get(); }
    eng::ImageView* getHighScoreButton() const { return highScoreButton.get(); }
    eng::ImageView* getSettingsButton() const { return settingsButton.get(); }

protected:
    LayerMenu() = default;
    void layout(float rise) override;
    eng::RefPtr<eng::ImageView> addButton(const char* picture, const eng::Vec2& corner);
    // Leaves, then shows `next`.
    void goTo(LAYER_ID next);

    eng::RefPtr<eng::ImageView> playButton;
    eng::RefPtr<eng::ImageView> highScoreButton;
    eng::RefPtr<eng::ImageView> settingsButton;
    // Where each button and the logo rest.
    eng::Vec2 playHome, highScoreHome, settingsHome, logoHome;
    bool leaving = false;
};
