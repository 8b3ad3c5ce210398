/*
 * Checks the scene that holds six layer containers, its registry of panels keyed by layer id, and
 * the defaults of a bare panel. Panels go in through insertLayer and are found again with
 * getLayer, while being put on screen is a separate step. Entering a scene hands it to the
 * TransitionManager singleton, whose state outlives a single test, so the scenes entered here are
 * exited and released again. Ownership is read from reference counts, in which the test's own
 * RefPtr accounts for one.
 */
#include "engine/base/Value.h"
#include "src/framework/SceneDisplay.h"
#include "src/framework/TransitionManager.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneDisplay, HasSixNamedContainerLayersInDrawOrder)
{
    auto scene = SceneDisplay::create();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->getChildrenCount(), 6u);
    const std::pair<const char*, int> rows[] = {{"base", 0}, {"game", 1}, {"effect", 3},
                                                {"gui", 2},  {"popup", 4}, {"loading", 5}};
    LayerContainer* container = scene->getLayerContainer();
    for (const auto& [name, z] : rows) {
        SCOPED_TRACE(name);
        eng::Node* layer = scene->getChildByName(name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), z);
        // The cast works because a container's index and its z order are the same number: game is
        // 1 in both, gui is 2.
        EXPECT_EQ(container->getLayerByIndex(LAYER_INDEX(z)), layer);
    }
    EXPECT_EQ(container->baseLayer()->getName(), "base");
    EXPECT_EQ(container->gameLayer()->getName(), "game");
    EXPECT_EQ(container->guiLayer()->getName(), "gui");
    EXPECT_EQ(container->effectLayer()->getName(), "effect");
    EXPECT_EQ(container->popupLayer()->getName(), "popup");
    EXPECT_EQ(container->loadingLayer()->getName(), "loading");

    // Drawn bottom to top: the effect layer covers the interface, popups and
    // the loading overlay cover both.
    std::vector<std::string> drawn;
    for (const auto& child : scene->getChildren()) drawn.push_back(child->getName());
    EXPECT_EQ(drawn, (std::vector<std::string>{"base", "game", "gui", "effect", "popup", "loading"}));
}

TEST(SceneDisplay, InsertLayerRefusesATakenIdAndKeepsTheFirstPanel)
{
    auto scene = SceneDisplay::create();
    auto first = LayerDisplay::create();
    auto second = LayerDisplay::create();
    EXPECT_TRUE(scene->insertLayer(LAYER_PAUSE, first));
    // One reference is the test's own and one is the registry's; the refused panel below stays at
    // 1.
    EXPECT_EQ(first->getReferenceCount(), 2);
    EXPECT_FALSE(scene->insertLayer(LAYER_PAUSE, second));
    EXPECT_EQ(second->getReferenceCount(), 1);
    EXPECT_EQ(scene->getLayer(LAYER_PAUSE), first.get());
    EXPECT_EQ(first->getParent(), nullptr);  // registered, not shown

    // LAYER_NONE is refused although nothing is stored under it, so a panel without an identity
    // can't be registered.
    EXPECT_FALSE(scene->insertLayer(LAYER_NONE, second));
    EXPECT_EQ(scene->getLayer(LAYER_NONE), nullptr);
    EXPECT_EQ(scene->getLayer(LAYER_MENU), nullptr);

    scene.reset();
    EXPECT_EQ(first->getReferenceCount(), 1);  // the scene let its panels go
}

TEST(SceneDisplay, EnteringMakesItTheSceneOfTheTransitions)
{
    TransitionManager* transitions = TransitionManager::getInstance();
    auto first = SceneDisplay::create();
    auto second = SceneDisplay::create();
    // Called by hand, without the Director, so both scenes also need their onExit before they are
    // released.
    first->onEnter();
    EXPECT_EQ(transitions->getCurrentScene(), first.get());
    second->onEnter();
    EXPECT_EQ(transitions->getCurrentScene(), second.get());
    EXPECT_TRUE(second->isRunning());
    second->onExit();
    first->onExit();
    // This drops the last reference to the current scene. The manager must then answer null, and
    // it doesn't fall back to the first scene, which is still alive.
    second.reset();
    EXPECT_EQ(transitions->getCurrentScene(), nullptr);
}

TEST(LayerDisplay, StartsWithoutIdentityAndHoldsItsSender)
{
    auto layer = LayerDisplay::create();
    EXPECT_EQ(layer->getLayerId(), LAYER_NONE);
    EXPECT_EQ(layer->getLayerIndex(), LAYER_INDEX_NONE);
    EXPECT_EQ(layer->getSender(), nullptr);
    EXPECT_EQ(layer->getBackground(), nullptr);
    ASSERT_NE(layer->getWidgetWindow(), nullptr);

    auto level = eng::Integer::create(7);
    layer->setSender(level);
    EXPECT_EQ(level->getReferenceCount(), 2);
    // The sender comes back as a general type, so the reader has to know which class was sent.
    EXPECT_EQ(static_cast<eng::Integer*>(layer->getSender())->getValue(), 7);
    layer->setSender(nullptr);  // read and dropped
    EXPECT_EQ(level->getReferenceCount(), 1);
}

} // namespace
