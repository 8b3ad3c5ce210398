// The time one rewind takes at the end of the longest committed solution
// (land 4 level 10): the level built again and about 16,300 ticks of its
// recording played into it, unseen. The screen holds still for that long;
// the aim is 30 ms or less.

#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "src/app/AppDelegate.h"
#include "src/app/GameOptions.h"
#include "src/replay/Rewind.h"
#include "src/world/MainGameScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Where the committed solution has played this far, the door still ahead.
constexpr unsigned int PLAYED = 16600;

void BM_RewindAtTheEndOfTheLongestSolution(benchmark::State& state)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "quarvo-rewind-bench").string() + "/";
    std::filesystem::create_directories(folder);
    MainGameScene::setSeedSource([] { return 0u; });
    GameOptions options;
    options.assetRoot = QUARVO_ASSET_ROOT;
    options.land = 4;
    options.level = 10;
    options.scriptFile = QUARVO_FIXTURES "/scripts/land4_level10_win.txt";
    uint64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::HeadlessRunner runner;
        eng::FileUtils::getInstance()->setWritablePath(folder);
        AppDelegate app(options);
        if (!runner.launch(app) || !MainGameScene::_instance) {
            state.SkipWithError("land 4 level 10 can't be started");
            break;
        }
        while (MainGameScene::_instance->getCurrentMainLoop() < PLAYED) runner.step();
        MainGameScene& scene = *MainGameScene::_instance;
        state.ResumeTiming();
        MainGameScene* rebuilt = Rewind::perform(scene);
        state.PauseTiming();
        if (!rebuilt) {
            state.SkipWithError("the rewind was refused");
            break;
        }
        ticks += rebuilt->getCurrentMainLoop();
        state.ResumeTiming();
    }
    state.counters["ticks_played_again"] = benchmark::Counter(double(ticks), benchmark::Counter::kAvgIterations);
    MainGameScene::setSeedSource(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_RewindAtTheEndOfTheLongestSolution)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
