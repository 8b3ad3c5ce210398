#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "src/framework/LayerDisplay.h"
#include "src/objects/LighterSprite.h"

#include <array>

// The five lands as floating islands: a first tap marks a land (the pointer
// falls on it, it pulses and bobs), a second tap on it opens its level
// list. Each land answers to touches inside its own four-cornered area. On
// the desktop the arrows move the focus from land to land and Enter taps
// the focused one.
class LayerSelectLand : public LayerDisplay {
public:
    static constexpr int LAND_COUNT = 5;
    static constexpr int BACK_TAG = 6;
    // The tag of a selected land's bob.
    static constexpr int SELECTED_TAG = 0;
    static constexpr float FLY_TIME = 0.5f;
    static constexpr float FLY_STEP = 0.15f;
    static const eng::Vec2 map1Pos, map2Pos, map3Pos, map4Pos, map5Pos;
    // Touches must end in here (besides a land's area) to count.
    static const eng::Rect TAP_AREA;

    static eng::RefPtr<LayerSelectLand> create();
    bool init() override;

    // The land (1 to 5) whose area holds `point`, 0 for none.
    static int landAt(const eng::Vec2& point);
    static eng::Vec2 homeOf(int land);

    void onEnterTransition() override;
    // The lands fly out; the layer leaves when the last has gone.
    void onExitTransition() override;
    bool isShown() const override { return getParent() && !leaving; }

    // What a touch ending on land N (or Enter on it) does: selects it, or
    // opens it when it is selected already.
    void tapLand(int land);
    // The back button.
    virtual void onClick(eng::Widget* sender);
    // The pointer and its shadow shrink away; a mark still settling is
    // dropped.
    void hidePointer();
    void goNext();

    // 0 while none.
    int getSelectedLand() const;
    LighterSprite* getLandImage(int land) const { return landImages[size_t(land - 1)].get(); }
    eng::Sprite* getPointer() const { return pointer.get(); }
    eng::Button* getBackButton() const { return backButton.get(); }

protected:
    LayerSelectLand() = default;
    void layout(float rise) override { backHome.y += rise; }
    ~LayerSelectLand() override;
    void select(int land);
    void startSelection(int land);
    eng::Vec2 titleTop(float rise) const;

    std::array<eng::RefPtr<LighterSprite>, LAND_COUNT> landImages;
    eng::RefPtr<eng::Sprite> pointer;
    eng::RefPtr<eng::Sprite> pointerShadow;
    eng::RefPtr<eng::Sprite> titleBar;
    eng::RefPtr<eng::Button> backButton;
    eng::RefPtr<eng::EventListenerTouchOneByOne> touchListener;
    eng::Vec2 backHome;
    bool leaving = false;
    // A land is being opened; further taps wait for the next visit.
    bool opening = false;
};
