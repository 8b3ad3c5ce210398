#pragma once

#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/TextLabel.h"
#include "src/framework/LayerDisplay.h"

#include <string>

class Player;

// The strip along the top of the game screen: the level's clock, the
// score, the fuel gauge, the lives, the enemies and diamonds still needed
// and the pause button. It owns the time limit: while it runs, the clock
// counts the seconds left down once a second, ticks a warning in the last
// 15 seconds and kills the player when they are used up.
class MenuBar : public LayerDisplay {
public:
    // Once a second of running play.
    static constexpr float SECOND = 1.f;
    // The clock counts among the per-frame updates right after the game
    // scene's tick (priority 0): a second ends with the tick that ends it.
    static constexpr int CLOCK_PRIORITY = 1;
    // Seconds left from which every tick sounds a warning.
    static constexpr int WARNING_SECONDS = 15;

    // The bar of the game scene's player, its clock stopped at the full
    // allowance; null when a picture or a font can't be loaded.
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
    // Seconds left; below 0 once the time has run out.
    virtual int getTime() const { return time; }
    virtual void setTime(int seconds) { time = seconds; }

    // The counters as the labels show them.
    void showScore(int score);
    void showEnemies(int enemiesLeft);
    void showDiamonds(int diamondsLeft);
    void showLives(int lives);
    void showFuel(float fuel);
    // What the clock shows.
    const std::string& getTimeText() const;

    // The clock runs on from where it stopped.
    void resumeTime();
    // The clock stops; the part of the second that has passed is kept.
    void pauseTime();
    bool isTimeRunning() const { return timeRunning; }
    // Counts the frame's time while the clock runs.
    void update(float dt) override;
    // One second of the clock.
    void updateTime(float dt);
    // "mm:ss"; "00:00" below 0.
    static std::string convertTime(int seconds);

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
    int time = 0;
    bool timeRunning = false;
    // Of the current second.
    float secondPassed = 0.f;
};
