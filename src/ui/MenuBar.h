#pragma once

#include "engine/widgets/ImageView.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/TextLabel.h"
#include "src/framework/LayerDisplay.h"

#include <string>

class Player;

// The strip along the top of the game screen: the level's clock, the
// score, the fuel gauge, the lives, the enemies and diamonds still needed
// and the pause and rewind buttons. The clock shows the seconds the level's
// clock tells it, with a warning tick in the last 15 seconds.
class MenuBar : public LayerDisplay {
public:
    // The bar of the game scene's player, showing the level's clock as it
    // stands; null when a picture or a font can't be loaded.
    static eng::RefPtr<MenuBar> create();
    bool init() override;

    virtual eng::TextLabel* getLabelScore() const { return labelScore.get(); }
    virtual void setLabelScore(eng::TextLabel* label) { labelScore = label; }
    virtual eng::TextLabel* getLabelEnemies() const { return labelEnemies.get(); }
    virtual void setLabelEnemies(eng::TextLabel* label) { labelEnemies = label; }
    virtual eng::TextLabel* getLabelDiamonds() const { return labelDiamonds.get(); }
    virtual void setLabelDiamonds(eng::TextLabel* label) { labelDiamonds = label; }
    virtual eng::TextLabel* getLabelPlayerLives() const { return labelPlayerLives.get(); }
    virtual void setLabelPlayerLives(eng::TextLabel* label) { labelPlayerLives = label; }
    virtual eng::ProgressBar* getProgressBarFuel() const { return progressBarFuel.get(); }
    virtual void setProgressBarFuel(eng::ProgressBar* bar) { progressBarFuel = bar; }
    // The seconds shown; below 0 once the time has run out.
    virtual int getTime() const { return time; }
    virtual void setTime(int seconds) { time = seconds; }

    // The counters as the labels show them.
    void showScore(int score);
    void showEnemies(int enemiesLeft);
    void showDiamonds(int diamondsLeft);
    void showLives(int lives);
    virtual void showFuel(float fuel);
    // A second of the level's clock has passed, leaving `seconds`: the
    // warning tick in the last seconds, and the clock's new text (kept at
    // the last one once the time is up).
    virtual void showTime(int seconds);
    // What the clock shows.
    const std::string& getTimeText() const;
    // "mm:ss"; "00:00" below 0.
    static std::string convertTime(int seconds);

    // The rewind button shows the rewinds left, greyed and taking no
    // clicks at none.
    void showRewinds(int left);
    eng::ImageView* getRewindButton() const { return rewindButton.get(); }
    const std::string& getRewindsText() const;

    // The pause button: pauses the game and shows the pause popup, which
    // then covers it (the keys and the controller close the popup through
    // the game scene).
    void onClick(eng::Ref* sender);

protected:
    MenuBar() = default;

private:
    Player* player = nullptr;  // the game scene's
    eng::RefPtr<eng::TextLabel> labelTime;
    eng::RefPtr<eng::TextLabel> labelScore;
    eng::RefPtr<eng::TextLabel> labelEnemies;
    eng::RefPtr<eng::TextLabel> labelDiamonds;
    eng::RefPtr<eng::TextLabel> labelPlayerLives;
    eng::RefPtr<eng::ProgressBar> progressBarFuel;
    eng::RefPtr<eng::ImageView> rewindButton;
    eng::RefPtr<eng::TextLabel> labelRewinds;
    int time = 0;
};
