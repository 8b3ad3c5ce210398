#pragma once

#include "tests/game/support/PlaygroundSupport.h"
#include "engine/platform/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <memory>

// A level drawn as rows of characters, played by the Director frame by
// frame, so that its interface runs: touches reach the widgets, the
// clock ticks with the engine's time.
class RunningLevel : public ::testing::Test {
protected:
    // Play starts at once, without the banner.
    void start(const Rows& rows, const MapData& goal);
    void TearDown() override;

    // Runs frames; the grid is checked after each as Playground::tick checks it.
    void frames(unsigned n);
    void touch(eng::TouchPhase phase, float x, float y) { runner->touch(phase, eng::Vec2(x, y)); }
    void tap(float x, float y) { runner->tap(eng::Vec2(x, y)); }
    size_t soundCount(const std::string& file) const;

    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<Playground> world;
    MainGameScene* scene = nullptr;
    Player* player = nullptr;
};
