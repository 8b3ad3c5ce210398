/*
 * Puts four weapon buttons on screen and links them both ways with the game. Outward, a key or
 * script goes through press to the button's click, a finger clicks it directly, and the listener
 * set in makeButton passes the weapon to use, which ends in the scene's useWeapon. Inward,
 * updateSkill copies the player's stock onto the buttons. The player is fetched once in init, so
 * the scene and its player must exist before create is called.
 */
#include "src/combat/SkillLayer.h"

#include "engine/scene/Director.h"
#include "src/combat/SkillItem.h"
#include "src/objects/Player.h"
#include "src/world/MainGameScene.h"

namespace {

// Looked up at each call, and dereferenced by the callers without a check, so a scene must be
// current whenever the layer is built or a weapon is used.
MainGameScene* scene()
{
    return MainGameScene::_instance;
}

} // namespace

eng::RefPtr<SkillLayer> SkillLayer::create()
{
    eng::RefPtr<SkillLayer> layer(new SkillLayer());
    return layer->init() ? layer : nullptr;
}

bool SkillLayer::init()
{
    if (!LayerDisplay::init()) return false;
    player = scene()->getPlayer();
    // makeButton's temporary RefPtr lives until the end of the statement, so the button is still
    // held while the setter stores it in the member's own RefPtr.
    setBtnBombSpike(makeButton("GUI/PlayGame/btn_mine_normal.png", "GUI/PlayGame/btn_mine_disable.png", 100.f,
                               Weapon::MINE)
                        .get());
    setBtnBombTime(makeButton("GUI/PlayGame/btn_timebomb_normal.png", "GUI/PlayGame/btn_timebomb_disable.png", 220.f,
                              Weapon::TIME_BOMB)
                       .get());
    setBtnBombFire(makeButton("GUI/PlayGame/btn_rocket_normal.png", "GUI/PlayGame/btn_rocket_disable.png", 340.f,
                              Weapon::ROCKET)
                       .get());
    setBtnBombDrop(makeButton("GUI/PlayGame/btn_bomb_normal.png", "GUI/PlayGame/btn_bomb_disable.png", 460.f,
                              Weapon::BOMB)
                       .get());
    // Has to come before updateSkill, which dereferences all four buttons.
    if (!btnBombSpike || !btnBombTime || !btnBombFire || !btnBombDrop) return false;
    updateSkill();
    // The order here does not place the buttons; their height comes from the y given to
    // makeButton.
    for (SkillItem* button : {btnBombSpike.get(), btnBombTime.get(), btnBombDrop.get(), btnBombFire.get()})
        widgetWindow->addChild(button);
    addChild(widgetWindow.get());
    return true;
}

eng::RefPtr<SkillItem> SkillLayer::makeButton(const std::string& normal, const std::string& disabled, float y,
                                              Weapon weapon)
{
    eng::RefPtr<SkillItem> button = SkillItem::create(normal, normal, disabled);
    if (!button) return nullptr;
    button->setClickListener([this, weapon](eng::Widget*) { use(weapon); });
    const float width = eng::Director::getInstance()->getVisibleSize().width;
    // Half the button's width in from the right: with 960 visible and a button 80 wide, x is 920.
    button->setPosition(width - button->getContentSize().width / 2, y);
    return button;
}

void SkillLayer::setBtnBombDrop(SkillItem* button)
{
    btnBombDrop = button;
}

void SkillLayer::setBtnBombFire(SkillItem* button)
{
    btnBombFire = button;
}

void SkillLayer::setBtnBombSpike(SkillItem* button)
{
    btnBombSpike = button;
}

void SkillLayer::setBtnBombTime(SkillItem* button)
{
    btnBombTime = button;
}

// init makes no button for this slot, and getButton and updateSkill leave it out.
void SkillLayer::setBtnSnowFlake(SkillItem* button)
{
    btnSnowFlake = button;
}

SkillItem* SkillLayer::getButton(Weapon weapon) const
{
    switch (weapon) {
    case Weapon::BOMB: return btnBombDrop.get();
    case Weapon::TIME_BOMB: return btnBombTime.get();
    case Weapon::MINE: return btnBombSpike.get();
    case Weapon::ROCKET: return btnBombFire.get();
    }
    return nullptr;
}

// Needs a successful init, as the button is used without a null check.
void SkillLayer::press(Weapon weapon)
{
    SkillItem* button = getButton(weapon);
    if (button->isEnabled()) button->click();
}

void SkillLayer::use(Weapon weapon)
{
    switch (weapon) {
    case Weapon::BOMB: SkillBomDrop(); break;
    case Weapon::TIME_BOMB: SkillBomTime(); break;
    case Weapon::MINE: SkillBomSpikes(); break;
    case Weapon::ROCKET: SkillFire(); break;
    }
}

// Nothing here watches the stock, so a change shows only when this runs again. A stock of 3
// enables the button and shows 3; 0 disables it and is still passed to the badge.
void SkillLayer::updateSkill()
{
    const std::pair<SkillItem*, int> stocks[] = {
        {btnBombSpike.get(), player->getMineCount()},
        {btnBombTime.get(), player->getTimeBombCount()},
        {btnBombFire.get(), player->getRocketCount()},
        {btnBombDrop.get(), player->getBombCount()},
    };
    for (const auto& [button, stock] : stocks) {
        button->setEnabled(stock > 0);
        button->showAmount(stock);
    }
}

void SkillLayer::SkillBomDrop()
{
    scene()->useWeapon(Weapon::BOMB);
}

void SkillLayer::SkillBomTime()
{
    scene()->useWeapon(Weapon::TIME_BOMB);
}

void SkillLayer::SkillBomSpikes()
{
    scene()->useWeapon(Weapon::MINE);
}

void SkillLayer::SkillFire()
{
    scene()->useWeapon(Weapon::ROCKET);
}
