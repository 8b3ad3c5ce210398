// Headless replay speed over every committed level solution
// (tests/fixtures/recordings): each iteration plays all of them through
// `quarvo-sim --replay`, building each level and checking its final hash.
// Reports frames of play per second and how many times faster than real
// time (60 frames a second) that is.

#include "src/replay/Recording.h"
#include "src/sim/SimRunner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

struct Solution {
    std::string path;
    uint64_t frames = 0;
};

std::vector<Solution> solutions()
{
    std::vector<Solution> found;
    for (const auto& entry : std::filesystem::directory_iterator(QUARVO_FIXTURES "/recordings")) {
        const RecordingResult recording = loadRecording(entry.path().string());
        if (recording.recording) found.push_back({entry.path().string(), recording.recording->frames});
    }
    std::sort(found.begin(), found.end(), [](const Solution& a, const Solution& b) { return a.path < b.path; });
    return found;
}

void BM_ReplayAllSolutions(benchmark::State& state)
{
    const std::vector<Solution> all = solutions();
    if (all.empty()) {
        state.SkipWithError("no recordings in " QUARVO_FIXTURES "/recordings");
        return;
    }
    uint64_t frames = 0;
    for (auto _ : state) {
        for (const Solution& solution : all) {
            const char* argv[] = {"--replay", solution.path.c_str()};
            std::ostringstream out, err;
            if (runSimulation(2, argv, out, err) != 0) {
                state.SkipWithError(err.str().c_str());
                return;
            }
            frames += solution.frames;
            benchmark::DoNotOptimize(out.str().size());
        }
    }
    state.counters["recordings"] = double(all.size());
    state.counters["ticks_per_second"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["times_real_time"] = benchmark::Counter(double(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayAllSolutions)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
