#pragma once

#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextLabel.h"
#include "src/framework/LayerDisplay.h"

// The settings: sound and music volumes, heard at once, and whether the
// joystick follows the finger; the back button saves them. Made with the
// start scene, which applies the stored volumes at launch.
class SettingGame : public LayerDisplay {
public:
    // The sliders' lowest position: volume 0, at the bar's left end.
    static constexpr int LOWEST_POSITION = 16;

    static eng::RefPtr<SettingGame> create();
    bool init() override;

    // The volume in percent for a slider offset (position - LOWEST_POSITION):
    // 0 to 84 give 0 to 100.
    static int viewFromValue(int value);
    // The smallest slider position that shows `volume`.
    static int positionForVolume(int volume);

    // Either slider moved.
    virtual void onValueChanged(eng::Slider* slider);
    // The check box toggled.
    virtual void onCheck();
    // The label or the back button.
    virtual void onClick(eng::Widget* sender);

    void onEnterTransition() override;
    // Leaves at once.
    void onExitTransition() override;

    int getSoundValue() const { return soundValue; }
    int getMusicValue() const { return musicValue; }
    bool getFollowFinger() const { return followFinger; }
    eng::Slider* getSoundSlider() const { return soundSlider.get(); }
    eng::Slider* getMusicSlider() const { return musicSlider.get(); }
    eng::CheckBox* getCheckBox() const { return checkBox.get(); }
    eng::TextLabel* getCheckLabel() const { return checkLabel.get(); }
    eng::ImageView* getBackButton() const { return backButton.get(); }

protected:
    SettingGame() = default;
    void layout(float rise) override { backHome.y += rise; }
    bool buildRows(eng::ImageView* panel);
    eng::RefPtr<eng::Slider> addSlider(eng::Node* panel, const eng::Vec2& stripCentre, int volume);
    // GameSingleton and the audio engine take the two volumes.
    void applyVolumes() const;

    int soundValue = 0;
    int musicValue = 0;
    bool followFinger = false;
    eng::RefPtr<eng::Slider> soundSlider;
    eng::RefPtr<eng::Slider> musicSlider;
    eng::RefPtr<eng::CheckBox> checkBox;
    eng::RefPtr<eng::TextLabel> checkLabel;
    eng::RefPtr<eng::ImageView> backButton;
    eng::Vec2 backHome;
};
