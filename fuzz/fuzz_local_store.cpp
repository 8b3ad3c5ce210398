// local_store.json. Whatever it holds, the file the store leaves behind must
// read back as the same values without being kept aside.
#include "fuzz/FuzzSupport.h"
#include "src/platform/ValueStore.h"

#include <filesystem>

namespace {

struct OpenedStore : FileValueStore {
    using FileValueStore::FileValueStore;
    const auto& values() const { return values_; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = scratchFolder() + "local_store.json";
    clearScratchFolder();
    writeScratchFile(path, inputText(data, size));
    OpenedStore first(path);
    clearScratchFolder("local_store.json");
    OpenedStore again(path);
    std::error_code ec;
    if (std::filesystem::exists(path + ".bad", ec)) fuzzFault("the store written back does not read back");
    if (again.values() != first.values()) fuzzFault("the store reads back other values than it kept");
    return 0;
}
