/*
 * Switches the single animation store between the fixture frame lists and the shipped ones, and
 * makes test objects outside a level. fixtureStore tells the two kinds of store apart by address,
 * so a switch drops a store only when it is of the other kind.
 */
#include "tests/game/support/GameTestSupport.h"

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "src/objects/AnimationManager.h"

#include <cstdio>

namespace {

// The store useFixtureAnimations made, while it lasts.
AnimationManager* fixtureStore = nullptr;

} // namespace

void useFixtureAnimations()
{
    // Both are null before first use and equal on a repeated call, so neither case drops anything.
    if (AnimationManager::_instance != fixtureStore) dropAnimations();
    eng::FileUtils::getInstance()->setAssetRoot(QUARVO_FIXTURES "/anim");
    fixtureStore = AnimationManager::getInstance();
}

void useShippedAnimations()
{
    if (AnimationManager::_instance && AnimationManager::_instance == fixtureStore) dropAnimations();
}

void dropAnimations()
{
    // Cleared too, since a later store could get the same address and pass for the fixture one.
    fixtureStore = nullptr;
    delete AnimationManager::_instance;
    AnimationManager::_instance = nullptr;
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
}

eng::SpriteFrame* fixtureFrame(const AnimationKey& key, int animationId, int frame)
{
    char name[128];
    // Frame 7 becomes image0007.png.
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
