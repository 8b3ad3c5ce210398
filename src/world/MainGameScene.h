#pragma once

#include "engine/base/Random.h"
#include "src/combat/Weapon.h"
#include "src/framework/SceneDisplay.h"
#include "src/objects/DataObject.h"
#include "src/world/Land.h"
#include "src/world/LevelClock.h"
#include "src/world/LevelResult.h"
#include "src/world/MapData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Sprite;
}
class ControlStick;
class ControllerControl;
class KeyboardControl;
class MenuBar;
class Player;
class PlayRecorder;
struct Recording;
class SkillLayer;
class TileMap;

using ObjectList = std::vector<eng::RefPtr<DataObject>>;

// The screen a level is played on. It builds the level, keeps every world
// object in the list of its kind and runs the main loop: one tick per
// frame, counted in currentMainLoop. World objects reach it through
// `_instance`.
class MainGameScene : public SceneDisplay {
public:
    // One list per object code, visited in this order every tick.
    static constexpr int OBJECT_LIST_COUNT = 25;
    // The object and effect layers file their children by cells this wide
    // (points), for objects drawn within this reach of their position.
    static constexpr float OBJECT_CELL = 4 * 59.f;
    static constexpr float OBJECT_REACH = 2 * 59.f;
    // The screen shake: seconds and points.
    static constexpr float SHAKE_TIME = 0.3f;
    static constexpr float SHAKE_STRENGTH = 2.f;

    // The scene being built or played; null while there is none.
    static MainGameScene* _instance;

    // A scene with its container layers and empty object lists, no level.
    static eng::RefPtr<MainGameScene> create();
    // Whether the level's map exists; logs one line when it doesn't.
    static bool hasLevel(LAND land, int level);
    // Level `level` of `land` with `data` bought before it; null, with one
    // logged line, when the level can't be built.
    static eng::RefPtr<MainGameScene> create(LAND land, int level, const MapData& data);
    // The same from any map file, with the goal and stock `goal` in place of
    // the level data file's.
    static eng::RefPtr<MainGameScene> createWithMapFile(LAND land, int level, const std::string& tmxPath,
                                                        const MapData& goal, const MapData& data);
    ~MainGameScene() override;

    virtual LAND getLand() const { return land; }
    virtual void setLand(LAND l) { land = l; }
    virtual TileMap* getTileMap() const { return tileMap.get(); }
    virtual void setTileMap(std::unique_ptr<TileMap> map);
    virtual Player* getPlayer() const { return player.get(); }
    virtual void setPlayer(Player* p);
    virtual unsigned int getCurrentMainLoop() const { return currentMainLoop; }
    virtual void setCurrentMainLoop(unsigned int loop) { currentMainLoop = loop; }
    // The main-loop tick the last update ran (0 before the first).
    unsigned int getLastTick() const { return lastTick; }
    virtual int getLevelMap() const { return levelMap; }
    virtual void setLevelMap(int level) { levelMap = level; }
    virtual MenuBar* getMenuBar() const { return menuBar.get(); }
    virtual void setMenuBar(MenuBar* bar);
    virtual SkillLayer* getSkillLayer() const { return skillLayer.get(); }
    virtual void setSkillLayer(SkillLayer* layer);
    virtual ControlStick* getControl() const { return control.get(); }
    virtual void setControl(ControlStick* stick);

    // What was bought before the level.
    const MapData& getMapData() const { return mapData; }
    // The level's own goal and stock (its level data, or the one given
    // with the map file).
    const MapData& getLevelGoal() const { return levelGoal; }

    // The objects of one kind, by object code (0 to 24).
    ObjectList& getObjectList(uint32_t code) { return objectLists[code]; }
    const std::array<ObjectList, OBJECT_LIST_COUNT>& getObjectLists() const { return objectLists; }
    // Destroyed objects still playing their vanishing animation.
    ObjectList& getVanishingObjects() { return vanishingObjects; }
    // Destroyed objects, kept until the end of the tick.
    ObjectList& getRemovedObjects() { return removedObjects; }

    // Puts an object made during play on the game layer at z order `z` and
    // appends it to the list of its key's code.
    void addObject(DataObject* object, int z);
    // Appends an object to the list of its key's code only; the level's
    // objects join the game layer when the level is built.
    void appendObject(DataObject* object);

    // The level's time limit; it runs while play runs, and its time running
    // out loses the level.
    LevelClock& getLevelClock() { return levelClock; }
    const LevelClock& getLevelClock() const { return levelClock; }

    // What the level earned when it was won; empty before.
    const LevelResult& getLevelResult() const { return levelResult; }

    bool isPaused() const { return paused; }
    bool isGoalReached() const { return goalReached; }
    void setGoalReached(bool reached) { goalReached = reached; }
    // The level's goal: met once the player needs no more diamonds and has
    // no more enemies to destroy. Asked whenever one of the two goes down.
    void updateGoal(const Player& player);
    bool isDoorOpened() const { return doorOpened; }
    bool isGameOver() const { return gameOver; }
    bool isGameWon() const { return gameWon; }
    bool isShaking() const { return shaking; }

    void pauseGame();
    void resumeGame();
    // A direction from the player's controls (the stick, the keyboard, a
    // script), sent every frame they are held: the player takes it unless
    // the game is paused.
    void steerPlayer(int dir);
    // A weapon asked for (the skill bar, the keys, a script): recorded like
    // the steering, then used unless the game is paused (see WeaponUse).
    void useWeapon(Weapon weapon);
    // Once: 3 seconds later the game pauses and the failure popup shows.
    void setGameOver();
    // The player has reached the open door: the clock stops, and 0.3 seconds
    // later the game pauses and the win popup shows.
    void setGameWin();
    // The pause button: pauses the game and shows the pause popup, while
    // the level is being played.
    void showPause();
    // The desktop's pause key: the pause button, or closing the pause popup
    // when it is shown.
    void togglePause();
    // Back to the screen the level was started from, with input off until
    // it enters; a level started on its own (a script, a replay) ends the
    // program instead.
    void leaveLevel();
    // The rewind control: play goes back a few seconds at the start of the
    // next frame, unless the level takes no rewind now (see Rewind). Till
    // then no tick runs.
    void rewind();
    bool isRewindAsked() const { return rewindAsked; }
    // Rewinds this attempt at the level has used.
    int getRewindsUsed() const { return rewindsUsed; }
    int getRewindsLeft() const;
    // A scene built again for a rewind goes on with the attempt that had
    // used `used` rewinds. Before play begins.
    void continueAttempt(int used);
    // After a rewind: the game pauses, and play goes on after the "READY"
    // banner.
    void waitForPlayer();
    // How a map file played in the window starts again ("Restart", "Try
    // again"), in place of the shop.
    void setOwnRestart(std::function<void()> restart);
    // The level starts again by its own way; false for a level of a land,
    // which starts again from its shop.
    bool restartsByItself() const { return bool(ownRestart); }
    void restartLevel();
    // A short shake of the screen; ignored while one runs.
    void shake();
    // Creates the exit door behind the player when its cell is empty.
    void openTheDoor();

    // Scrolls the view with the player's last displacement.
    void setViewPoint(const eng::Vec2& playerPosition);
    // Keeps the repeating land background within one tile of the screen.
    void setBackgroundPosition();
    // Fades the weapon buttons while the player is near the right edge of
    // the screen, and shows them again when it has left it.
    void updateUIEffect();

    // The passes of one tick.
    void inputUpdate();
    void worldUpdate();
    void effectUpdate();
    void cleanUp();
    // One main-loop tick.
    void update(float dt) override;

    // Play starts now, without the "READY" banner; entering the screen
    // only starts the music.
    void startWithoutBanner();

    // With a seed from the seed source, the random generators are seeded
    // before the level is built, and play begins with them as the build left
    // them, whatever ran in between; the level is recorded from then on (a
    // map file played as a level, of level 0, by its path).
    std::optional<uint32_t> getRandomSeed() const { return randomSeed; }
    // Play is driven by a recording: the input devices are off and nothing
    // is recorded. Before play begins.
    void watchOnly();
    bool isWatchOnly() const { return watchingOnly; }
    // Frames of play run so far (the first frame of play is 0).
    uint64_t getFrameOfPlay() const;
    // The frame of play a command arriving now acts on: this one, or the
    // next once this frame's tick has run.
    uint64_t getCommandFrame() const;
    // Null while nothing is recorded.
    PlayRecorder* getRecorder() const { return recorder.get(); }
    // Hands over the recorder; from now on nothing is recorded.
    std::unique_ptr<PlayRecorder> releaseRecorder();
    // Closes the recording after the frames played, with the world's state
    // hash (also when the scene leaves the screen, if play has not ended
    // before); null when the level isn't recorded.
    const Recording* finishRecording();
    // Where every finished recording goes; none unless set.
    static void setRecordingSink(std::function<void(const Recording&)> sink);
    // Where the seeds of the levels started come from (the window game's:
    // the system's random device); none unless set.
    // Returns the source it replaces.
    static std::function<uint32_t()> setSeedSource(std::function<uint32_t()> source);
    // A seed from the source; none without one.
    static std::optional<uint32_t> freshSeed();
    // Levels started while it lives take `seed`; the source before it comes
    // back when it goes.
    class SeedScope {
    public:
        explicit SeedScope(uint32_t seed) : previous_(setSeedSource([seed] { return seed; })) {}
        ~SeedScope() { setSeedSource(std::move(previous_)); }
        SeedScope(const SeedScope&) = delete;
        SeedScope& operator=(const SeedScope&) = delete;

    private:
        std::function<uint32_t()> previous_;
    };
    // The scene entering is the one being played.
    void onEnter() override;
    void onExit() override;
    // The view is centred on the player again for the new size.
    void onVisibleSizeChanged(const eng::Size& visible) override;

protected:
    MainGameScene();
    bool initWithLevel(LAND land, int level, const std::string& tmxPath, const MapData& goal, const MapData& data);

    void createKey();
    bool createTileMap(const std::string& tmxPath);
    void createPlayer();
    void createObject();
    // The win, pause, failure and shop popups.
    bool registerPopups();
    // The menu bar, the weapon buttons, the stick and the desktop devices.
    bool createInterface();
    // Centres the base, game and effect layers on `p`, within the map.
    void centreView(const eng::Vec2& p);
    void moveView(const eng::Vec2& by);
    // The repeating land background, within one tile of the view.
    void placeLandBackground();
    // Music, then the "READY" banner, then play.
    void startOfPlay();
    // The banner crosses the screen, then `then` runs.
    void showReadyBanner(std::function<void()> then);
    // Switches input on and lets the main loop run.
    void beginPlay();
    void startRecording();
    // Closes the recording where play ends (the win or the failure popup has
    // come), however long the popup then stays.
    void recordEndOfPlay();
    void winStep();
    // The level's clock joins the per-frame updates, stopped, at the full
    // time allowance.
    void scheduleClock();
    // The clock's share of a frame: a second passed is shown, and the time
    // running out takes the player's last life.
    void countTime(float dt);

    bool paused = true;
    bool doorOpened = false;
    bool goalReached = false;
    bool gameOver = false;
    bool shaking = false;
    eng::RefPtr<eng::Sprite> landBackground;
    MapData mapData;
    LAND land = 0;
    std::array<ObjectList, OBJECT_LIST_COUNT> objectLists;
    ObjectList vanishingObjects;
    ObjectList removedObjects;
    std::unique_ptr<TileMap> tileMap;
    eng::RefPtr<Player> player;
    bool skillButtonsFaded = false;
    eng::RefPtr<MenuBar> menuBar;
    unsigned int currentMainLoop = 0;
    unsigned int lastTick = 0;
    int levelMap = 0;
    eng::RefPtr<SkillLayer> skillLayer;
    eng::RefPtr<ControlStick> control;
    eng::RefPtr<KeyboardControl> keyboardControl;
    eng::RefPtr<ControllerControl> controllerControl;

    MapData levelGoal;
    // The map file the level is built from.
    std::string mapFile;
    std::function<void()> ownRestart;
    bool gameWon = false;
    LevelClock levelClock;
    LevelResult levelResult;
    bool readyBanner = true;
    int rewindsUsed = 0;
    bool rewindAsked = false;

    std::optional<uint32_t> randomSeed;
    // The generators as the level's build left them.
    std::mt19937 builtRandom;
    eng::Rand48 builtRand48;
    bool watchingOnly = false;
    std::unique_ptr<PlayRecorder> recorder;
    uint64_t playStartFrame = 0;
    // The Director frame in which the scene's update last ran.
    std::optional<uint64_t> updatedInFrame;
};
