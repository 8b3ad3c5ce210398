#pragma once

#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ScrollView.h"
#include "src/framework/LayerDisplay.h"

#include <functional>
#include <string>
#include <vector>

// The level list of a land: its map as a tall scrolling picture with a
// button on the drawn path for every level, the stars earned in each, and
// locks on the levels not open yet. A level is open when it has stars or is
// the first level without; the others are locked. Shown with a land number
// (from the land selection), with -L after level L was won (the list
// celebrates L when it was the open level without stars) or with nothing
// (back from a level or the shop).
class LayerSelectLevel : public LayerDisplay {
public:
    static constexpr float BUILD_DELAY = 0.5f;
    static constexpr float LEAVE_TIME = 0.5f;
    static constexpr const char* BACK_NAME = "btn_back";

    static LayerSelectLevel* _instance;

    static eng::RefPtr<LayerSelectLevel> create();
    bool init() override;

    // The land's map picture, loaded by the land selection.
    static std::string mapPictureOf(int land);

    int getLand() const { return land; }
    void setLand(int value) { land = value; }
    int getCurrentLevelMark() const { return currentLevelMark; }

    void onEnterTransition() override;
    // The back button hops away; the list leaves LEAVE_TIME later.
    void onExitTransition() override;
    bool isShown() const override { return getParent() && !leaving; }

    // A level button: that level's shop.
    virtual void chooseLevelClick(eng::Widget* button);
    // The back button.
    virtual void onClick(eng::Widget* sender);
    // Leaves, and once gone the start scene is set to bring the list back
    // and `startLevel` runs.
    void leaveForLevel(std::function<void()> startLevel);

    eng::ScrollView* getScrollView() const { return scrollView.get(); }
    // Level k's button (1-based); null before the list is built.
    eng::Button* getLevelButton(int level) const;
    int getLevelCount() const { return int(levelButtons.size()); }
    eng::Button* getBackButton() const { return backButton.get(); }

protected:
    LayerSelectLevel();
    // The back button and the scrolling view follow the visible area.
    void layout(float rise) override;
    ~LayerSelectLevel() override;
    void buildList(const std::vector<eng::Vec2>& points, int sender);
    // Brings level `level`'s button to mid-height in `duration` seconds.
    void scrollToLevel(const std::vector<eng::Vec2>& points, int level, float duration);

    int land = 0;
    int currentLevelMark = 22;
    eng::RefPtr<eng::ScrollView> scrollView;
    eng::RefPtr<eng::ImageView> mapPicture;
    eng::RefPtr<eng::Button> backButton;
    std::vector<eng::RefPtr<eng::Button>> levelButtons;
    eng::Vec2 backHome;
    bool leaving = false;
};
