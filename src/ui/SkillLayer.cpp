/*
 * Turns a click on a weapon button into an object on the map and one less in the player's stock.
 * Touches and press meet in use, which tells the recorder and then runs the weapon's handler.
 * Three handlers describe their bomb to placeBomb; the rocket has a path of its own. The layer
 * keeps no counts: the player holds them, and updateSkill must run after a change for the buttons
 * to follow. The game scene and its player have to exist before create is called.
 */
#include "src/ui/SkillLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "src/combat/BomDrop.h"
#include "src/combat/BomFire.h"
#include "src/combat/BomSpikes.h"
#include "src/combat/BomTime.h"
#include "src/ui/SkillItem.h"
#include "src/objects/Player.h"
#include "src/replay/PlayRecorder.h"
#include "src/world/ConvertUtils.h"
#include "src/world/MainGameScene.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

namespace {

MainGameScene* scene()
{
    return MainGameScene::_instance;
}

eng::Vec2 cellCentre(const eng::Vec2& cell)
{
    const TileMap* map = scene()->getTileMap();
    return ConvertUtils::convertCDMatrixtoMap(cell, map->getTileSize(), map->getMapSize());
}

// Relies on the directions being consecutive values from DIR_UP to DIR_RIGHT. A facing outside
// that range gives no cell to aim at, so the handlers stop on it.
bool isDirection(int dir)
{
    return dir >= DIR_UP && dir <= DIR_RIGHT;
}

// Wraps a bomb class's create so that its result becomes the common base pointer and the function
// fits BombUse::make.
template <class Bomb>
eng::RefPtr<DroppingObject> makeBomb()
{
    return Bomb::create();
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
    // The temporary RefPtr lasts until the end of the statement, by which time the setter has
    // stored a reference of its own. A button that failed to load passes through as null and is
    // caught after the fourth one.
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
    if (!btnBombSpike || !btnBombTime || !btnBombFire || !btnBombDrop) return false;
    // Has to follow the null check, since it uses all four buttons.
    updateSkill();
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
    // Half a button in from the right edge: with a visible width of 960 and a button 100 wide, x
    // is 910.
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

// Goes through the button's click instead of calling use directly, so an empty stock stops it
// here. use doesn't look at the button; the handlers check the stock themselves.
void SkillLayer::press(Weapon weapon)
{
    SkillItem* button = getButton(weapon);
    if (button->isEnabled()) button->click();
}

void SkillLayer::use(Weapon weapon)
{
    // The recorder gets the click before the handler decides on it, so a click that is then
    // refused, during a pause for instance, is passed on too.
    if (PlayRecorder* recorder = scene()->getRecorder()) {
        SimCommand click;
        click.frame = scene()->getCommandFrame();
        click.kind = SimCommand::Kind::Skill;
        click.weapon = weapon;
        recorder->received(click);
    }
    switch (weapon) {
    case Weapon::BOMB: SkillBomDrop(); break;
    case Weapon::TIME_BOMB: SkillBomTime(); break;
    case Weapon::MINE: SkillBomSpikes(); break;
    case Weapon::ROCKET: SkillFire(); break;
    }
}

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
    placeBomb({&Player::getBombCount, &Player::setBombCount, false, &makeBomb<BomDrop>, "Sound/Effect/bomb_1.mp3"});
}

void SkillLayer::SkillBomTime()
{
    placeBomb({&Player::getTimeBombCount, &Player::setTimeBombCount, false, &makeBomb<BomTime>,
               "Sound/Effect/itemuse_dynomite_1.mp3"});
}

void SkillLayer::SkillBomSpikes()
{
    placeBomb({&Player::getMineCount, &Player::setMineCount, true, &makeBomb<BomSpikes>, "Sound/Effect/mine_1.mp3"});
}

void SkillLayer::placeBomb(const BombUse& use)
{
    const int stock = (player->*use.stock)();
    const int facing = player->getFacing();
    if (scene()->isPaused() || stock < 1 || !isDirection(facing)) return;
    // At rest the front and back positions are both the player's own
    // cell; during a move the cell being entered and the cell being left.
    const eng::Vec2 step = directionCellStep(facing);
    // With a step of (1, 0) and the player at rest in (5, 3), a bomb goes to (6, 3) and a mine to
    // (4, 3). While moving from (5, 3) to (6, 3), the bomb goes to (7, 3) and the mine still to
    // (4, 3).
    const eng::Vec2 cell = use.behind ? player->getBackMatrixPosition() - step : player->getFrontMatrixPosition() + step;
    TileMap* map = scene()->getTileMap();
    const int code = map->getIdTile(cell);
    if (code != TILE_EMPTY && code != TILE_DIRT && code != TILE_DIRT_GOLD) return;

    // The stock is written only once the bomb is on the map and in the scene, so each early return
    // costs the player nothing. Spending the last one takes the stock from 1 to 0, and updateSkill
    // then disables the button.
    eng::RefPtr<DroppingObject> bomb = use.make();
    if (!bomb) return;
    bomb->setPosition(cellCentre(cell));
    bomb->loadToMap();
    scene()->addObject(bomb.get(), 0);
    (player->*use.setStock)(stock - 1);
    updateSkill();
    eng::AudioEngine::getInstance()->playEffect(use.sound);
}

void SkillLayer::SkillFire()
{
    const int facing = player->getFacing();
    if (scene()->isPaused() || player->getRocketCount() < 1 || !isDirection(facing)) return;
    // The map isn't read here as it is in placeBomb: whether there is room ahead is left to the
    // player's isFirable.
    if (!player->isFirable()) return;
    eng::RefPtr<BomFire> rocket = BomFire::createWithDir(facing);
    if (!rocket) return;
    rocket->setOwner(player);
    // The same cell a bomb would take: one step beyond the front position, which during a move is
    // the cell being entered.
    rocket->setPosition(cellCentre(player->getFrontMatrixPosition() + directionCellStep(facing)));
    // The rocket holds its cell from the start: a player stepping into it
    // before it has flown on must not lose its own code to the rocket's leaving one.
    rocket->loadToMap();
    scene()->addObject(rocket.get(), 0);
    player->setRocketCount(player->getRocketCount() - 1);
    updateSkill();
}
