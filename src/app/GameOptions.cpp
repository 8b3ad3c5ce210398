/*
 * Turns the command line into GameOptions and checks it in two stages. parseGameOptions takes out
 * the arguments meant for the game, passes the others on, and tests which options go together only
 * after reading them all, so their order on the command line does not matter. missingOfOptions
 * then looks on the disk for the level, script and recording they name. The first logs its error
 * and returns false, while the second returns its line for the caller to show. The rest finds the
 * asset folder and writes the help and version texts.
 */
#include "src/app/GameOptions.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "src/sim/SimScript.h"
#include "src/world/TileMap.h"

#include <charconv>
#include <cstring>
#include <cstdlib>
#include <filesystem>

namespace {

// Accepts the text only when the whole of it is one decimal number that fits an int: "12" gives
// 12, while "12x", " 12", "+12" and "" are refused. A refused "12x" has still written 12 to value,
// so callers must not use value after false.
bool readInt(const char* text, int& value)
{
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && ptr != text;
}

// One of the playback speeds: a power of two from 1/4 to 64.
bool readSpeed(const char* text, double& speed)
{
    // The spelling has to match exactly, so "1.0" and ".5" are refused although their values are
    // in the list. speed is written only on a match.
    for (const char* name : {"0.25", "0.5", "1", "2", "4", "8", "16", "32", "64"})
        if (std::strcmp(text, name) == 0) {
            speed = std::strtod(name, nullptr);
            return true;
        }
    return false;
}

} // namespace

bool parseGameOptions(int argc, char** argv, GameOptions& options, std::vector<char*>& rest)
{
    // Only rest is emptied. Fields of options that no argument names keep what they held before
    // the call.
    rest.clear();
    bool landGiven = false, levelGiven = false, speedGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // Index 0 is the program name and never counts as an option, so it always goes to rest.
        bool* flag = i == 0              ? nullptr
                     : arg == "--offline" ? &options.offline
                     : arg == "--help"    ? &options.help
                     : arg == "--version" ? &options.version
                                          : nullptr;
        if (flag) {
            *flag = true;
            continue;
        }
        const bool ours = i > 0 && (arg == "--assets" || arg == "--land" || arg == "--level" || arg == "--script" ||
                                    arg == "--services" || arg == "--replay" || arg == "--speed" || arg == "--seed" ||
                                    arg == "--map");
        if (!ours) {
            // The pointers of argv itself are passed on, not copies of the text, so rest is valid
            // only as long as argv is.
            rest.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) {
            eng::logError(arg + " needs a value");
            return false;
        }
        // The next argument is the value whatever it looks like: "--assets --help" sets the folder
        // to "--help" and prints no help.
        const char* value = argv[++i];
        if (arg == "--assets") {
            options.assetRoot = value;
        } else if (arg == "--script") {
            options.scriptFile = value;
        } else if (arg == "--replay") {
            options.replayFile = value;
        } else if (arg == "--map") {
            // Resolved against the current folder now, so a later change of folder doesn't matter:
            // "maps/../a.tmx" given in /tmp becomes "/tmp/a.tmx".
            options.mapFile = std::filesystem::absolute(value).lexically_normal().string();
        } else if (arg == "--speed") {
            speedGiven = true;
            if (!readSpeed(value, options.replaySpeed)) {
                eng::logError("--speed takes 0.25, 0.5, 1, 2, 4, 8, 16, 32 or 64, not " + eng::quoted(value));
                return false;
            }
        } else if (arg == "--seed") {
            int seed = 0;
            // Read as an int, so seeds run from 0 to 2147483647, and a negative one is refused
            // before the cast could wrap it. 0 is a real seed, because the optional tells it from
            // none given.
            if (!readInt(value, seed) || seed < 0) {
                eng::logError("--seed takes a number from 0, not " + eng::quoted(value));
                return false;
            }
            options.seed = uint32_t(seed);
        } else if (arg == "--services") {
            const std::string services = value;
            if (services != "local" && services != "jni") {
                eng::logError("--services takes local or jni, not " + eng::quoted(services));
                return false;
            }
            options.services = services == "jni" ? GameOptions::Services::JNI : GameOptions::Services::LOCAL;
        } else if (arg == "--land") {
            landGiven = true;
            if (!readInt(value, options.land) || options.land < 1 || options.land > 5) {
                eng::logError("--land takes a land from 1 to 5, not " + eng::quoted(value));
                return false;
            }
        } else {
            // Only "--level" gets here. A name added to the list in `ours` needs a branch of its
            // own above, or its value would be read as a level. The highest level depends on the
            // land's files and is checked in missingOfOptions.
            levelGiven = true;
            if (!readInt(value, options.level) || options.level < 1) {
                eng::logError("--level takes a level from 1, not " + eng::quoted(value));
                return false;
            }
        }
    }
    // Help and version skip the checks on combinations, so "--help --land 2" succeeds, but a bad
    // value has already failed in the loop.
    if (options.help || options.version) return true;
    // Unequal means exactly one of the two was given.
    if (landGiven != levelGiven) {
        eng::logError("--land and --level go together");
        return false;
    }
    if (options.offline && options.services == GameOptions::Services::JNI) {
        eng::logError("--offline goes with the local services only");
        return false;
    }
    // This tests whether a seed was given, not its value, so "--seed 0" is refused as well.
    if (!options.replayFile.empty() && (landGiven || !options.scriptFile.empty() || options.seed)) {
        eng::logError("--replay plays the level of the recording: it takes no --land, --level, --script or --seed");
        return false;
    }
    if (!options.mapFile.empty() && (landGiven || !options.scriptFile.empty() || !options.replayFile.empty())) {
        eng::logError("--map plays the map file as a level of its own: it takes no --land, --level, --script or --replay");
        return false;
    }
    // The flag is needed because "--speed 1" leaves the same value as the default.
    if (speedGiven && options.replayFile.empty()) {
        eng::logError("--speed sets the playback speed of --replay FILE");
        return false;
    }
    if (!options.scriptFile.empty() && !landGiven) {
        eng::logError("--script steers a level: give --land and --level too");
        return false;
    }
    return true;
}

std::string missingOfOptions(const GameOptions& options)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (options.land > 0) {
        int levels = 0;
        // Counts the map files from level 1 up to the first one missing. With files for levels 1,
        // 2 and 4 the count is 2, so level 4 is reported as outside "levels 1 to 2". Passing ec
        // keeps a file system error from throwing; it just ends the count.
        while (fs::is_regular_file(fs::path(options.assetRoot) / TileMap::mapPath(options.land, levels + 1), ec))
            ++levels;
        if (options.level > levels) {
            const std::string land = "land " + std::to_string(options.land);
            return levels == 0 ? land + " has no levels" : land + " has levels 1 to " + std::to_string(levels);
        }
    }
    // The script is tried before the recording, and only the first problem is returned.
    for (const auto& [option, file] : {std::pair{"--script", &options.scriptFile}, {"--replay", &options.replayFile}}) {
        if (file->empty()) continue;
        std::string problem;
        // The content is thrown away: reading the file in full shows that it can be opened and
        // keeps within the size limit. A problem that starts with "can't" is used as it is;
        // another, say "is too big", becomes "can't be read: it is too big".
        if (!eng::FileUtils::readFile(*file, MAX_SCRIPT_SIZE, &problem))
            return std::string(option) + " " + *file + ": " + (problem.starts_with("can't") ? "" : "can't be read: it ") +
                   problem;
    }
    return "";
}

std::string defaultAssetRoot()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // On Linux this link leads to the running program's file, so the result does not depend on the
    // current folder.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The relative path is joined to the program's folder and its ".." parts are removed as
        // text: "../share/game" seen from /usr/bin would give /usr/share/game.
        const fs::path installed = (program.parent_path() / QUARVO_ASSETS_FROM_BINDIR).lexically_normal();
        // Without a res folder there, as when running from a build folder, the root fixed at build
        // time is used.
        if (fs::is_directory(installed / "res", ec)) return installed.string();
    }
    return QUARVO_ASSET_ROOT;
}

std::string gameOptionsHelp()
{
    // The neighbouring literals join into one before the + applies, and defaultAssetRoot()
    // returning a std::string is what makes the additions valid. The folder is looked up on every
    // call, so the text shows the one that would be used now.
    return "  --land L               land of the level to open straight away (1 to 5; with --level)\n"
           "  --level N              level of that land to open (from 1; with --land)\n"
           "  --assets DIR           asset root, the folder that holds res/ (default " + defaultAssetRoot() + ")\n"
           "  --script FILE          steer the level from a runner script (with --land and --level)\n"
           "  --seed N               seed of every level started (default: a fresh one each time)\n"
           "  --map FILE.tmx         play a map file with the goal, stock and land of its properties; saving it restarts it\n"
           "  --replay FILE          play a recording back, with playback controls (without --land and --level)\n"
           "  --speed X              playback speed at the start: 0.25, 0.5, 1, 2, 4, 8, 16, 32 or 64 (with --replay)\n"
           "  --offline              sign-in fails, as without a connection (with --services local)\n"
           "  --services local|jni   platform side: the local store (default) or the Java side in a Java VM\n"
           "  --help                 print this list and end\n"
           "  --version              print the version and end\n";
}

std::string versionLine(const std::string& program)
{
    return program + " " + QUARVO_VERSION;
}
