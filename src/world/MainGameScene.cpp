/*
 * Builds a playable level from a map file and runs it tick by tick until it is won or lost. The
 * static create functions load the popups, background, map, player, objects and interface in that
 * order, and give null if a part can't be loaded. Entering the scene starts the music and the
 * ready banner, after which beginPlay lets the clock and the commands run. Each update moves the
 * player and the object lists, scrolls the view and opens the door once the goal is reached.
 * Winning and losing end in delayed steps that pause the game, show a popup and close the
 * recording.
 */
#include "src/world/MainGameScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMapNode.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/framework/TransitionManager.h"
#include "src/framework/CShake.h"
#include "src/objects/AnimationManager.h"
#include "src/objects/BaseItem.h"
#include "src/objects/Player.h"
#include "src/replay/PlayRecorder.h"
#include "src/replay/Rewind.h"
#include "src/replay/StateHash.h"
#include "engine/base/Digest.h"
#include "engine/base/Random.h"
#include "engine/widgets/WidgetWindow.h"
#include "src/combat/SkillItem.h"
#include "src/combat/SkillLayer.h"
#include "src/combat/WeaponUse.h"
#include "src/ui/ControlJoystick.h"
#include "src/ui/ControlStick.h"
#include "src/ui/ControllerControl.h"
#include "src/ui/KeyboardControl.h"
#include "src/ui/GameWin.h"
#include "src/ui/LayerBuyItem.h"
#include "src/ui/MenuBar.h"
#include "src/ui/PopupLevelFailed.h"
#include "src/ui/PopupPause.h"
#include "src/world/ConvertUtils.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <utility>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// The scene built or entered last: the constructor and onEnter set it, and the destructor clears
// it only if it still points to the dying scene.
MainGameScene* MainGameScene::_instance = nullptr;

namespace {

// A function-local static is built at first use, so the sink can be set before there is a scene,
// and it is shared by all of them.
std::function<void(const Recording&)>& recordingSink()
{
    static std::function<void(const Recording&)> sink;
    return sink;
}

// Empty until setSeedSource is called. With no source freshSeed gives nothing, the generators are
// left unseeded and beginPlay starts no recording.
std::function<uint32_t()>& seedSource()
{
    static std::function<uint32_t()> source;
    return source;
}

constexpr float TILE = 59.f;
const eng::Color4B INTERFACE_PURPLE{53, 30, 95, 255};

// "Maps/Land<land>/bg_land.jpg".
std::string landBackgroundPath(LAND land)
{
    char path[48];
    std::snprintf(path, sizeof path, "Maps/Land%d/bg_land.jpg", land);
    return path;
}

eng::Size windowSize()
{
    return eng::Director::getInstance()->getVisibleSize();
}

// Visits every object of `list` once with `step`, which answers true when
// the object is gone. Destroyed and gone objects leave the list; objects
// appended meanwhile are visited too; sleeping ones are passed over.
template <class Step>
void walkList(ObjectList& list, Step step)
{
    size_t i = 0;
    while (i < list.size()) {
        if (list[i]->isAsleep()) {
            ++i;
            continue;
        }
        // This reference keeps the object alive while its own step runs, even if the step takes it
        // out of the list.
        eng::RefPtr<DataObject> object = list[i];
        const bool gone = object->isDestroyed() || step(*object);
        // The step may have taken objects out of the list: find this one again.
        if (i >= list.size() || list[i] != object) {
            // If the object stood at index 2 and its step removed the one at index 0, it now
            // stands at 1. Going on from the old index would pass over its neighbour.
            auto it = std::find(list.begin(), list.end(), object);
            // When the step took just this object out, i already points to the one that followed
            // it, so i must not advance.
            if (it == list.end()) continue;
            i = size_t(it - list.begin());
        }
        if (gone)
            list.erase(list.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

} // namespace

MainGameScene::MainGameScene()
{
    _instance = this;
}

MainGameScene::~MainGameScene()
{
    // The scheduler knows the clock by the address of a member, so its entry has to go before the
    // member does. resumeTarget takes back the hold that scheduleClock or onExit may have put on
    // it.
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    scheduler->unscheduleAllForTarget(&levelClock);
    scheduler->resumeTarget(&levelClock);
    for (ObjectList& list : objectLists) list.clear();
    vanishingObjects.clear();
    removedObjects.clear();
    player = nullptr;
    tileMap.reset();
    // The next level of the same land, built already, keeps the background loaded.
    const bool landGoesOn = _instance != this && _instance && _instance->land == land;
    if (land > 0 && !landGoesOn) eng::TextureCache::getInstance()->removeTextureForKey(landBackgroundPath(land));
    if (_instance == this) _instance = nullptr;
}

eng::RefPtr<MainGameScene> MainGameScene::create()
{
    eng::RefPtr<MainGameScene> created(new MainGameScene());
    return created->init() ? created : nullptr;
}

bool MainGameScene::hasLevel(LAND land, int level)
{
    // Without its map there is no such level, whatever the level data say.
    const std::string tmxPath = TileMap::mapPath(land, level);
    if (eng::FileUtils::getInstance()->isFileExist(tmxPath)) return true;
    eng::logError(tmxPath + ": no such level");
    return false;
}

eng::RefPtr<MainGameScene> MainGameScene::create(LAND land, int level, const MapData& data)
{
    if (!hasLevel(land, level)) return nullptr;
    const std::string tmxPath = TileMap::mapPath(land, level);
    // The goal comes from the level data, while `data` is the caller's and goes into the recording
    // as what was bought.
    const MapData goal = DataManager::getInstance()->getMapDataAtLevel(land, level);
    return createWithMapFile(land, level, tmxPath, goal, data);
}

eng::RefPtr<MainGameScene> MainGameScene::createWithMapFile(LAND land, int level, const std::string& tmxPath,
                                                            const MapData& goal, const MapData& data)
{
    // When a step of the building fails, the half-built scene is destroyed on return, so the
    // destructor has to cope with a scene that has no map or player yet.
    eng::RefPtr<MainGameScene> created(new MainGameScene());
    return created->initWithLevel(land, level, tmxPath, goal, data) ? created : nullptr;
}

bool MainGameScene::initWithLevel(LAND l, int level, const std::string& tmxPath, const MapData& goal,
                                  const MapData& data)
{
    if (!init()) return false;
    randomSeed = freshSeed();
    // Both generators are seeded before the level is built, so random numbers drawn while building
    // it repeat with the same seed.
    if (randomSeed) {
        eng::Random::seed(*randomSeed);
        eng::Rand48::shared().srand48(*randomSeed);
    }
    land = l;
    levelMap = level;
    mapFile = tmxPath;
    mapData = data;
    levelGoal = goal;
    AnimationManager::getInstance();
    if (!registerPopups()) return false;

    landBackground = eng::Sprite::create(landBackgroundPath(land));
    if (!landBackground) {
        eng::logError(landBackgroundPath(land) + ": the land's background picture can't be loaded");
        return false;
    }
    landBackground->setAnchorPoint(eng::Vec2(0.f, 0.f));
    addChild(landBackground.get(), -1);

    // createKey empties the object lists and createObject later puts what they hold into the game
    // layer. The player comes after the map because its start position is read from it.
    createKey();
    if (!createTileMap(tmxPath)) return false;
    createPlayer();
    createObject();

    // Needs the base layer's position, which createPlayer has just set through centreView.
    placeLandBackground();

    if (!createInterface()) return false;
    // Commands stay shut out until beginPlay turns the dispatcher on again, and with it the stick,
    // unless the level is only watched.
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    control->getAnalog()->setEnabled(false);
    setOnEnterCallback([this] { startOfPlay(); });
    scheduleUpdate();
    // Both generators are kept as the building left them. beginPlay puts them back, so numbers
    // drawn in between, while the banner runs, don't change the play.
    builtRandom = eng::Random::engine();
    builtRand48 = eng::Rand48::shared();
    return true;
}

bool MainGameScene::registerPopups()
{
    const eng::RefPtr<LayerDisplay> popups[] = {GameWin::create(), PopupPause::create(), PopupLevelFailed::create(),
                                                LayerBuyItem::create()};
    // One missing popup fails the whole level. Those inserted are found again by their layer id,
    // as togglePause does with LAYER_PAUSE.
    for (const eng::RefPtr<LayerDisplay>& popup : popups) {
        if (!popup) {
            eng::logError("the game screen's popup pictures or fonts can't be loaded");
            return false;
        }
        insertLayer(popup->getLayerId(), popup.get());
    }
    return true;
}

void MainGameScene::createKey()
{
    for (ObjectList& list : objectLists) list.clear();
}

bool MainGameScene::createTileMap(const std::string& tmxPath)
{
    // Drawing visits only the objects near the view.
    for (eng::Layer* layer : {getLayerContainer()->gameLayer(), getLayerContainer()->effectLayer()})
        layer->fileChildrenByCell(OBJECT_CELL, OBJECT_REACH);
    std::unique_ptr<TileMap> map = TileMap::create(land, tmxPath, getLayerContainer()->gameLayer());
    if (!map) return false;
    // The scene holds its map before addItem and addObject run, so what they create can already
    // find it there.
    setTileMap(std::move(map));
    getLayerContainer()->baseLayer()->addChild(tileMap->getMap());
    tileMap->addItem();
    tileMap->addObject();
    return true;
}

void MainGameScene::createPlayer()
{
    player = Player::create();
    // At z 1 the player is drawn above the objects that createObject adds at z 0.
    getLayerContainer()->gameLayer()->addChild(player.get(), 1);
    player->setPosition(tileMap->getPlayerStart());
    player->loadToMap();
    centreView(tileMap->getPlayerStart());
}

// Moves the three layers so that p comes to the middle of the window, but not past the map's
// edges. In a window 1000 wide over a map 2000 wide, p.x 900 gives 500 - 900 = -400, while 300
// gives 0 and 1800 gives -1000.
void MainGameScene::centreView(const eng::Vec2& p)
{
    const eng::Size window = windowSize();
    const eng::Size& mapPixels = tileMap->getMapPixelSize();
    eng::Vec2 view = eng::Vec2(window.width / 2, window.height / 2) - p;
    if (p.x < window.width / 2) view.x = 0.f;
    if (p.y < window.height / 2) view.y = 0.f;
    if (p.x > mapPixels.width - window.width / 2) view.x = window.width - mapPixels.width;
    if (p.y > mapPixels.height - window.height / 2) view.y = window.height - mapPixels.height;
    LayerContainer* layers = getLayerContainer();
    for (eng::Layer* layer : {layers->baseLayer(), layers->gameLayer(), layers->effectLayer()})
        layer->setPosition(view);
}

// Shifts the background by the part of a tile that the view is off: a base layer at x -130 gives
// 130 % 59 = 12, so the picture goes to -12.
void MainGameScene::placeLandBackground()
{
    const eng::Vec2 base = getLayerContainer()->baseLayer()->getPosition();
    const int bx = int(base.x), by = int(base.y);
    landBackground->setPosition(-float(std::abs(bx) % int(TILE)), -float(std::abs(by) % int(TILE)));
}

// Adds what was appended while the map was loaded. An object from addObject is in the layer
// already, so addObject is for use after this has run.
void MainGameScene::createObject()
{
    eng::Layer* game = getLayerContainer()->gameLayer();
    for (ObjectList& list : objectLists)
        for (const eng::RefPtr<DataObject>& object : list) game->addChild(object.get(), 0);
}

bool MainGameScene::createInterface()
{
    // Reads the player's time allowance, so the player has to exist by now.
    scheduleClock();
    // The temporary that create returns lives until the end of the statement, by which time the
    // member holds a reference of its own. A failed create leaves the member null for the check
    // below.
    setMenuBar(MenuBar::create().get());
    setSkillLayer(SkillLayer::create().get());
    setControl(ControlStick::create().get());
    if (!menuBar || !skillLayer || !control) {
        eng::logError("the game screen's interface pictures or fonts can't be loaded");
        return false;
    }
    eng::Layer* gui = getLayerContainer()->guiLayer();
    for (eng::Node* layer : {static_cast<eng::Node*>(menuBar.get()), static_cast<eng::Node*>(skillLayer.get()),
                             static_cast<eng::Node*>(control.get())})
        gui->addChild(layer);

    // The keyboard and the controller share these commands. Weapons go by way of the skill layer
    // and not straight to useWeapon.
    const PlayCommands commands{
        [this](int dir) { steerPlayer(dir); },
        [this](Weapon weapon) { skillLayer->press(weapon); },
        [this] { togglePause(); },
        [this] { rewind(); },
    };
    keyboardControl = KeyboardControl::create(commands);
    controllerControl = ControllerControl::create(commands);
    gui->addChild(keyboardControl.get());
    gui->addChild(controllerControl.get());
    return true;
}

void MainGameScene::scheduleClock()
{
    levelClock.setSeconds(player->getTimeAllowance());
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    // While the level is being built the scene isn't running yet, so the clock is put on hold
    // until onEnter resumes it.
    if (!isRunning()) scheduler->pauseTarget(&levelClock);
    scheduler->scheduleUpdate(&levelClock, LevelClock::PRIORITY, [this](float dt) { countTime(dt); });
}

void MainGameScene::countTime(float dt)
{
    // True once a second, so the shown time changes only then. With 1 second left the level lasts
    // two more: the first leaves 0, which is not yet up, and the second leaves -1.
    if (!levelClock.advance(dt)) return;
    if (menuBar) menuBar->showTime(levelClock.getSeconds());
    if (!levelClock.isUp()) return;
    // Time is up: the level is lost whatever lives are left, even within the
    // moments after a hit in which hits cost nothing.
    player->setCurrentHp(1);
    player->setInvulnerable(false);
    player->destroy();
}

void MainGameScene::setMenuBar(MenuBar* bar)
{
    menuBar = bar;
}

void MainGameScene::setSkillLayer(SkillLayer* layer)
{
    skillLayer = layer;
}

void MainGameScene::setControl(ControlStick* stick)
{
    control = stick;
}

void MainGameScene::setTileMap(std::unique_ptr<TileMap> map)
{
    tileMap = std::move(map);
}

void MainGameScene::setPlayer(Player* p)
{
    player = p;
}

void MainGameScene::appendObject(DataObject* object)
{
    // The object code of the key is the index of the list. An object whose code is too large is
    // logged and kept in no list, so the passes of a tick don't visit it.
    const uint32_t code = object->getKey().getObjectCode();
    if (code >= uint32_t(OBJECT_LIST_COUNT)) {
        eng::logError("object of key " + object->getKey().toString() + " has no object list");
        return;
    }
    objectLists[code].emplace_back(object);
}

void MainGameScene::addObject(DataObject* object, int z)
{
    getLayerContainer()->gameLayer()->addChild(object, z);
    appendObject(object);
}

void MainGameScene::pauseGame()
{
    // The game's own pauses (lost, won) are not the player's commands.
    if (recorder && !gameOver && !gameWon) recorder->received({getCommandFrame(), SimCommand::Kind::Pause, DIR_NONE, Weapon::BOMB, {}});
    paused = true;
    levelClock.pauseTime();
    // The stick is let go, so that a direction held when play stops is not still held when it goes
    // on.
    if (control) control->getAnalog()->letGo();
}

void MainGameScene::resumeGame()
{
    if (recorder && !gameOver && !gameWon) recorder->received({getCommandFrame(), SimCommand::Kind::Resume, DIR_NONE, Weapon::BOMB, {}});
    paused = false;
    levelClock.resumeTime();
}

void MainGameScene::steerPlayer(int dir)
{
    // Recorded even while paused, when it moves nothing: the same command played back meets the
    // same test and is dropped in the same way.
    if (recorder) recorder->steered(getCommandFrame(), dir);
    if (!paused) player->executeControl(dir);
}

void MainGameScene::useWeapon(Weapon weapon)
{
    if (recorder) recorder->received({getCommandFrame(), SimCommand::Kind::Skill, DIR_NONE, weapon, {}});
    if (!paused) WeaponUse::use(*this, weapon);
}

void MainGameScene::updateGoal(const Player& p)
{
    // Only raises the flag. update opens the door after the tick's passes, so the door isn't added
    // to a list that is being walked.
    if (p.getEnemiesLeft() == 0 && p.getDiamondsLeft() == 0) goalReached = true;
}

void MainGameScene::setGameOver()
{
    // Further calls during the three seconds before the popup would each add another popup and
    // another end of the recording.
    if (gameOver) return;
    gameOver = true;
    // The world goes on ticking for three seconds and is paused only then. gameOver is set
    // already, so this pause isn't recorded as a command.
    runAction(eng::Sequence::create(eng::DelayTime::create(3.f), eng::CallFunc::create([this] {
        pauseGame();
        TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_LEVEL_FAILED, eng::Node::create().get());
        recordEndOfPlay();
    })));
}

void MainGameScene::setGameWin()
{
    // Through the door the level is won: its clock no longer runs against the player.
    gameWon = true;
    levelClock.pauseTime();
    // Ticks go on for these 0.3 seconds and winStep takes the player's counts as they are at their
    // end. Only the clock stands still from now on.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { winStep(); })));
}

void MainGameScene::showPause()
{
    // Once the level is won or lost the pause popup stays away, also in the wait before the result
    // is shown.
    if (paused || gameOver || gameWon) return;
    pauseGame();
    TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_PAUSE, nullptr);
}

void MainGameScene::togglePause()
{
    LayerDisplay* pause = getLayer(LAYER_PAUSE);
    if (pause && pause->isShown())
        pause->onExitTransition();
    else
        showPause();
}

void MainGameScene::setOwnRestart(std::function<void()> restart)
{
    ownRestart = std::move(restart);
}

void MainGameScene::restartLevel()
{
    if (ownRestart) ownRestart();
}

void MainGameScene::leaveLevel()
{
    eng::Director* director = eng::Director::getInstance();
    director->getEventDispatcher()->setEnabled(false);
    // With no other scene on the stack there is nothing to go back to, so the director ends
    // instead.
    if (director->getSceneCount() < 2)
        director->end();
    else
        director->popScene();
}

// doorOpened is set only at the very end. If the player faces no direction or the cell is taken,
// nothing changes and update tries again on the next tick, when the player may have moved.
void MainGameScene::openTheDoor()
{
    const int facing = player->getFacing();
    if (facing < DIR_UP || facing > DIR_RIGHT) return;
    // The cell the player comes from, then one more away from where it faces.
    const eng::Vec2 cell = player->getBackMatrixPosition() + directionCellStep(oppositeDirection(facing));
    if (tileMap->getIdTile(cell) != TILE_EMPTY) return;

    eng::RefPtr<BaseItem> door = BaseItem::createWithKey(ObjectKey::NEXT_STAGE_DOOR_KEY, TILE_DOOR);
    BaseItem* opening = door.get();  // the callback lives in the door
    // The pointer is a raw one because a counted reference, held by a callback inside the door,
    // would keep the door alive for good. Animation 1 follows when 0 ends; the end of 1 starts
    // nothing.
    door->setOnAnimationFinishCallback([opening](int id) {
        if (id == 0) opening->playAnim(1);
    });
    door->setPosition(ConvertUtils::convertCDMatrixtoMap(cell, tileMap->getTileSize(), tileMap->getMapSize()));
    // From now on the map gives this cell as a door and no longer as empty.
    tileMap->setIdTile(cell, TILE_DOOR);
    eng::AudioEngine::getInstance()->playEffect("Sound/Effect/pop_teleport.mp3");
    addObject(door.get(), 0);
    doorOpened = true;
}

void MainGameScene::winStep()
{
    pauseGame();
    // Read before the player's score is changed below: ofWin takes that score as the one before
    // the bonus. Running this step twice would add a bonus to a score that already has one.
    levelResult = LevelResult::ofWin(*player, levelClock.getSeconds(), tileMap->getTotalScoreFull());
    player->setTimeLeft(levelResult.timeLeft);
    player->setFuelLeft(float(levelResult.fuelLeft));
    player->setScore(levelResult.score);
    player->updateScore();
    // A level watched from a recording earns nothing, nor does a map file (of level 0).
    if (!watchingOnly && levelMap >= 1) DataManager::getInstance()->updateStar(land, levelMap, levelResult.stars);
    TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_GAME_WIN, nullptr);
    // Comes last, so that the state hash is taken after the score has changed.
    recordEndOfPlay();
}

void MainGameScene::shake()
{
    // A shake asked for while another runs is dropped. The flag is cleared by the last action of
    // the sequence, once the shake is over.
    if (shaking) return;
    shaking = true;
    runAction(eng::Sequence::create(CShake::create(SHAKE_TIME, SHAKE_STRENGTH),
                                    eng::CallFunc::create([this] { shaking = false; }))
                  .get());
}

// Scrolls by the player's own step when it moves outward from the middle of the window and the map
// has room left on that side. With w 1000, W 3000, px 1000, devx 598 and dx 5, 603 is past 600 and
// 1405 is below 3000, so the view scrolls by 5. Moving back towards the middle scrolls nothing.
// The two axes are decided separately.
void MainGameScene::setViewPoint(const eng::Vec2& p)
{
    const eng::Vec2 d = player->getDelta();
    const eng::Vec2 dev = p + getLayerContainer()->baseLayer()->getPosition();
    const eng::Size& mapPixels = tileMap->getMapPixelSize();
    const eng::Size window = windowSize();
    const double w = window.width, h = window.height, W = mapPixels.width, H = mapPixels.height;
    const double px = p.x, py = p.y, dx = d.x, dy = d.y, devx = dev.x, devy = dev.y;

    eng::Vec2 scroll;
    if (px + dx - 0.4 * w > 0 && px + dx + 0.4 * w < W &&
        ((devx + dx < 0.4 * w && dx < 0) || (devx + dx > 0.6 * w && dx > 0)))
        scroll.x = d.x;
    if (py + dy - 0.35 * h > 0 && py + dy + 0.35 * h < H &&
        ((devy + dy < 0.35 * h && dy < 0) || (devy + dy > 0.65 * h && dy > 0)))
        scroll.y = d.y;
    if (scroll == eng::Vec2()) return;
    moveView(scroll);
}

// The layers move against the player's step. The background moves by the same amount, and
// setBackgroundPosition then brings it back into range.
void MainGameScene::moveView(const eng::Vec2& by)
{
    LayerContainer* layers = getLayerContainer();
    for (eng::Node* node : {static_cast<eng::Node*>(layers->baseLayer()), static_cast<eng::Node*>(layers->gameLayer()),
                            static_cast<eng::Node*>(layers->effectLayer()), static_cast<eng::Node*>(landBackground.get())})
        node->setPosition(node->getPosition() - by);
}

// Keeps the picture about one tile off the corner however far the view has scrolled: an x of -117
// or less, or of -1 or more, goes back to -59. A picture that repeats every tile hides a jump of
// about one tile. Has to run after moveView.
void MainGameScene::setBackgroundPosition()
{
    eng::Vec2 p = landBackground->getPosition();
    if (p.x <= -2 * TILE + 1 || p.x >= -1) p.x = -TILE;
    if (p.y <= -2 * TILE + 1 || p.y >= -1) p.y = -TILE;
    landBackground->setPosition(p);
}

void MainGameScene::updateUIEffect()
{
    constexpr float FADE_FROM_X = 950.f;
    constexpr float FADE_TIME = 0.3f;
    const float x = (player->getPosition() + getLayerContainer()->gameLayer()->getPosition()).x;
    // Goes on only when the player has changed sides: past x 950 on the screen the buttons are to
    // be faded, otherwise fully shown.
    if ((x > FADE_FROM_X) == skillButtonsFaded) return;
    SkillItem* buttons[] = {skillLayer->getBtnBombDrop(), skillLayer->getBtnBombFire(), skillLayer->getBtnBombSpike(),
                            skillLayer->getBtnBombTime()};
    // The flag turns on at once when fading, but off only when the fade back has ended. Until then
    // each tick with the player on the near side gets here again, and the first button's running
    // action keeps it from starting another fade.
    const bool fading = !skillButtonsFaded;
    // A fade back already under way is left to finish.
    if (!fading && buttons[0]->getNumberOfRunningActions() > 0) return;
    const uint8_t opacity = fading ? 100 : 255;
    for (SkillItem* button : buttons) {
        if (fading || button != buttons[0])
            button->runAction(eng::FadeTo::create(FADE_TIME, opacity));
        else  // shown again once the first button's fade ends
            button->runAction(eng::Sequence::create(eng::FadeTo::create(FADE_TIME, opacity),
                                                    eng::CallFunc::create([this] { skillButtonsFaded = false; })));
    }
    if (fading) skillButtonsFaded = true;
}

// The first pass of a tick: it is finished for the player and the lists before worldUpdate begins
// the second. The player goes first, then the lists in the order of their object codes.
void MainGameScene::inputUpdate()
{
    const unsigned int loop = currentMainLoop;
    if (player && !player->isGameOver()) player->update(loop);
    for (ObjectList& list : objectLists) walkList(list, [loop](DataObject& object) { return object.update(loop); });
}

void MainGameScene::worldUpdate()
{
    if (player && !player->isGameOver()) player->worldUpdate();
    for (ObjectList& list : objectLists) walkList(list, [](DataObject& object) { return object.worldUpdate(); });
}

void MainGameScene::effectUpdate()
{
    // Finishing a vanishing animation takes the object out of the list.
    for (size_t i = 0; i < vanishingObjects.size();) {
        // The reference keeps the object alive through the end of its animation, when the list may
        // let go of it.
        eng::RefPtr<DataObject> object = vanishingObjects[i];
        object->animUpdate(currentMainLoop);
        // Advances only if the object is still in its place. When the first of two leaves, i stays
        // 0 and the second is next.
        if (i < vanishingObjects.size() && vanishingObjects[i] == object) ++i;
    }
}

void MainGameScene::cleanUp()
{
    // Objects kept here outlive the passes of the tick and are let go only after them.
    removedObjects.clear();
}

void MainGameScene::update(float dt)
{
    // Noted even while paused, since getCommandFrame needs to know whether this frame's update has
    // already run.
    updatedInFrame = eng::Director::getInstance()->getTotalFrames();
    // Once a rewind is asked for, no further tick changes the state of the level.
    if (paused || rewindAsked) return;
    lastTick = currentMainLoop;
    inputUpdate();
    worldUpdate();
    effectUpdate();
    cleanUp();
    // The view follows only a player that moved in this tick. updateUIEffect comes last because it
    // works with the layer's position after the scroll.
    if (player && !(player->getDelta() == eng::Vec2())) {
        setViewPoint(player->getPosition());
        setBackgroundPosition();
        if (skillLayer) updateUIEffect();
    }
    if (goalReached && !doorOpened && player) openTheDoor();
    GameSingleton::getInstance()->countDownExplosionSound();
    // Raised at the end, so that all passes of one tick see the same number.
    ++currentMainLoop;
}

void MainGameScene::startOfPlay()
{
    char music[64];
    std::snprintf(music, sizeof music, "Sound/BackgroundMusic/bgm_land_%d.mp3", land);
    eng::AudioEngine::getInstance()->playBackgroundMusic(music, true);
    // Without the banner, startWithoutBanner has begun the play already and only the music was
    // left to start.
    if (!readyBanner) return;
    runAction(eng::Sequence::create(eng::FadeTo::create(0.1f, 0),
                                    eng::CallFunc::create([this] { showReadyBanner([this] { beginPlay(); }); })));
}

void MainGameScene::startWithoutBanner()
{
    // Has to be set before startOfPlay runs, which would otherwise show the banner and run
    // beginPlay a second time.
    readyBanner = false;
    beginPlay();
}

void MainGameScene::showReadyBanner(std::function<void()> then)
{
    eng::RefPtr<eng::Label> ready = eng::Label::createWithTTF("READY", "fonts/GROBOLD.ttf", 50.f);
    // Without its font the banner is skipped, but `then` still has to run, or play would not
    // start.
    if (!ready) {
        then();
        return;
    }
    ready->enableOutline(INTERFACE_PURPLE, 10);
    ready->enableShadow(eng::Color4B{0, 0, 0, 255}, eng::Size(2.f, -2.f));
    ready->enableGlow(INTERFACE_PURPLE);
    eng::Director* director = eng::Director::getInstance();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 centre = origin + eng::Vec2(visible.width / 2, visible.height / 2);
    const eng::Vec2 rightBottom(origin.x + visible.width, origin.y);
    ready->setPosition(-centre.x, centre.y);
    getLayerContainer()->loadingLayer()->addChild(ready.get());
    eng::AudioEngine::getInstance()->playEffect("Sound/Effect/ui_ready.mp3");
    // Takes 1.7 seconds before `then` runs. With the origin at 0 and a width of 1000 the label
    // starts at x -500, rests at 500 and leaves to 1500.
    ready->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.3f, centre), eng::DelayTime::create(0.7f),
        eng::EaseBackIn::create(eng::MoveTo::create(0.7f, eng::Vec2(centre.x + rightBottom.x, centre.y + rightBottom.y)).get()),
        eng::CallFunc::create(std::move(then))));
}

void MainGameScene::rewind()
{
    // The flag is raised only if the request is accepted; a refused one leaves the play running.
    if (Rewind::request(*this)) rewindAsked = true;
}

int MainGameScene::getRewindsLeft() const
{
    // Stays at 0 when the count carried over by continueAttempt is at or above the limit.
    return std::max(0, Rewind::LIMIT - rewindsUsed);
}

void MainGameScene::continueAttempt(int used)
{
    rewindsUsed = used;
    if (menuBar) menuBar->showRewinds(getRewindsLeft());
}

void MainGameScene::waitForPlayer()
{
    // pauseGame and resumeGame pass their commands to a recorder that is already running, so the
    // wait becomes part of its recording.
    pauseGame();
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    showReadyBanner([this] {
        eng::Director::getInstance()->getEventDispatcher()->setEnabled(true);
        resumeGame();
    });
}

void MainGameScene::beginPlay()
{
    // Frames of play are counted from here, so this comes before the recorder starts and commands
    // are let in.
    playStartFrame = eng::Director::getInstance()->getTotalFrames();
    // Both generators go back to where the building left them, so the play follows from the seed
    // and not from what was drawn during the banner.
    if (randomSeed) {
        eng::Random::engine() = builtRandom;
        eng::Rand48::shared() = builtRand48;
        eng::logLine("land " + std::to_string(land) + " level " + std::to_string(levelMap) + ": play starts, seed " +
                     std::to_string(*randomSeed));
        startRecording();
    }
    if (!watchingOnly) control->getAnalog()->setEnabled(true);
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    paused = false;
    levelClock.resumeTime();
}

void MainGameScene::watchOnly()
{
    // Has to be set before beginPlay, which reads it to leave the stick off and to start no
    // recording.
    watchingOnly = true;
    // The stick, the weapon buttons and the pause button take no touches;
    // the keyboard and the controller send nothing.
    for (LayerDisplay* layer : {static_cast<LayerDisplay*>(control.get()), static_cast<LayerDisplay*>(skillLayer.get()),
                                static_cast<LayerDisplay*>(menuBar.get())})
        layer->getWidgetWindow()->setTouchEnabled(false);
    if (keyboardControl) keyboardControl->removeFromParent();
    if (controllerControl) controllerControl->removeFromParent();
}

uint64_t MainGameScene::getFrameOfPlay() const
{
    return eng::Director::getInstance()->getTotalFrames() - playStartFrame;
}

// The frame whose update is the first to meet a command given now. With play started at frame 100,
// a command in frame 130 counts as 30 before that frame's update and as 31 after it.
uint64_t MainGameScene::getCommandFrame() const
{
    const uint64_t now = eng::Director::getInstance()->getTotalFrames();
    return now - playStartFrame + (updatedInFrame == now ? 1 : 0);
}

void MainGameScene::startRecording()
{
    if (watchingOnly) return;
    std::string error;
    Recording header;
    header.land = land;
    header.level = levelMap;
    if (levelMap < 1) header.mapFile = mapFile;
    // A level below 1 is a map file: it is known by its path and by a digest made with its goal,
    // other levels by land and number.
    header.levelDigest = levelMap < 1 ? mapFileDigest(mapFile, levelGoal, error) : levelDigest(land, levelMap, error);
    // Without a digest the level is played all the same, only with no recorder.
    if (header.levelDigest.empty()) {
        eng::logLine("play isn't recorded: " + error);
        return;
    }
    // Needs a seed; beginPlay calls this only when there is one.
    header.seed = *randomSeed;
    header.bought = mapData;
    header.followFinger = DataManager::getInstance()->getSettingBool("control");
    recorder = std::make_unique<PlayRecorder>(std::move(header));
    recorder->onFinished = recordingSink();
}

std::unique_ptr<PlayRecorder> MainGameScene::releaseRecorder()
{
    // Leaves the scene without a recorder: later commands go unrecorded and finishRecording on
    // exit gives null.
    return std::move(recorder);
}

const Recording* MainGameScene::finishRecording()
{
    if (!recorder) return nullptr;
    return &recorder->finish(getFrameOfPlay(), eng::Digest::hex(stateHash(*this)));
}

// Closing at frame 200 of play gives the recording 201 frames, where finishRecording would give
// 200.
void MainGameScene::recordEndOfPlay()
{
    // This frame's actions ended play, before its tick: the recording takes the frame in, so that
    // a replay runs the step that ended it (the win popup adds its bonus to the score).
    if (recorder) recorder->finish(getFrameOfPlay() + 1, eng::Digest::hex(stateHash(*this)));
}

void MainGameScene::setRecordingSink(std::function<void(const Recording&)> sink)
{
    recordingSink() = std::move(sink);
}

std::function<uint32_t()> MainGameScene::setSeedSource(std::function<uint32_t()> source)
{
    // Gives back the former source, so that the caller can restore it later.
    return std::exchange(seedSource(), std::move(source));
}

std::optional<uint32_t> MainGameScene::freshSeed()
{
    if (!seedSource()) return std::nullopt;
    return seedSource()();
}

void MainGameScene::onEnter()
{
    // Another level may have been built or entered since this one, so it makes itself the current
    // one again.
    _instance = this;
    SceneDisplay::onEnter();
    eng::Director::getInstance()->getScheduler()->resumeTarget(&levelClock);
}

void MainGameScene::onVisibleSizeChanged(const eng::Size& visible)
{
    SceneDisplay::onVisibleSizeChanged(visible);
    // The size can change before the map and the player exist; there is no view to centre then.
    if (!tileMap || !player) return;
    centreView(player->getPosition());
    placeLandBackground();
}

void MainGameScene::onExit()
{
    // Finishes the recording first, while the level is still as the last tick left it. The clock
    // is then held until onEnter.
    finishRecording();
    SceneDisplay::onExit();
    eng::Director::getInstance()->getScheduler()->pauseTarget(&levelClock);
}
