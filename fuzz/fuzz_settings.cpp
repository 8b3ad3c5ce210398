// setting.json as the game reads it at start. Whatever it holds, the file the
// game leaves behind must read back without being kept aside.
#include "engine/io/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "src/data/DataManager.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = [] {
        eng::FileUtils::getInstance()->setWritablePath(scratchFolder());
        return scratchFolder() + "setting.json";
    }();
    clearScratchFolder();
    writeScratchFile(path, inputText(data, size));
    {
        DataManager manager;
        manager.saveGameSetting();
    }
    clearScratchFolder("setting.json");
    DataManager again;
    std::error_code ec;
    if (std::filesystem::exists(path + ".bad", ec)) fuzzFault("the settings written back do not read back");
    return 0;
}
