#pragma once

#include "engine/input/EventListener.h"
#include "engine/render/Label.h"
#include "engine/scene/Sprite.h"
#include "src/framework/CPopup.h"
#include "src/ui/WeaponShop.h"
#include "src/world/Land.h"
#include "src/world/MapData.h"

#include <array>
#include <vector>

// The pre-level shop: the level's mission, what its map holds, the weapons
// it gives for free, and extra weapons bought with coins. Its play button
// starts the level; the coins spent are kept only then. Shown with the
// level number from the level list, or with the level number negated from
// inside that level (Restart, Try again), where closing it brings back the
// popup that opened it.
class LayerBuyItem : public CPopup {
public:
    static constexpr float BLOCK_LEAD = 0.4f;
    static constexpr float MAP_STEP = 0.13f;
    static constexpr float WEAPON_STEP = 0.17f;
    static constexpr float BUY_STEP = 0.05f;
    // Under the weapon cards: what their two numbers are.
    static constexpr const char* LEGEND = "free + bought      small number: how many more you may buy";
    static constexpr float LEGEND_SIZE = 16.f;
    static constexpr eng::Vec2 LEGEND_AT{90.f, 118.f};
    static constexpr float DIAMOND_GOAL_X = 84.f;

    static eng::RefPtr<LayerBuyItem> create();
    bool init() override;

    // Reads the level from the sender and fills the panel for it.
    void onEnterTransition() override;
    void onExitTransition() override;
    void popupTransition() override;
    // A buy button or the play button.
    virtual void onClick(eng::Widget* sender);
    // Buttons and labels after any change.
    virtual void updateBuy();

    int getLevel() const { return level; }
    LAND getLand() const { return land; }
    const WeaponShop& getShop() const { return shop; }
    const MapData& getLevelData() const { return levelData; }
    eng::Button* getBuyButton(Weapon weapon) const;
    eng::Button* getPlayButton() const { return playButton.get(); }
    eng::Label* getFreeLabel(Weapon weapon) const;
    eng::Label* getStockLabel(Weapon weapon) const;
    eng::Label* getCoinLabel() const { return coinLabel.get(); }
    eng::Label* getTitleLabel() const { return titleLabel.get(); }
    // Diamond, Tanker, Roller, Shipper, Hammer, Tracker.
    const std::array<eng::RefPtr<eng::Label>, 6>& getMapLabels() const { return mapLabels; }
    // Diamonds, enemies, time limit.
    const std::array<eng::RefPtr<eng::Label>, 3>& getMissionLabels() const { return missionLabels; }

protected:
    LayerBuyItem() = default;
    bool buildContents(eng::ImageView* panel);
    bool buildMapBlock(eng::Node* parent);
    bool buildFreeBlock(eng::Node* parent);
    bool buildMissionBlock(eng::Node* parent);
    bool buildLegend(eng::Node* parent);
    bool buildBuyBlock();
    void showLevel();
    void play();

    // Level number, negative when opened from inside the level; 0 at creation.
    int level = 0;
    LAND land = 0;
    WeaponShop shop;
    MapData levelData;

    eng::RefPtr<eng::Label> titleLabel;
    eng::RefPtr<eng::Label> coinLabel;
    std::vector<eng::RefPtr<eng::Sprite>> mapBoxes;
    std::array<eng::RefPtr<eng::Label>, 6> mapLabels;
    std::vector<eng::RefPtr<eng::Sprite>> weaponBoxes;
    // By the order of WeaponShop::WEAPONS.
    std::array<eng::RefPtr<eng::Label>, 4> freeLabels;
    std::array<eng::RefPtr<eng::Label>, 4> stockLabels;
    std::array<eng::RefPtr<eng::Button>, 4> buyButtons;
    std::array<eng::RefPtr<eng::Label>, 3> missionLabels;
    eng::RefPtr<eng::Button> playButton;
};
