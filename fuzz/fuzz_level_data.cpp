// "Maps/map_data_<land>.json", the goals and free weapons of each level. A
// file that is no JSON object ends the game as a broken asset set (the
// ordinary tests cover that), so only JSON objects reach the reader here.
#include "engine/io/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "src/data/DataManager.h"
#include "src/data/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const DataManager& manager = *[] {
        eng::FileUtils::getInstance()->setWritablePath(scratchFolder());
        eng::FileUtils::getInstance()->setAssetRoot(scratchFolder());
        eng::FileUtils::getInstance()->setSearchPaths({"res"});
        return new DataManager();
    }();
    const std::string text = inputText(data, size);
    rapidjson::Document doc;
    if (!parseJson(text, doc).empty() || !doc.IsObject()) return 0;
    writeScratchFile(scratchFolder() + "res/Maps/map_data_1.json", text);
    for (int level = 0; level <= 3; ++level) manager.getMapDataAtLevel(1, level);
    return 0;
}
