#include "src/app/GameOptions.h"

#include "engine/base/Log.h"

#include <charconv>
#include <cstring>

namespace {

bool readInt(const char* text, int& value)
{
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && ptr != text;
}

} // namespace

bool parseGameOptions(int argc, char** argv, GameOptions& options, std::vector<char*>& rest)
{
    rest.clear();
    bool landGiven = false, levelGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i > 0 && arg == "--offline") {
            options.offline = true;
            continue;
        }
        const bool ours = i > 0 && (arg == "--assets" || arg == "--land" || arg == "--level" || arg == "--script" ||
                                    arg == "--services");
        if (!ours) {
            rest.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) {
            eng::logError(arg + " needs a value");
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--assets") {
            options.assetRoot = value;
        } else if (arg == "--script") {
            options.scriptFile = value;
        } else if (arg == "--services") {
            const std::string services = value;
            if (services != "local" && services != "jni") {
                eng::logError("--services takes local or jni, not \"" + services + "\"");
                return false;
            }
            options.services = services == "jni" ? GameOptions::Services::JNI : GameOptions::Services::LOCAL;
        } else if (arg == "--land") {
            landGiven = true;
            if (!readInt(value, options.land) || options.land < 1 || options.land > 5) {
                eng::logError(std::string("--land takes a land from 1 to 5, not \"") + value + "\"");
                return false;
            }
        } else {
            levelGiven = true;
            if (!readInt(value, options.level) || options.level < 1) {
                eng::logError(std::string("--level takes a level from 1, not \"") + value + "\"");
                return false;
            }
        }
    }
    if (landGiven != levelGiven) {
        eng::logError("--land and --level go together");
        return false;
    }
    if (options.offline && options.services == GameOptions::Services::JNI) {
        eng::logError("--offline goes with the local services only");
        return false;
    }
    if (!options.scriptFile.empty() && !landGiven) {
        eng::logError("--script steers a level: give --land and --level too");
        return false;
    }
    return true;
}
