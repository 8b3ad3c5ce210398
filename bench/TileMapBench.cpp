/*
 * Times two costs of tile maps on generated files: loading a CSV map, and drawing one layer into a
 * render queue. Both benchmarks get their file from bigMap() before the timed loop, so writing it
 * is not measured. The load is repeated in each iteration, while drawing loads the map once and
 * refills the same queue.
 */
#include "engine/io/TmxMap.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/TileMapNode.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A square map of `side` x `side` tiles on the fixture tileset, written once.
std::string bigMap(int side)
{
    auto dir = std::filesystem::temp_directory_path() / "quarvo_bench";
    std::filesystem::create_directories(dir);
    auto path = dir / ("map_" + std::to_string(side) + ".tmx");
    std::ofstream out(path);
    out << "<map orientation=\"orthogonal\" width=\"" << side << "\" height=\"" << side
        << "\" tilewidth=\"59\" tileheight=\"59\"><tileset firstgid=\"1\" name=\"codes\" tilewidth=\"59\" "
           "tileheight=\"59\" tilecount=\"40\" columns=\"8\"><image source=\""
        << QUARVO_FIXTURES << "/tmx/codes.png\" width=\"472\" height=\"295\"/></tileset>"
        << "<layer name=\"BackGround\" width=\"" << side << "\" height=\"" << side << "\"><data encoding=\"csv\">";
    // Ids run 1 to 31 and start again, never 0, which in TMX means an empty cell.
    for (int i = 0; i < side * side; ++i) out << (i ? "," : "") << (i % 31) + 1;
    out << "</data></layer></map>";
    // The stream closes as the function returns, so the caller opens a complete file.
    return path.string();
}

void BM_LoadCsvMap(benchmark::State& state)
{
    std::string path = bigMap(int(state.range(0)));
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(eng::TmxMap::load(path, error));
    }
    // Counts tiles, not maps: side 64 gives 4,096 items per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_LoadCsvMap)->Arg(64)->Arg(512);

// Drawing one screen of a layer costs the same whatever the map's size.
void BM_DrawVisibleTiles(benchmark::State& state)
{
    eng::RefPtr<eng::TileMapNode> map = eng::TileMapNode::create(bigMap(int(state.range(0))));
    if (!map) {
        state.SkipWithError("map not loaded");
        return;
    }
    eng::TileLayerNode* layer = map->getLayer("BackGround");
    eng::AffineTransform middle;
    // Shifts by half the map's size in pixels: -64 * 59 * 0.5 = -1888 for side 64.
    middle.tx = -float(state.range(0)) * 59.f * 0.5f;
    middle.ty = middle.tx;
    eng::RenderQueue queue;
    for (auto _ : state) {
        // Without this the quads of all iterations would pile up, and the counter below would not
        // be one draw's.
        queue.clear();
        layer->draw(queue, middle, 0);
        benchmark::DoNotOptimize(queue.quads().data());
    }
    state.counters["quads"] = double(queue.quads().size());
}
BENCHMARK(BM_DrawVisibleTiles)->Arg(64)->Arg(1024);

} // namespace

BENCHMARK_MAIN();
