// The runner scripts of quarvo-sim.
#include "fuzz/FuzzSupport.h"
#include "src/sim/SimScript.h"

// Parsing must yield either commands or an error text. Commands may share a frame but not go back:
// frames 5, 5, 9 pass, 5, 3 aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    auto commands = parseSimScript(inputText(data, size), error);
    if (!commands && error.empty()) fuzzFault("a refused script with no error line");
    if (commands)
        for (size_t i = 1; i < commands->size(); ++i)
            if ((*commands)[i].frame < (*commands)[i - 1].frame) fuzzFault("commands out of frame order");
    return 0;
}
