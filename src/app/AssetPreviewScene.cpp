/*
 * Builds one screen in layers: a colour and a picture at the base, a centred grid of animated
 * sprites in the game layer, text in the interface layer, and a shop layer when one can be
 * created. openShopOnEnter only records a request, so it belongs after init and before the scene
 * is entered; onEnter carries the request out once and clears it. Each update raises one shared
 * tick that drives the whole grid in step.
 */
#include "src/app/AssetPreviewScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ImageView.h"
#include "src/app/GameSingleton.h"
#include "src/objects/AnimationManager.h"
#include "src/framework/TransitionManager.h"
#include "src/objects/Avatar.h"
#include "src/ui/LayerBuyItem.h"

namespace {

class PreviewAvatar : public Avatar {
public:
    // Null when the sprite can't be set up from its key; init then gives up the whole screen.
    static eng::RefPtr<PreviewAvatar> create(const AnimationKey& key)
    {
        eng::RefPtr<PreviewAvatar> avatar(new PreviewAvatar());
        return avatar->initWithKey(key) ? avatar : nullptr;
    }
};

constexpr int COLUMNS = 11;
constexpr float SPACING = 96.f;
const eng::Color4B INTERFACE_PURPLE{53, 30, 95, 255};

} // namespace

const char* const AssetPreviewScene::BACKGROUND = "GUI/StartGame/bg.png";
const char* const AssetPreviewScene::MAIN_THEME = "Sound/BackgroundMusic/bgm_main.mp3";
const char* const AssetPreviewScene::HINT = "To play a level, start the game with --land L --level N (land 1 to 5)";

eng::RefPtr<AssetPreviewScene> AssetPreviewScene::create()
{
    eng::RefPtr<AssetPreviewScene> scene(new AssetPreviewScene());
    return scene->init() ? scene : nullptr;
}

bool AssetPreviewScene::init()
{
    if (!SceneDisplay::init()) return false;
    AnimationManager::getInstance();

    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 centre(visible.width / 2, visible.height / 2);
    eng::Layer* base = getLayerContainer()->baseLayer();
    base->addChild(eng::LayerColor::create(INTERFACE_PURPLE, visible.width, visible.height));
    // The title picture, scaled to the visible height; the colour shows
    // where a very wide screen reaches past it.
    if (eng::RefPtr<eng::ImageView> picture = eng::ImageView::create(BACKGROUND)) {
        picture->setPosition(centre);
        picture->setScale(GameSingleton::getInstance()->getScaleFixWith());
        base->addChild(picture);
    }

    const std::vector<AnimationKey>& keys = AnimationManager::gameAnimationKeys();
    // Rounded up so that a partly filled last row counts: 23 keys give (23 + 10) / 11 = 3 rows.
    const int rows = (int(keys.size()) + COLUMNS - 1) / COLUMNS;
    // Position of the top left sprite. Eleven columns span 960 points, so it lies 480 left of the
    // centre; with 3 rows it lies 96 + 40 = 136 above it.
    const eng::Vec2 first(centre.x - SPACING * (COLUMNS - 1) / 2, centre.y + 40.f + SPACING * (rows - 1) / 2);
    for (size_t i = 0; i < keys.size(); ++i) {
        eng::RefPtr<PreviewAvatar> avatar = PreviewAvatar::create(keys[i]);
        if (!avatar) return false;
        // Key 12 lands in column 1 of row 1: 96 points to the right of the first sprite and 96
        // below it.
        avatar->setPosition(first + eng::Vec2(SPACING * float(i % COLUMNS), -SPACING * float(i / COLUMNS)));
        getLayerContainer()->gameLayer()->addChild(avatar);
        // The list holds plain pointers, so the avatars must stay children of the game layer for
        // as long as update runs.
        avatars_.push_back(avatar.get());
    }

    // Without its pictures there is no shop; the screen is shown all the same.
    if (eng::RefPtr<LayerBuyItem> shop = LayerBuyItem::create()) insertLayer(LAYER_BUY_ITEM, shop.get());

    addText("QUARVO", 72.f, 8, eng::Vec2(centre.x, visible.height - 70.f));
    addText(HINT, 30.f, 4, eng::Vec2(centre.x, 60.f));
    // The front end's own screens will play it; until then this one does.
    setOnEnterCallback([] { eng::AudioEngine::getInstance()->playBackgroundMusic(MAIN_THEME, true); });
    scheduleUpdate();
    return true;
}

bool AssetPreviewScene::openShopOnEnter(int land, int level)
{
    if (!getLayer(LAYER_BUY_ITEM)) {
        eng::logError("the pre-level shop's pictures or fonts can't be loaded");
        return false;
    }
    GameSingleton::getInstance()->currentLand = land;
    // Levels passed here have to differ from 0, which onEnter reads as no request.
    shopLevel_ = level;
    return true;
}

void AssetPreviewScene::onEnter()
{
    SceneDisplay::onEnter();
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    eng::AudioEngine::getInstance()->playBackgroundMusic("Sound/BackgroundMusic/bgm_main.mp3", true);
    if (shopLevel_ == 0) return;
    TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_BUY_ITEM, eng::Integer::create(shopLevel_).get());
    // Cleared after use, so entering the screen again, as on the way back from a level, doesn't
    // reopen the shop.
    shopLevel_ = 0;
}

void AssetPreviewScene::addText(const std::string& text, float size, int outline, const eng::Vec2& position)
{
    eng::RefPtr<eng::Label> label = eng::Label::createWithTTF(text, "fonts/GROBOLD.ttf", size);
    if (!label) return;
    label->enableOutline(INTERFACE_PURPLE, outline);
    label->setPosition(position);
    getLayerContainer()->guiLayer()->addChild(label);
}

void AssetPreviewScene::update(float dt)
{
    // Raised before use: the first tick the avatars get is 1.
    ++tick_;
    for (Avatar* avatar : avatars_) avatar->animUpdate(tick_);
}
