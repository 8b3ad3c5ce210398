// The star record as stored under "userData". What the game stores back must
// read again as the same record, untouched.
#include "engine/io/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/platform/LocalServices.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool servicesReady = [] {
        eng::FileUtils::getInstance()->setWritablePath(scratchFolder());
        NativeUtils::setServices(std::make_unique<LocalServices>(std::make_unique<ValueStore>()));
        return true;
    }();
    (void)servicesReady;
    // A manager of its own each time: the game reads the record once a run,
    // and a document's memory pool only goes with the document.
    DataManager manager;
    NativeUtils::updateData("userData", inputText(data, size));
    manager.loadStar();
    const std::string stored = NativeUtils::getDataString("userData");
    const int total = manager.getTotalStars();
    manager.loadStar();
    if (NativeUtils::getDataString("userData") != stored || manager.getTotalStars() != total)
        fuzzFault("the stored star record changes when read again");
    manager.updateStar(1, 1, 3);
    return 0;
}
