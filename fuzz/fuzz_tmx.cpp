// TMX maps with their tile sets. The input is the map, then optionally a NUL
// byte and the tile set file that every external tile set of the map reads.
#include "engine/io/TmxMap.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = inputText(data, size);
    const size_t split = input.find('\0');
    const std::string map = input.substr(0, split);
    const std::string tileset = split == std::string::npos ? std::string() : input.substr(split + 1);
    const std::string path = "maps/level.tmx";
    auto read = [&](const std::string& file) -> std::optional<std::string> {
        if (file == path) return map;
        if (split == std::string::npos) return std::nullopt;
        return tileset;
    };
    std::string error;
    if (auto loaded = eng::TmxMap::load(path, read, error)) {
        // Every reader of the map asks for tiles through these.
        for (const eng::TmxLayer& layer : loaded->getLayers())
            for (int row = 0; row < layer.height; ++row)
                for (int column = 0; column < layer.width; ++column) loaded->tilesetForGid(layer.gidAt(column, row));
    } else if (error.empty()) {
        fuzzFault("a refused map with no error line");
    }
    return 0;
}
