#pragma once

#include "src/framework/SceneDisplay.h"
#include "src/objects/DataObject.h"
#include "src/world/Land.h"
#include "src/world/MapData.h"
#include "src/world/World.h"
#include "src/world/WorldView.h"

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

// The screen a level is played on: the view of its World. It builds the
// level, runs the world's tick once per frame, draws the world and hosts
// the interface (menu bar, weapon buttons, stick, popups).
class MainGameScene : public SceneDisplay, public WorldView {
public:
    static constexpr int OBJECT_LIST_COUNT = World::OBJECT_LIST_COUNT;
    // The object and effect layers file their children by cells this wide
    // (points), for objects drawn within this reach of their position.
    static constexpr float OBJECT_CELL = 4 * 59.f;
    static constexpr float OBJECT_REACH = 2 * 59.f;
    // The screen shake: seconds and points.
    static constexpr float SHAKE_TIME = 0.3f;
    static constexpr float SHAKE_STRENGTH = 2.f;

    // The scene being built or played; null while there is none.
    static MainGameScene* _instance;
    // This scene and its world are the ones being played.
    void makeCurrent();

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

    // The level itself; the accessors below forward to it.
    World& getWorld() const { return *world; }
    virtual LAND getLand() const { return world->getLand(); }
    virtual void setLand(LAND l) { world->setLand(l); }
    virtual TileMap* getTileMap() const { return world->getTileMap(); }
    virtual void setTileMap(std::unique_ptr<TileMap> map);
    virtual Player* getPlayer() const { return world->getPlayer(); }
    virtual void setPlayer(Player* p) { world->setPlayer(p); }
    virtual unsigned int getCurrentMainLoop() const { return world->getCurrentMainLoop(); }
    virtual void setCurrentMainLoop(unsigned int loop) { world->setCurrentMainLoop(loop); }
    unsigned int getLastTick() const { return world->getLastTick(); }
    virtual int getLevelMap() const { return world->getLevelMap(); }
    virtual void setLevelMap(int level) { world->setLevelMap(level); }
    virtual MenuBar* getMenuBar() const { return menuBar.get(); }
    virtual void setMenuBar(MenuBar* bar);
    virtual SkillLayer* getSkillLayer() const { return skillLayer.get(); }
    virtual void setSkillLayer(SkillLayer* layer);
    virtual ControlStick* getControl() const { return control.get(); }
    virtual void setControl(ControlStick* stick);

    const MapData& getMapData() const { return world->getMapData(); }
    const MapData& getLevelGoal() const { return world->getLevelGoal(); }
    const ObjectList& getObjectList(uint32_t code) const { return world->getObjectList(code); }
    const std::array<ObjectList, OBJECT_LIST_COUNT>& getObjectLists() const { return world->getObjectLists(); }
    ObjectList& getVanishingObjects() { return world->getVanishingObjects(); }
    ObjectList& getRemovedObjects() { return world->getRemovedObjects(); }
    void addObject(DataObject* object, int z) { world->addObject(object, z); }
    void appendObject(DataObject* object) { world->appendObject(object); }

    LevelClock& getLevelClock() { return world->getLevelClock(); }
    const LevelClock& getLevelClock() const { return world->getLevelClock(); }
    const LevelResult& getLevelResult() const { return world->getLevelResult(); }

    bool isPaused() const { return world->isPaused(); }
    bool isGoalReached() const { return world->isGoalReached(); }
    void setGoalReached(bool reached) { world->setGoalReached(reached); }
    void updateGoal(const Player& player) { world->updateGoal(player); }
    bool isDoorOpened() const { return world->isDoorOpened(); }
    bool isGameOver() const { return world->isGameOver(); }
    bool isGameWon() const { return world->isGameWon(); }
    bool isShaking() const { return world->isShaking(); }

    void pauseGame();
    void resumeGame();
    // A direction from the player's controls (the stick, the keyboard, a
    // script), sent every frame they are held: the player takes it unless
    // the game is paused.
    void steerPlayer(int dir);
    // A weapon asked for (the skill bar, the keys, a script): recorded like
    // the steering, then used unless the game is paused (see WeaponUse).
    void useWeapon(Weapon weapon);
    void setGameOver() { world->setGameOver(); }
    void setGameWin() { world->setGameWin(); }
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
    void shake() { world->shake(); }
    void openTheDoor() { world->openTheDoor(); }

    // Scrolls the view with the player's last displacement.
    void setViewPoint(const eng::Vec2& playerPosition);
    // Keeps the repeating land background within one tile of the screen.
    void setBackgroundPosition();
    // Fades the weapon buttons while the player is near the right edge of
    // the screen, and shows them again when it has left it.
    void updateUIEffect();

    void inputUpdate() { world->inputUpdate(); }
    void worldUpdate() { world->worldUpdate(); }
    void effectUpdate() { world->effectUpdate(); }
    void cleanUp() { world->cleanUp(); }
    // One main-loop tick of the world, then the view follows the player.
    void update(float dt) override;

    // Play starts now, without the "READY" banner; entering the screen
    // only starts the music.
    void startWithoutBanner();

    // With a seed from the seed source, the random generators are seeded
    // before the level is built, and play begins with them as the build left
    // them, whatever ran in between; the level is recorded from then on (a
    // map file played as a level, of level 0, by its path).
    std::optional<uint32_t> getRandomSeed() const { return world->getRandomSeed(); }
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

    // What the world tells its view.
    void objectPlaced(DataObject& object, int z) override;
    void objectVanishing(DataObject& object) override;
    void shakeScreen() override;
    // 3 seconds later the game pauses and the failure popup shows.
    void lost() override;
    // The clock stops, and 0.3 seconds later the game pauses and the win
    // popup shows.
    void won() override;
    void timeChanged(int seconds) override;
    void fuelChanged(float fuel) override;
    void diamondsLeftChanged(int diamonds) override;
    void enemiesLeftChanged(int enemies) override;
    void livesChanged(int lives) override;
    void scoreChanged(int score) override;
    void stockChanged() override;
    void controlsOff() override;

protected:
    MainGameScene();
    bool initWithLevel(LAND land, int level, const std::string& tmxPath, const MapData& goal, const MapData& data);

    // The map's node and the player join the layers; the view is centred.
    void showTileMapAndPlayer();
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

    std::unique_ptr<World> world;
    eng::RefPtr<eng::Sprite> landBackground;
    bool skillButtonsFaded = false;
    eng::RefPtr<MenuBar> menuBar;
    eng::RefPtr<SkillLayer> skillLayer;
    eng::RefPtr<ControlStick> control;
    eng::RefPtr<KeyboardControl> keyboardControl;
    eng::RefPtr<ControllerControl> controllerControl;

    // The map file the level is built from.
    std::string mapFile;
    std::function<void()> ownRestart;
    bool readyBanner = true;
    int rewindsUsed = 0;
    bool rewindAsked = false;

    bool watchingOnly = false;
    std::unique_ptr<PlayRecorder> recorder;
    uint64_t playStartFrame = 0;
    // The Director frame in which the scene's update last ran.
    std::optional<uint64_t> updatedInFrame;
};
