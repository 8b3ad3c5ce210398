/*
 * Builds the title scene and carries it from launch to a signed-in player. init registers the
 * panels, builds the pictures, switches input off and starts reload after a short delay; from then
 * on pollSignIn decides what happens. Input comes back only when a poll reports success, after the
 * saved data has been read. A level asked for through openLevelWhenSignedIn waits in two fields
 * until that same poll.
 */
#include "src/ui/StartGameScene.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/ui/BestStars.h"
#include "src/ui/ConnectionError.h"
#include "src/ui/FrontEnd.h"
#include "src/ui/LayerBuyItem.h"
#include "src/ui/LayerLoading.h"
#include "src/ui/LayerMenu.h"
#include "src/ui/LayerSelectLand.h"
#include "src/ui/LayerSelectLevel.h"
#include "src/ui/SettingGame.h"

namespace {

// Alpha 0: the cover starts out fully transparent. FADE_Z places it above the title pictures,
// which are added without a z of their own.
const eng::Color4B FADE_COLOR{254, 252, 248, 0};
constexpr int FADE_Z = 10;

} // namespace

StartGameScene* StartGameScene::_instance = nullptr;

StartGameScene::StartGameScene()
{
    _instance = this;
}

StartGameScene::~StartGameScene()
{
    // A newer scene may have put itself here already, and its pointer must survive the old scene's
    // end.
    if (_instance == this) _instance = nullptr;
}

eng::RefPtr<StartGameScene> StartGameScene::create()
{
    eng::RefPtr<StartGameScene> scene(new StartGameScene());
    return scene->init() ? scene : nullptr;
}

bool StartGameScene::init()
{
    if (!SceneDisplay::init() || !insertLayers() || !buildPictures()) return false;
    // Stays off through the delay and the sign-in, so that no panel can be used before the stars
    // and coins are loaded.
    FrontEnd::setInput(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(RELOAD_DELAY), eng::CallFunc::create([this] { reload(); }))
                  .get());
    return true;
}

bool StartGameScene::insertLayers()
{
    // The order of registration is the order of this list.
    eng::RefPtr<ConnectionError> connectionError = ConnectionError::create();
    // Made in full before anything is registered: if one panel is null, the scene fails with none
    // inserted. The popup has its own variable because its retry callback is set through its own
    // type.
    const eng::RefPtr<LayerDisplay> layers[] = {
        LayerMenu::create(),   LayerSelectLand::create(), LayerSelectLevel::create(), SettingGame::create(),
        LayerLoading::create(), LayerBuyItem::create(),    connectionError,          BestStars::create(),
    };
    for (const eng::RefPtr<LayerDisplay>& layer : layers)
        if (!layer) return false;
    connectionError->setRetry([this] { reload(); });
    for (const eng::RefPtr<LayerDisplay>& layer : layers) insertLayer(layer->getLayerId(), layer.get());
    return true;
}

bool StartGameScene::buildPictures()
{
    background = eng::Sprite::create("GUI/StartGame/bg.png");
    logoImage = eng::Sprite::create("GUI/StartGame/SelectMenu/img_logo.png");
    land1Image = eng::Sprite::create("GUI/StartGame/bg_land1.png");
    land2Image = eng::Sprite::create("GUI/StartGame/bg_land2.png");
    if (!background || !logoImage || !land1Image || !land2Image) return false;
    eng::Layer* base = getLayerContainer()->baseLayer();
    const eng::Director* director = eng::Director::getInstance();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const eng::Size visible = director->getVisibleSize();

    FrontEnd::coverVisibleArea(background.get());
    base->addChild(background.get());
    // The logo drops in and out: it stands on its bottom edge.
    logoImage->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    FrontEnd::placeByCorner(logoImage.get(), eng::Vec2(627.f, 430.f));
    base->addChild(logoImage.get());
    land2Image->setAnchorPoint(eng::Vec2(1.f, 0.f));
    // Both land pictures stand on the bottom of the visible area. With the origin at 0 and a width
    // of 960, this one ends at x = 960 and the other is centred on 480.
    land2Image->setPosition(origin + eng::Vec2(visible.width, 0.f));
    base->addChild(land2Image.get());
    land1Image->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    land1Image->setPosition(origin + eng::Vec2(visible.width / 2, 0.f));
    base->addChild(land1Image.get());
    fadeBackground = eng::LayerColor::create(FADE_COLOR);
    fadeBackground->setPosition(origin);
    base->addChild(fadeBackground.get(), FADE_Z);
    return true;
}

void StartGameScene::onVisibleSizeChanged(const eng::Size& visible)
{
    SceneDisplay::onVisibleSizeChanged(visible);
    FrontEnd::coverVisibleArea(background.get());
}

void StartGameScene::reload()
{
    // Cleared for each attempt, or a second failure would go unreported.
    failureShown = false;
    NativeUtils::userLogin();
    schedule([this](float) { pollSignIn(); }, POLL_INTERVAL, POLL_KEY);
    FrontEnd::show(LAYER_LOADING);
}

void StartGameScene::pollSignIn()
{
    // 1 means signed in and -1 failed. With any other answer nothing changes and the next poll
    // asks again. A failure doesn't stop the polling; only success unschedules it.
    const int answer = NativeUtils::isLoggedIn();
    if (answer == 1) {
        DataManager::getInstance()->loadStar();
        GameSingleton::getInstance()->coins = NativeUtils::getDataInt("coins");
        FrontEnd::hide(LAYER_LOADING);
        FrontEnd::setInput(true);
        unschedule(POLL_KEY);
        // A land above 0 marks a waiting request. The level list is shown first so that the shop
        // lies over it, and both fields are then cleared so that a later sign-in doesn't open them
        // again.
        if (openLand > 0) {
            FrontEnd::show(LAYER_SELECT_LEVEL, openLand);
            FrontEnd::show(LAYER_BUY_ITEM, openLevel);
            openLand = openLevel = 0;
        }
    } else if (answer == -1 && !failureShown) {
        // Told once per attempt: a poll between "Try Again" and the new
        // attempt still reads the old failure.
        failureShown = true;
        FrontEnd::show(LAYER_CONNECTION_ERROR);
        FrontEnd::hide(LAYER_LOADING);
    }
}

void StartGameScene::onExit()
{
    SceneDisplay::onExit();
    const std::string folder = getPictureFolder();
    if (!folder.empty()) eng::TextureCache::getInstance()->releaseTextures(folder);
}

// Taken from the texture the background has now, with the slash kept: "GUI/StartGame/bg.png" gives
// "GUI/StartGame/". A source without a slash gives an empty string, and onExit then releases
// nothing.
std::string StartGameScene::getPictureFolder() const
{
    const std::string& picture = background->getTexture()->getSource();
    const size_t slash = picture.rfind('/');
    return slash == std::string::npos ? std::string() : picture.substr(0, slash + 1);
}

void StartGameScene::returnToLevelList(int sender)
{
    // The callback runs later, when the scene enters, so it keeps its own copy of sender.
    setOnEnterCallback([sender] {
        eng::AudioEngine::getInstance()->playBackgroundMusic(FrontEnd::MAIN_MUSIC, true);
        FrontEnd::show(LAYER_SELECT_LEVEL, sender);
    });
}

// Only stores the request, so it must come before the poll that succeeds, and after init because
// it uses the logo. A land of 0 counts as no request.
void StartGameScene::openLevelWhenSignedIn(int land, int level)
{
    openLand = land;
    openLevel = level;
    // No menu comes to drop the title logo in, nor to take it away.
    logoImage->setOpacity(0);
}
