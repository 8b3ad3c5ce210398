// "data/map_level_<land>.json", the level buttons of a land.
#include "engine/io/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "src/data/DataManager.h"

// The scratch folder is made the asset root before the one DataManager is built, so asking for
// land 1 looks for the file just written. The manager is kept across inputs and deliberately not
// destroyed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const DataManager& manager = *[] {
        eng::FileUtils::getInstance()->setWritablePath(scratchFolder());
        eng::FileUtils::getInstance()->setAssetRoot(scratchFolder());
        eng::FileUtils::getInstance()->setSearchPaths({"res"});
        return new DataManager();
    }();
    writeScratchFile(scratchFolder() + "res/data/map_level_1.json", inputText(data, size));
    manager.getPositionAtLevel(1);
    return 0;
}
