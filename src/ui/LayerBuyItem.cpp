/*
 * Builds the shop popup once in init, then refills it on each entry. The entry reads the signed
 * level number, starts a fresh WeaponShop from the current coin balance and lets showLevel and
 * updateBuy write the labels. A buy click changes only the shop object, so purchases stay
 * provisional until play takes the coins and hands the weapons to a new game scene. The sign of
 * the level steers both ways out: below zero, play replaces the running scene and closing returns
 * to a popup of that level; otherwise play pushes the game and closing just closes.
 */
#include "src/ui/LayerBuyItem.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/framework/Animator.h"
#include "src/framework/TransitionManager.h"
#include "src/ui/LayerSelectLevel.h"
#include "src/ui/MapInformation.h"
#include "src/ui/PopupLook.h"
#include "src/world/MainGameScene.h"
#include "src/world/TileMap.h"

#include <cstdlib>
#include <string>

namespace {

const eng::Color4B WHITE{255, 255, 255, 255};
constexpr float BUY_Y = 30.f;
// Left edges of the buy buttons, 180 apart, measured from the panel's corner. Positions, pictures
// and disabled pictures are all read with an index into WeaponShop::WEAPONS, so a new order there
// needs these arrays reordered too.
constexpr float BUY_X[] = {30.f, 210.f, 390.f, 570.f};
constexpr const char* BUY_PICTURES[] = {"GUI/StartGame/ShopItem/btn1.png", "GUI/StartGame/ShopItem/btn2.png",
                                        "GUI/StartGame/ShopItem/btn3.png", "GUI/StartGame/ShopItem/btn4.png"};
constexpr const char* BUY_DISABLED[] = {
    "GUI/StartGame/ShopItem/btn1_disable.png", "GUI/StartGame/ShopItem/btn2_disable.png",
    "GUI/StartGame/ShopItem/btn3_disable.png", "GUI/StartGame/ShopItem/btn4_disable.png"};
constexpr float BUY_TEXT_SIZE = 24.f;

// Turns a weapon into its slot in the label and button arrays by searching the shop's list. A
// weapon that is not listed gives 0, the same answer as the first one, so the result cannot reveal
// a miss.
size_t indexOf(Weapon weapon)
{
    for (size_t i = 0; i < WeaponShop::WEAPONS.size(); ++i)
        if (WeaponShop::WEAPONS[i] == weapon) return i;
    return 0;
}

// The label starts empty and gets its text later from showLevel, updateBuy or the caller. Null
// means the label could not be made; callers pass that on as a failed build.
eng::RefPtr<eng::Label> addLabel(eng::Node* parent, const char* font, float size, const eng::Color4B& color,
                                 const eng::Vec2& at)
{
    eng::RefPtr<eng::Label> label = eng::Label::createWithTTF("", font, size);
    if (!label) return nullptr;
    label->setTextColor(color);
    label->setPosition(at);
    parent->addChild(label.get());
    return label;
}

// A box at its bottom-left corner `at`, with an icon on its left.
eng::RefPtr<eng::Sprite> addBox(eng::Node* parent, const std::string& box, const std::string& icon, const eng::Vec2& at)
{
    eng::RefPtr<eng::Sprite> made = eng::Sprite::create(box);
    if (!made) return nullptr;
    const eng::Size size = made->getContentSize();
    // Moves the centre half a size away from the corner asked for: a box of 100 by 60 at {84, 270}
    // gets its centre at {134, 300}.
    made->setPosition(at + eng::Vec2(size.width / 2, size.height / 2));
    parent->addChild(made.get());
    // Half the box's height serves as both x and y, so the icon keeps the same distance from the
    // left, top and bottom edges whatever the width of the box.
    if (!PopupLook::addSprite(made.get(), icon, {size.height / 2, size.height / 2})) return nullptr;
    return made;
}

void showNumber(eng::Label* label, int value)
{
    label->setString(std::to_string(value));
}

} // namespace

eng::RefPtr<LayerBuyItem> LayerBuyItem::create()
{
    // The popup is handed out only when init succeeds; a single picture or label that fails
    // anywhere in the build makes the result null.
    eng::RefPtr<LayerBuyItem> popup(new LayerBuyItem());
    return popup->init() ? popup : nullptr;
}

bool LayerBuyItem::init()
{
    if (!CPopup::init()) return false;
    setLayerId(LAYER_BUY_ITEM);
    setLayerIndex(POPUP_LAYER);
    // Gives the shop a valid state before the first entry. onEnterTransition builds it again, so
    // the balance read here is never the one a player spends.
    shop = WeaponShop(GameSingleton::getInstance()->coins);
    eng::ImageView* panel = PopupLook::addPanel(*this, "GUI/StartGame/ShopItem/bg.png");
    if (!panel || !buildContents(panel)) return false;
    widgetWindow->setFocusNavigation(true);
    // The back key closes the popup by the same route as any other exit, so the level's own popup
    // comes back here too.
    widgetWindow->setBackListener([this] { onExitTransition(); });
    return true;
}

// Builds the parts on the panel first and the buttons in the widget window last. It stops at the
// first part that fails, and init then fails with it.
bool LayerBuyItem::buildContents(eng::ImageView* panel)
{
    const eng::Size size = panel->getContentSize();
    eng::RefPtr<eng::Sprite> titleBar =
        PopupLook::addSprite(panel, "GUI/StartGame/ShopItem/bar_title.png", {size.width / 2, size.height - 8.f});
    eng::RefPtr<eng::Sprite> coinBox = eng::Sprite::create("GUI/StartGame/ShopItem/bg_coin.png");
    eng::RefPtr<eng::Sprite> fade = eng::Sprite::create("GUI/StartGame/ShopItem/bg_fade.png");
    if (!titleBar || !coinBox || !fade) return false;
    const eng::Size bar = titleBar->getContentSize();
    // The number follows the bar's own "LEVEL".
    titleLabel = addLabel(titleBar.get(), PopupLook::FONT, 40.f, WHITE, {bar.width / 2 + 80.f, bar.height / 2 + 6.f});
    if (titleLabel) titleLabel->enableOutline(PopupLook::TEXT_COLOR, 4);

    // With the anchor in the bottom-left corner, the position below is the corner of the box and
    // not its centre.
    coinBox->setAnchorPoint(eng::Vec2());
    coinBox->setPosition(60.f, 380.f);
    panel->addChild(coinBox.get());
    const eng::Size coin = coinBox->getContentSize();
    coinLabel = addLabel(coinBox.get(), PopupLook::FONT, 26.f, WHITE, {coin.width / 2 + 18.f, coin.height / 2});

    fade->setAnchorPoint(eng::Vec2());
    fade->setPosition(64.f, 130.f);
    panel->addChild(fade.get());
    if (!titleLabel || !coinLabel || !buildMapBlock(panel) || !buildFreeBlock(panel) || !buildMissionBlock(panel) ||
        !buildLegend(panel))
        return false;

    // Must come before buildBuyBlock, which works out the button positions from where the widget
    // window stands.
    PopupLook::placeWidgetWindow(*this);
    return buildBuyBlock();
}

bool LayerBuyItem::buildMapBlock(eng::Node* parent)
{
    const char* const icons[] = {"GUI/StartGame/ShopItem/icon_diamond.png", "GUI/StartGame/ShopItem/icon_tanker.png",
                                 "GUI/StartGame/ShopItem/icon_roller.png",  "GUI/StartGame/ShopItem/icon_shipper.png",
                                 "GUI/StartGame/ShopItem/icon_hammer.png",  "GUI/StartGame/ShopItem/icon_tracker.png"};
    // The boxes run left to right from x = 84 in steps of 103, so the sixth stands at 84 + 5 * 103
    // = 599. The icon order must match the order of the counts in showLevel, as only the index
    // ties a number to its picture.
    for (size_t i = 0; i < mapLabels.size(); ++i) {
        eng::RefPtr<eng::Sprite> box =
            addBox(parent, "GUI/StartGame/ShopItem/bg_map_item.png", icons[i], {84.f + 103.f * float(i), 270.f});
        if (!box) return false;
        const eng::Size size = box->getContentSize();
        mapLabels[i] =
            addLabel(box.get(), PopupLook::FONT, 24.f, PopupLook::TEXT_COLOR, {size.width - 22.f, size.height / 2});
        if (!mapLabels[i]) return false;
        // Kept in screen order for the entry animation, which takes the boxes in two groups of
        // three.
        mapBoxes.push_back(box);
    }
    return true;
}

// Two orders meet here. The cards are placed and kept in weaponBoxes in screen order, while their
// labels go into slots by shop order, so that updateBuy can use one index for labels and buttons.
bool LayerBuyItem::buildFreeBlock(eng::Node* parent)
{
    // Left to right: rocket, mine, bomb, time bomb.
    const Weapon order[] = {Weapon::ROCKET, Weapon::MINE, Weapon::BOMB, Weapon::TIME_BOMB};
    const char* const icons[] = {"GUI/StartGame/ShopItem/icon_rocket.png", "GUI/StartGame/ShopItem/icon_mine.png",
                                 "GUI/StartGame/ShopItem/icon_bomb.png", "GUI/StartGame/ShopItem/icon_bomb_time.png"};
    for (size_t i = 0; i < 4; ++i) {
        eng::RefPtr<eng::Sprite> box =
            addBox(parent, "GUI/StartGame/ShopItem/bg_weapon_item.png",
                   "GUI/StartGame/ShopItem/bg_circle_weapon_item.png", {84.f + 155.f * float(i), 150.f});
        if (!box) return false;
        const eng::Size size = box->getContentSize();
        // addBox has put only the circle into the box so far, so the first child is the circle.
        // The weapon's icon goes on it, centred.
        eng::Node* circle = box->getChildren().front().get();
        const eng::Size c = circle->getContentSize();
        if (!PopupLook::addSprite(circle, icons[i], {c.width / 2, c.height / 2})) return false;
        // Screen position i and slot w may differ; writing the labels at i could show one weapon's
        // numbers on another weapon's card.
        const size_t w = indexOf(order[i]);
        freeLabels[w] = addLabel(box.get(), PopupLook::FONT, 24.f, PopupLook::TEXT_COLOR,
                                 {size.width - 38.f, size.height / 2 + 10.f});
        stockLabels[w] = addLabel(box.get(), "fonts/Bubblegum.ttf", 18.f, WHITE, {size.width - 27.f, 13.f});
        if (!freeLabels[w] || !stockLabels[w]) return false;
        weaponBoxes.push_back(box);
    }
    return true;
}

bool LayerBuyItem::buildMissionBlock(eng::Node* parent)
{
    eng::RefPtr<eng::Sprite> info = eng::Sprite::create("GUI/StartGame/ShopItem/bg_info.png");
    if (!info) return false;
    info->setAnchorPoint(eng::Vec2());
    info->setPosition(420.f, 380.f);
    parent->addChild(info.get());
    const float y = info->getContentSize().height / 2;
    const char* const icons[] = {"GUI/PlayGame/PopupLevelComplete/icon_diamond.png",
                                 "GUI/PlayGame/PopupLevelComplete/icon_enemies.png",
                                 "GUI/PlayGame/PopupLevelComplete/icon_clock.png"};
    // Each icon sits 60 left of its value here and its number begins 30 left of it. For 220 the
    // icon is centred at 160 and the text starts at 190.
    const float iconX[] = {110.f, 220.f, 310.f};
    for (size_t i = 0; i < 3; ++i) {
        if (!PopupLook::addSprite(info.get(), icons[i], {iconX[i] - 60.f, y})) return false;
        missionLabels[i] = addLabel(info.get(), PopupLook::FONT, 20.f, PopupLook::TEXT_COLOR, {iconX[i] - 30.f, y});
        if (!missionLabels[i]) return false;
        // Anchored at the middle of its left edge, a longer number grows to the right and away
        // from its icon.
        missionLabels[i]->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    }
    // The diamonds' section ends close after its icon: its number, of one
    // digit or two, is centred in the room there is.
    missionLabels[0]->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    missionLabels[0]->setPositionX(DIAMOND_GOAL_X);
    return true;
}

bool LayerBuyItem::buildLegend(eng::Node* parent)
{
    // What the two numbers of a weapon card are.
    eng::RefPtr<eng::Label> legend =
        addLabel(parent, PopupLook::FONT, LEGEND_SIZE, PopupLook::TEXT_COLOR, LEGEND_AT);
    if (!legend) return false;
    legend->setString(LEGEND);
    legend->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    return true;
}

// Places the buttons by panel coordinates although they are children of the widget window. The
// window's own position is subtracted first, so the window must already be in place.
bool LayerBuyItem::buildBuyBlock()
{
    // The panel's corner in the widget window.
    const eng::Vec2 panel = eng::Vec2() - widgetWindow->getPosition();
    for (size_t i = 0; i < buyButtons.size(); ++i) {
        eng::RefPtr<eng::Button> button = eng::Button::create(BUY_PICTURES[i], "", BUY_DISABLED[i]);
        if (!button || !button->setTitle(std::to_string(WeaponShop::price(WeaponShop::WEAPONS[i])), PopupLook::FONT,
                                         BUY_TEXT_SIZE))
            return false;
        button->setTitleColor(eng::Color3B{255, 255, 255});
        const eng::Size size = button->getContentSize();
        // With the window at {100, 50}, `panel` is {-100, -50}. The first button's corner is then
        // {-70, -20} in the window, which is {30, 30} on the panel again.
        button->setPosition(panel + eng::Vec2(BUY_X[i] + size.width / 2, BUY_Y + size.height / 2));
        // Captures a plain pointer: the popup owns the button and the button owns this listener,
        // so a counted pointer here would form a cycle that keeps the popup alive.
        button->setClickListener([this](eng::Widget* sender) { onClick(sender); });
        widgetWindow->addChild(button.get());
        buyButtons[i] = button;
    }
    playButton = eng::Button::create("GUI/StartGame/ShopItem/btn_play.png");
    if (!playButton) return false;
    playButton->setPosition(panel + eng::Vec2(800.f, 115.f));
    playButton->setClickListener([this](eng::Widget* sender) { onClick(sender); });
    widgetWindow->addChild(playButton.get());
    return true;
}

eng::Button* LayerBuyItem::getBuyButton(Weapon weapon) const
{
    return buyButtons[indexOf(weapon)].get();
}

eng::Label* LayerBuyItem::getFreeLabel(Weapon weapon) const
{
    return freeLabels[indexOf(weapon)].get();
}

eng::Label* LayerBuyItem::getStockLabel(Weapon weapon) const
{
    return stockLabels[indexOf(weapon)].get();
}

// showLevel has to run before updateBuy, because the free weapon counts come from the levelData it
// loads. The new shop drops whatever was picked on an earlier visit but never played.
void LayerBuyItem::onEnterTransition()
{
    // The cast gives null for a missing sender as well as for one that is not an Integer; both
    // lead to level 0.
    const auto* number = dynamic_cast<const eng::Integer*>(getSender());
    level = number ? number->getValue() : 0;
    // Cleared once read, so a later entry without a sender does not reopen this level.
    setSender(nullptr);
    shop = WeaponShop(GameSingleton::getInstance()->coins);
    showLevel();
    updateBuy();
    CPopup::onEnterTransition();
    widgetWindow->setFocusedWidget(playButton.get());

    // Collects the boxes from `from` up to but not including `to`, and stops early if the list is
    // shorter.
    auto nodes = [](const std::vector<eng::RefPtr<eng::Sprite>>& boxes, size_t from, size_t to) {
        Animator::Nodes list;
        for (size_t i = from; i < to && i < boxes.size(); ++i) list.push_back(boxes[i].get());
        return list;
    };
    // Boxes 0 to 2 and 3 to 5 go as separate groups with the same step and lead, so both halves of
    // the row animate side by side. The weapon cards below are split in pairs the same way.
    Animator::multiPumpIn(MAP_STEP, nodes(mapBoxes, 0, 3), BLOCK_LEAD);
    Animator::multiPumpIn(MAP_STEP, nodes(mapBoxes, 3, 6), BLOCK_LEAD);
    Animator::multiPumpIn(WEAPON_STEP, nodes(weaponBoxes, 0, 2), BLOCK_LEAD);
    Animator::multiPumpIn(WEAPON_STEP, nodes(weaponBoxes, 2, 4), BLOCK_LEAD);
    Animator::Nodes buttons;
    for (const eng::RefPtr<eng::Button>& button : buyButtons) buttons.push_back(button.get());
    Animator::multiMark(BUY_STEP, buttons, BLOCK_LEAD);
}

void LayerBuyItem::showLevel()
{
    const int number = std::abs(level);
    // A negative level belongs to the game that is running, so its land comes from that scene,
    // which must exist. Otherwise the land is the one chosen in the menus. Level -7 thus shows 7
    // in the title and loads level 7 of the running game's land.
    land = level < 0 ? MainGameScene::_instance->getLand() : LAND(GameSingleton::getInstance()->currentLand);
    levelData = DataManager::getInstance()->getMapDataAtLevel(land, number);
    showNumber(titleLabel.get(), number);

    std::string error;
    const std::optional<MapInformation> counts = MapInformation::count(TileMap::mapPath(land, number), error);
    // A map that cannot be counted is logged and shown with default counts; the popup still opens.
    if (!counts) eng::logError(error);
    const MapInformation info = counts.value_or(MapInformation{});
    const int shown[] = {info.diamond, info.tanker, info.roller, info.shipper, info.hammer, info.tracker};
    for (size_t i = 0; i < mapLabels.size(); ++i) showNumber(mapLabels[i].get(), shown[i]);

    showNumber(missionLabels[0].get(), levelData.diamond);
    showNumber(missionLabels[1].get(), levelData.enemy);
    missionLabels[2]->setString(WeaponShop::missionTime(levelData.time));
}

// Redraws everything that depends on the shop, with no state of its own, so it can be called after
// an entry, a purchase or a reset. One index serves buttons and labels because all are stored by
// shop order.
void LayerBuyItem::updateBuy()
{
    for (size_t i = 0; i < WeaponShop::WEAPONS.size(); ++i) {
        const Weapon weapon = WeaponShop::WEAPONS[i];
        buyButtons[i]->setEnabled(shop.canBuy(weapon));
        showNumber(stockLabels[i].get(), WeaponShop::count(shop.getStock(), weapon));
        const int bought = WeaponShop::count(shop.getBought(), weapon);
        // The text is longer once it names bought weapons too, so it is drawn smaller. Full size
        // is set again at zero because the same label serves later visits.
        freeLabels[i]->setScale(bought == 0 ? 1.f : 0.8f);
        freeLabels[i]->setString(WeaponShop::freeText(WeaponShop::count(levelData, weapon), bought));
    }
    showNumber(coinLabel.get(), shop.getCoins());
}

void LayerBuyItem::onClick(eng::Widget* sender)
{
    if (sender == playButton.get()) {
        play();
        return;
    }
    for (size_t i = 0; i < buyButtons.size(); ++i) {
        // A purchase the shop refuses changes nothing and makes no sound.
        if (sender != buyButtons[i].get() || !shop.buy(WeaponShop::WEAPONS[i])) continue;
        updateBuy();
        eng::AudioEngine::getInstance()->playEffect("Sound/Effect/btn_1.mp3");
    }
}

// Checks the balance, packs the start of the game into a function, then runs it at the moment that
// suits where the popup was opened.
void LayerBuyItem::play()
{
    // The balance is read now, not when the shop opened: it may have changed since.
    const int spent = shop.getSpent();
    // With 300 spent and only 200 coins left, the level does not start: the picks are dropped, the
    // shop begins again with 200 and the popup stays open.
    if (GameSingleton::getInstance()->coins < spent) {
        shop = WeaponShop(GameSingleton::getInstance()->coins);
        updateBuy();
        return;
    }
    eng::AudioEngine::getInstance()->playEffect("Sound/Effect/btn_play.mp3");
    const int number = std::abs(level);
    const LAND playLand = land;
    const MapData bought = shop.getBought();
    // Holds copies of all it needs, so it can still run after this popup has closed or been filled
    // for another level.
    auto start = [playLand, number, bought, spent](bool replacing) {
        // The scene is made before the coins are taken, so a level that fails to load costs
        // nothing.
        eng::RefPtr<MainGameScene> game = MainGameScene::create(playLand, number, bought);
        if (!game) return;  // the scene has named what is missing
        int& coins = GameSingleton::getInstance()->coins;
        coins -= spent;
        // `coins` refers to the shared balance, already reduced above; this stores the new value
        // under the key the menu reads it from.
        NativeUtils::updateData("coins", coins);
        eng::Director* director = eng::Director::getInstance();
        if (replacing)
            director->replaceScene(game.get());
        else
            director->pushScene(game.get());
    };
    if (level < 0) {
        // The level starts again in a new scene; this one goes with the old.
        setOnExitCallback(nullptr);
        start(true);
        return;
    }
    // Removal comes before the callback below is set, because onExitTransition clears the exit
    // callback for levels from 0 up and would wipe one set earlier.
    TransitionManager::getInstance()->removeFromSceneByCustomTransition(LAYER_BUY_ITEM, nullptr);
    // Over the level list, the level starts once the list has gone.
    LayerSelectLevel* list = LayerSelectLevel::_instance;
    if (list && list->isShown()) {
        list->leaveForLevel([start] { start(false); });
        return;
    }
    setOnExitCallback([this, start] {
        setOnExitCallback(nullptr);
        start(false);
    });
}

void LayerBuyItem::onExitTransition()
{
    // A second close while the popup is already going is ignored.
    if (!isShown()) return;
    CPopup::onExitTransition();
    if (level >= 0) {
        setOnExitCallback(nullptr);
        return;
    }
    // Decides when the popup has gone, not when closing begins, whether the level is over or
    // merely paused.
    setOnExitCallback([] {
        const LAYER_ID back = MainGameScene::_instance->isGameOver() ? LAYER_LEVEL_FAILED : LAYER_PAUSE;
        TransitionManager::getInstance()->addToSceneByCustomTransition(back, eng::Node::create().get());
    });
}

void LayerBuyItem::popupTransition()
{
    // The dispatcher belongs to the director, so this switches input on for the whole game and not
    // just for this popup.
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(true);
}
