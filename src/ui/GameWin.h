#pragma once

#include "engine/render/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/input/EventListener.h"
#include "src/framework/CPopup.h"

#include <array>
#include <vector>

// The won level as the game scene has counted it: what was collected, the
// score with the bonus, and the stars earned. "Continue", a touch
// outside the panel or Escape leave the level.
class GameWin : public CPopup {
public:
    static constexpr float PANEL_DROP = 40.f;
    static constexpr float TITLE_BAR_RISE = 126.f;
    static constexpr float TEXT_SIZE = 30.f;
    static constexpr float ICON_STEP = 0.09f;
    static constexpr float LABEL_STEP = 0.04f;
    static constexpr float STAR_STEP = 0.3f;
    static constexpr float STAR_LEAD = 0.5f;
    static constexpr float COUNT_UP_TIME = 1.f;
    static constexpr float CONTINUE_Y = 12.f;

    static eng::RefPtr<GameWin> create();
    bool init() override;

    virtual eng::Label* getLabelTotalScore() const { return labelTotalScore.get(); }
    virtual void setLabelTotalScore(eng::Label* label) { labelTotalScore = label; }
    virtual eng::Label* getLabelDiamonds() const { return labelDiamonds.get(); }
    virtual void setLabelDiamonds(eng::Label* label) { labelDiamonds = label; }
    virtual eng::Label* getLabelEnemies() const { return labelEnemies.get(); }
    virtual void setLabelEnemies(eng::Label* label) { labelEnemies = label; }
    virtual eng::Label* getLabelTime() const { return labelTime.get(); }
    virtual void setLabelTime(eng::Label* label) { labelTime = label; }
    virtual eng::Label* getLabelFuel() const { return labelFuel.get(); }
    // "REWINDS USED: n", the rewinds the attempt took.
    eng::Label* getLabelRewinds() const { return labelRewinds.get(); }
    virtual void setLabelFuel(eng::Label* label) { labelFuel = label; }

    // Stars of the last showing; 0 before the first.
    int getStars() const { return stars; }
    const std::array<eng::RefPtr<eng::Sprite>, 3>& getStarSprites() const { return starSprites; }
    eng::Button* getContinueButton() const { return continueButton.get(); }

    // The left, middle and right star pictures.
    static std::array<const char*, 3> starPictures(int stars);

    // Shows the game scene's result of the level.
    void onEnterTransition() override;
    // Back to the screen the level was started from.
    void onExitTransition() override;

protected:
    GameWin() = default;
    bool buildContents(eng::ImageView* panel);
    void animate(int scoreBefore, int score);

    eng::RefPtr<eng::Sprite> titleBar;
    std::vector<eng::RefPtr<eng::Sprite>> icons;  // three diamonds, enemies, clock, fuel
    // "x" and value, row by row, then "SCORE:", the total and the rewinds used.
    std::vector<eng::RefPtr<eng::Label>> rowLabels;
    eng::RefPtr<eng::Label> labelDiamonds;
    eng::RefPtr<eng::Label> labelEnemies;
    eng::RefPtr<eng::Label> labelTime;
    eng::RefPtr<eng::Label> labelFuel;
    eng::RefPtr<eng::Label> labelScore;
    eng::RefPtr<eng::Label> labelTotalScore;
    eng::RefPtr<eng::Label> labelRewinds;
    std::array<eng::RefPtr<eng::Sprite>, 3> starSprites;
    eng::RefPtr<eng::Button> continueButton;

    int stars = 0;
};
