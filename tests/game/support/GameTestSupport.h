#pragma once

#include "engine/base/Ref.h"
#include "src/objects/DataObject.h"
#include "src/world/MainGameScene.h"

#include <string>

// Points asset lookup at the small frame lists of tests/fixtures/anim and
// creates the animation store from them (one store read from the shipped
// assets by an earlier test goes first).
void useFixtureAnimations();
// Drops a store that useFixtureAnimations made, so that the game reads its
// own frame lists (and their frame counts) when it next asks for the store.
void useShippedAnimations();
// Drops the animation store with the sprite frames and textures it holds:
// the next AnimationManager::getInstance() reads the frame lists anew, from
// the asset root and with the GL context (or none) current then.
void dropAnimations();

// The cached frame "TYPE_id_variant/animation/imageNNNN.png".
eng::SpriteFrame* fixtureFrame(const AnimationKey& key, int animationId, int frame);

// A plain world object of any key, counting its hooks.
class TestObject : public DataObject {
public:
    static eng::RefPtr<TestObject> create(const AnimationKey& key);

    int stateToAnimation(State state) const override { return state == IDLE ? 0 : state == MOVE ? 1 : -1; }
    void inputUpdate() override { ++inputCalls; }
    void onDestroyObject() override { ++destroyHookCalls; }

    int inputCalls = 0;
    int destroyHookCalls = 0;

protected:
    TestObject() = default;
};

// A character: an object with a tint and a per-tick displacement.
class TestCharacter : public TestObject, public Tinted, public DeltaReporter {
public:
    static eng::RefPtr<TestCharacter> create();

    void setTintValue(float value) override { tint = value; }
    void setDelta(const eng::Vec2& d) override { delta = d; }

    float tint = 1.f;
    eng::Vec2 delta;

private:
    TestCharacter() = default;
};
