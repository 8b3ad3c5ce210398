/*
 * Puts up a title picture, loads the listed music, effects and pictures in one uninterrupted call,
 * and then hands over to the start scene. create() and init() build the picture; once the scene
 * has entered, onEnterTransitionDidFinish() waits briefly and calls loadData(). openLevel() just
 * stores a target, so it has to be called before loadData() reads it. The tables are plain path
 * lists that loadData() walks from front to back.
 */
#include "src/ui/LoadingScene.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "src/app/AssetError.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/objects/AnimationManager.h"
#include "src/ui/FrontEnd.h"
#include "src/ui/StartGameScene.h"

// The sizes of these tables are written in the header too. Adding a path means raising the size
// there; a size larger than the list would leave null pointers at the end, which loadData() would
// pass on as file names. The last entry is the track that loadData() has the start scene play, so
// it is preloaded under the same path.
const std::array<const char*, 6> LoadingScene::MUSIC = {
    "Sound/BackgroundMusic/bgm_land_1.mp3", "Sound/BackgroundMusic/bgm_land_2.mp3",
    "Sound/BackgroundMusic/bgm_land_3.mp3", "Sound/BackgroundMusic/bgm_land_4.mp3",
    "Sound/BackgroundMusic/bgm_land_5.mp3", FrontEnd::MAIN_MUSIC,
};

const std::array<const char*, 39> LoadingScene::EFFECTS = {
    "Sound/Effect/bomb_1.mp3",
    "Sound/Effect/bomb_2.mp3",
    "Sound/Effect/btn_1.mp3",
    "Sound/Effect/btn_choosemap_2.mp3",
    "Sound/Effect/btn_choosemap.mp3",
    "Sound/Effect/btn_play.mp3",
    "Sound/Effect/cart_1.mp3",
    "Sound/Effect/dig_dirt_1.mp3",
    "Sound/Effect/dig_dirt_2.mp3",
    "Sound/Effect/dig_sand_snow_1.mp3",
    "Sound/Effect/dig_sand_snow_2.mp3",
    "Sound/Effect/gem_1.mp3",
    "Sound/Effect/gem_2.mp3",
    "Sound/Effect/gem_3.mp3",
    "Sound/Effect/itemget_1.mp3",
    "Sound/Effect/itemget_2.mp3",
    "Sound/Effect/itemget_3.mp3",
    "Sound/Effect/itemget_4.mp3",
    "Sound/Effect/itemget_5.mp3",
    "Sound/Effect/itemget_6.mp3",
    "Sound/Effect/itemget_7.mp3",
    "Sound/Effect/mine_1.mp3",
    "Sound/Effect/itemuse_dynomite_1.mp3",
    "Sound/Effect/itemuse_dynomite_2.mp3",
    "Sound/Effect/itemuse_dynomite_3.mp3",
    "Sound/Effect/itemuse_rocket_1.mp3",
    "Sound/Effect/itemuse_rocket_2.mp3",
    "Sound/Effect/pop_teleport.mp3",
    "Sound/Effect/pop_win.mp3",
    "Sound/Effect/rock_1.mp3",
    "Sound/Effect/rock_2.mp3",
    "Sound/Effect/rock_3.mp3",
    "Sound/Effect/ui_blockmove.mp3",
    "Sound/Effect/ui_countdown.mp3",
    "Sound/Effect/ui_fail.mp3",
    "Sound/Effect/ui_pause.mp3",
    "Sound/Effect/ui_quit.mp3",
    "Sound/Effect/ui_ready.mp3",
    "Sound/Effect/ui_restart.mp3",
};

// The title picture itself isn't listed, as init() has already made a sprite from it by the time
// these are loaded.
const std::array<const char*, 50> LoadingScene::PICTURES = {
    "GUI/StartGame/SelectMenu/img_logo.png",
    "GUI/StartGame/bg_land2.png",
    "GUI/StartGame/bg_land1.png",
    "GUI/StartGame/SelectMenu/btn_play.png",
    "GUI/StartGame/SelectMenu/btn_highscore.png",
    "GUI/StartGame/SelectMenu/btn_setting.png",
    "GUI/StartGame/SelectLand/bar_title.png",
    "GUI/StartGame/SelectLand/img_map1.png",
    "GUI/StartGame/SelectLand/img_map2.png",
    "GUI/StartGame/SelectLand/img_map3.png",
    "GUI/StartGame/SelectLand/img_map4.png",
    "GUI/StartGame/SelectLand/img_map5.png",
    "GUI/StartGame/SelectLand/img_pointer.png",
    "GUI/StartGame/img_shadow_pointer.png",
    "GUI/StartGame/btn_back.png",
    "GUI/StartGame/SelectLevel/img_pointer.png",
    "GUI/StartGame/SelectLevel/img_last_pointer.png",
    "GUI/StartGame/SelectLevel/img_star.png",
    "GUI/StartGame/SelectLevel/img_star_1.png",
    "GUI/StartGame/SelectLevel/img_lock.png",
    "GUI/PlayGame/bar_main.png",
    "GUI/PlayGame/progressbar_fuel.png",
    "GUI/PlayGame/bar_player.png",
    "GUI/PlayGame/bar_enemies.png",
    "GUI/PlayGame/bar_diamonds.png",
    "GUI/PlayGame/btn_pause.png",
    "GUI/PlayGame/PopupPause/bg.png",
    "GUI/btn.png",
    "GUI/StartGame/SettingGame/bg.png",
    "GUI/StartGame/SettingGame/setting_btn.png",
    "GUI/StartGame/SettingGame/bg_option.png",
    "GUI/StartGame/SettingGame/slide_btn.png",
    "GUI/StartGame/SettingGame/slide_bar.png",
    "GUI/StartGame/SettingGame/img_check_box.png",
    "GUI/StartGame/SettingGame/img_check.png",
    "GUI/PlayGame/btn_mine_normal.png",
    "GUI/PlayGame/btn_mine_disable.png",
    "GUI/PlayGame/btn_timebomb_normal.png",
    "GUI/PlayGame/btn_timebomb_disable.png",
    "GUI/PlayGame/btn_rocket_normal.png",
    "GUI/PlayGame/btn_rocket_disable.png",
    "GUI/PlayGame/btn_bomb_normal.png",
    "GUI/PlayGame/btn_bomb_disable.png",
    "GUI/PlayGame/number_circle.png",
    "GUI/Control/control_baseboard.png",
    "GUI/Control/control_joystick.png",
    "GUI/PlayGame/PopupLevelComplete/icon_star_small.png",
    "GUI/PlayGame/PopupLevelComplete/icon_star.png",
    "GUI/PlayGame/PopupLevelComplete/icon_star_fail.png",
    "GUI/PlayGame/PopupLevelComplete/icon_star_fail_small.png",
};

// Doesn't own the scene: the constructor sets it and the destructor clears it.
LoadingScene* LoadingScene::_instance = nullptr;

LoadingScene::LoadingScene()
{
    _instance = this;
}

LoadingScene::~LoadingScene()
{
    // A second scene made before this one dies has already taken the pointer over, and must keep
    // it.
    if (_instance == this) _instance = nullptr;
}

eng::RefPtr<LoadingScene> LoadingScene::create()
{
    eng::RefPtr<LoadingScene> scene(new LoadingScene());
    // A scene whose init() failed isn't returned; callers get null instead.
    return scene->init() ? scene : nullptr;
}

bool LoadingScene::init()
{
    if (!SceneDisplay::init()) return false;
    eng::RefPtr<eng::Sprite> picture = eng::Sprite::create("GUI/StartGame/bg.png");
    if (!picture) return false;
    FrontEnd::coverVisibleArea(picture.get());
    getLayerContainer()->baseLayer()->addChild(picture.get());
    return true;
}

void LoadingScene::onEnterTransitionDidFinish()
{
    SceneDisplay::onEnterTransitionDidFinish();
    // loadData() holds everything up while it works, so the 0.1 second wait gives the title
    // picture time to appear first.
    runAction(
        eng::Sequence::create(eng::DelayTime::create(LOAD_DELAY), eng::CallFunc::create([this] { loadData(); })).get());
}

void LoadingScene::openLevel(int land, int level)
{
    // Land 0, the initial value, stands for no target; the numbers aren't checked here.
    openLand = land;
    openLevelNumber = level;
}

void LoadingScene::loadData()
{
    // The returned objects aren't used; the calls are here so that both exist before the start
    // scene is built.
    AnimationManager::getInstance();
    DataManager::getInstance();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    for (const char* music : MUSIC) audio->preloadBackgroundMusic(music);
    for (const char* effect : EFFECTS) audio->preloadEffect(effect);
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    // The result isn't looked at here; it is a start scene that can't be built that ends the
    // loading with an error.
    for (const char* picture : PICTURES) textures->addImage(picture);

    eng::RefPtr<StartGameScene> start = StartGameScene::create();
    // The picture or font that is missing has been named.
    if (!start) exitOnAssetError("the start screen can't be built from the asset set");
    // openLevel(2, 5) leads to openLevelWhenSignedIn(2, 5) and a callback that starts the music
    // but doesn't show the menu. Without a target the callback does both.
    if (openLand > 0) {
        start->openLevelWhenSignedIn(openLand, openLevelNumber);
        start->setOnEnterCallback(
            [] { eng::AudioEngine::getInstance()->playBackgroundMusic(FrontEnd::MAIN_MUSIC, true); });
    } else {
        // Neither callback captures anything, so both can still run after this scene has been
        // replaced.
        start->setOnEnterCallback([] {
            eng::AudioEngine::getInstance()->playBackgroundMusic(FrontEnd::MAIN_MUSIC, true);
            FrontEnd::show(LAYER_MENU);
        });
    }
    // Comes last because the target and the callback must be set before the start scene enters.
    eng::Director::getInstance()->replaceScene(start.get());
}
