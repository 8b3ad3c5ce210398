/*
 * Loads the fixture animations into the shared store and tears them down again, and makes bare
 * test objects.
 */
#include "GameTestSupport.h"

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "src/objects/AnimationManager.h"

#include <cstdio>

void useFixtureAnimations()
{
    eng::FileUtils::getInstance()->setAssetRoot(QUARVO_FIXTURES "/anim");
    // Called for its side effect of creating the store, which has to come after the asset root is
    // set.
    AnimationManager::getInstance();
}

void dropAnimations()
{
    delete AnimationManager::_instance;
    // Cleared so that nothing reaches the deleted store through the static pointer.
    AnimationManager::_instance = nullptr;
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
}

eng::SpriteFrame* fixtureFrame(const AnimationKey& key, int animationId, int frame)
{
    char name[128];
    // The frame number is padded to four digits, so animation 2, frame 7 ends in
    // "/2/image0007.png".
    std::snprintf(name, sizeof name, "%s/%d/image%.4d.png", key.toString().c_str(), animationId, frame);
    return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

eng::RefPtr<TestObject> TestObject::create(const AnimationKey& key)
{
    eng::RefPtr<TestObject> object(new TestObject());
    return object->initWithKey(key) ? object : nullptr;
}

eng::RefPtr<TestCharacter> TestCharacter::create()
{
    eng::RefPtr<TestCharacter> character(new TestCharacter());
    return character->initWithKey(AnimationKey::HAMMER_KEY) ? character : nullptr;
}
