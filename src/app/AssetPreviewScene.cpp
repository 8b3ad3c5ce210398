#include "src/app/AssetPreviewScene.h"

#include "engine/scene/Director.h"
#include "src/objects/AnimationManager.h"
#include "src/objects/Avatar.h"

namespace {

class PreviewAvatar : public Avatar {
public:
    static eng::RefPtr<PreviewAvatar> create(const AnimationKey& key)
    {
        eng::RefPtr<PreviewAvatar> avatar(new PreviewAvatar());
        return avatar->initWithKey(key) ? avatar : nullptr;
    }
};

constexpr int COLUMNS = 11;
constexpr float SPACING = 96.f;

} // namespace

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
    getLayerContainer()->baseLayer()->addChild(
        eng::LayerColor::create(eng::Color4B{53, 30, 95, 255}, visible.width, visible.height));

    const std::vector<AnimationKey>& keys = AnimationManager::gameAnimationKeys();
    const int rows = (int(keys.size()) + COLUMNS - 1) / COLUMNS;
    const eng::Vec2 first(visible.width / 2 - SPACING * (COLUMNS - 1) / 2, visible.height / 2 + SPACING * (rows - 1) / 2);
    for (size_t i = 0; i < keys.size(); ++i) {
        eng::RefPtr<PreviewAvatar> avatar = PreviewAvatar::create(keys[i]);
        if (!avatar) return false;
        avatar->setPosition(first + eng::Vec2(SPACING * float(i % COLUMNS), -SPACING * float(i / COLUMNS)));
        getLayerContainer()->gameLayer()->addChild(avatar);
        avatars_.push_back(avatar.get());
    }
    scheduleUpdate();
    return true;
}

void AssetPreviewScene::update(float dt)
{
    ++tick_;
    for (Avatar* avatar : avatars_) avatar->animUpdate(tick_);
}
