/*
 * Turns the runner's arguments into a SimOptions, and KEY=V lists into map data and back.
 * parseSimOptions works in two stages: the loop reads each option and checks its value on its own,
 * then the checks after it decide which options go together. Their order matters, because the
 * first failure gives the message. Help, version, --inspect-map, --check and --replay return
 * before the rules for choosing a level, so those rules see only runs that play a level or a map
 * file.
 */
#include "src/sim/SimOptions.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace {

// The whole text must be the number: "12x" stops before the end and fails, and so do "", "+5" and
// " 5". A number too large for Int fails too, and so does a minus sign when Int is unsigned. Value
// may already be changed when this returns false, as "12x" leaves 12 in it.
template <class Int>
bool readNumber(const std::string& text, Int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Resolved against the current directory at the time of the call, so a later change of directory
// doesn't matter. The "." and ".." parts are removed from the text alone, without following
// symbolic links.
std::string absolute(const std::string& path)
{
    return std::filesystem::absolute(path).lexically_normal().string();
}

// Options that take a value. Each one needs its own branch in parseSimOptions: the last branch
// there has no test and would take a forgotten one as --inspect-map.
const char* const VALUE_OPTIONS[] = {"--assets", "--seed", "--frames", "--script", "--trace", "--trace-hash", "--land",
                                     "--level", "--map", "--goal", "--bought", "--inspect-map", "--replay",
                                     "--record", "--check"};

} // namespace

const char* simOptionsHelp()
{
    // Written by hand, so the names, ranges and defaults here have to follow parseSimOptions and
    // SimOptions.
    return "usage: quarvo-sim [OPTION]... (--land L --level N | --map FILE.tmx [--land L])\n"
           "       quarvo-sim --replay FILE [--trace K | --trace-hash K] [--assets DIR]\n"
           "       quarvo-sim --check FILE.tmx [--goal KEY=V,...] [--assets DIR]\n"
           "       quarvo-sim --inspect-map FILE.tmx\n"
           "  --land L               land of the level (1 to 5); with --map, over the map's property \"land\"\n"
           "  --level N              level of that land (from 1)\n"
           "  --map FILE.tmx         play this map file instead of a level, with the goal and stock of its properties\n"
           "  --goal KEY=V,...       over the --map file's goal and stock (diamond, fuel, enemy, time, bomb, ...)\n"
           "  --bought KEY=V,...     stock bought before the level\n"
           "  --assets DIR           asset root, the folder that holds res/\n"
           "  --seed N               seed of the random engines (default 0)\n"
           "  --frames N             frames to run before the report (default 0: none, the start state)\n"
           "  --script FILE          steer the level from a runner script\n"
           "  --trace K              also report after every K frames\n"
           "  --trace-hash K         the same, with the state hash alone on each of those lines\n"
           "  --record FILE          write the run's recording to FILE at the end\n"
           "  --replay FILE          play a recording: its level, seed, stock, commands and frames\n"
           "  --check FILE.tmx       print every problem of the map as a level, or \"ok\"; status 2 with problems\n"
           "  --inspect-map FILE     print what the map loader reads from FILE, and nothing else\n"
           "  --help                 print this list and end\n"
           "  --version              print the version and end\n";
}

bool parseMapData(const std::string& text, MapData& data, std::string& error)
{
    size_t start = 0;
    // For "bomb=2,rocket=4" (15 characters) the items start at 0 and 7, and the next start, 16,
    // ends the loop. The test is <= so that an empty text or a trailing comma yields one empty
    // item, which is refused below.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t eq = item.find('=');
        const std::string key = item.substr(0, eq);
        int value = 0;
        // The first "=" splits the item, so "bomb=2=3" fails on the value "2=3". Items before a
        // bad one have already been set in data, so callers should not use it after a failure.
        if (eq == std::string::npos || !readNumber(item.substr(eq + 1), value) || value < 0) {
            error = eng::quoted(item) + " is not KEY=WHOLE_NUMBER";
            return false;
        }
        if (!setMapDataValue(data, key, value)) {
            error = "unknown key " + eng::quoted(key) + " (diamond, fuel, enemy, time, bomb, timebomb, rocket, mine)";
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string formatMapData(const MapData& data)
{
    std::string text;
    const auto add = [&text](const char* key, int value) {
        // Leaving out zeros keeps the text short, and no key at all gives "".
        if (value <= 0) return;
        if (!text.empty()) text += ',';
        text += std::string(key) + "=" + std::to_string(value);
    };
    // Fuel is added on its own, ahead of the loop, because it is cut to a whole number first: 0.5
    // becomes 0 and is left out.
    add("fuel", int(data.fuel));
    for (const char* key : {"diamond", "enemy", "time", "bomb", "timebomb", "rocket", "mine"})
        add(key, getMapDataValue(data, key));
    return text;
}

std::optional<SimOptions> parseSimOptions(int argc, const char* const* argv, std::string& error)
{
    SimOptions options;
    bool landGiven = false, levelGiven = false, goalGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        // Reading goes on after these two, so a bad option next to --help is still an error.
        if (option == "--help" || option == "--version") {
            options.help = options.help || option == "--help";
            options.version = options.version || option == "--version";
            continue;
        }
        if (std::find(std::begin(VALUE_OPTIONS), std::end(VALUE_OPTIONS), option) == std::end(VALUE_OPTIONS)) {
            error = option.rfind("--", 0) == 0 ? "unknown option " + option + "; --help lists the options"
                                               : "unexpected argument " + eng::quoted(option);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like and steps over it, so the loop goes on
        // with the option after it.
        const std::string value = argv[++i];
        if (value.empty()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // Branches that only read a number clear this and share the message below. Those with a
        // message of their own return at once.
        bool good = true;
        if (option == "--assets") {
            options.assetRoot = absolute(value);
        } else if (option == "--seed") {
            good = readNumber(value, options.seed);
        } else if (option == "--frames") {
            good = readNumber(value, options.frames);
        } else if (option == "--script") {
            options.scriptFile = value;
        } else if (option == "--trace" || option == "--trace-hash") {
            // A value above 0 means one of the two was read before. This holds because 0 is
            // refused below, which also keeps 0 free to mean no trace.
            if (options.trace > 0) {
                error = "--trace and --trace-hash go once, one or the other";
                return std::nullopt;
            }
            good = readNumber(value, options.trace) && options.trace > 0;
            options.traceHashes = option == "--trace-hash";
        } else if (option == "--land") {
            landGiven = true;
            good = readNumber(value, options.land) && options.land >= 1 && options.land <= 5;
        } else if (option == "--level") {
            levelGiven = true;
            // Only the lower bound is checked here; whether the land has such a level is not known
            // at this point.
            good = readNumber(value, options.level) && options.level >= 1;
        } else if (option == "--map") {
            options.mapFile = absolute(value);
        } else if (option == "--goal") {
            goalGiven = true;
            options.goalText = value;
            // Parsed only to report mistakes early. The text itself is kept, because it is set
            // over the map's own properties, which have not been read yet.
            MapData checked;
            if (!parseMapData(value, checked, error)) {
                error = "--goal: " + error;
                return std::nullopt;
            }
        } else if (option == "--replay") {
            options.replayFile = value;
        } else if (option == "--record") {
            options.recordFile = value;
        } else if (option == "--bought") {
            // Read straight into the options, so a second --bought adds its keys to those of the
            // first, while a second --goal replaces the first text.
            if (!parseMapData(value, options.bought, error)) {
                error = "--bought: " + error;
                return std::nullopt;
            }
        } else if (option == "--check") {
            options.checkMap = absolute(value);
        } else {
            options.inspectMap = absolute(value);
        }
        if (!good) {
            error = option + " can't take " + eng::quoted(value);
            return std::nullopt;
        }
    }
    if (options.help || options.version) return options;
    if (!options.inspectMap.empty()) {
        // The option and its value make exactly two arguments, so a repeated --inspect-map is
        // refused as well.
        if (argc != 2) {
            error = "--inspect-map takes no other option";
            return std::nullopt;
        }
        return options;
    }
    // The first option outside `allowed`; "" when there is none.
    const auto otherOption = [argc, argv](std::initializer_list<std::string_view> allowed) -> std::string {
        for (int i = 0; i < argc; ++i)
            if (std::string_view(argv[i]).rfind("--", 0) == 0 &&
                std::find(allowed.begin(), allowed.end(), std::string_view(argv[i])) == allowed.end())
                return argv[i];
        return "";
    };
    if (!options.checkMap.empty()) {
        if (const std::string other = otherOption({"--check", "--goal", "--assets"}); !other.empty()) {
            error = "--check takes only --goal and --assets, not " + other;
            return std::nullopt;
        }
        return options;
    }
    if (!options.replayFile.empty()) {
        // The recording says what to play; only the report's options go with it.
        if (const std::string other = otherOption({"--replay", "--trace", "--trace-hash", "--assets"}); !other.empty()) {
            error = "--replay takes the level, seed, stock and frames from the recording, not from " + other;
            return std::nullopt;
        }
        return options;
    }
    // Comes before the general check for a level, so that a run with --record gets the message
    // about recording.
    if (!options.recordFile.empty() && !levelGiven && options.mapFile.empty()) {
        error = "--record records a level: give --land and --level, or --map";
        return std::nullopt;
    }
    // recordingMismatch takes the goal from the map file, so a recording made with another goal
    // would not fit its digest.
    if (!options.recordFile.empty() && goalGiven) {
        error = "--record plays the goal of the map's own properties, without --goal";
        return std::nullopt;
    }
    // --level alone ends here too, since a level number means nothing without its land.
    if (!landGiven && options.mapFile.empty()) {
        error = "give --land L --level N, or --map FILE.tmx";
        return std::nullopt;
    }
    // The rule flips with the source: "--land 2" fails for want of a level, while "--map a.tmx
    // --level 3" fails for having one.
    if (options.mapFile.empty() ? !levelGiven : levelGiven) {
        error = options.mapFile.empty() ? "--land needs --level" : "--map plays a file: it takes --land, not --level";
        return std::nullopt;
    }
    if (goalGiven && options.mapFile.empty()) {
        error = "--goal goes with --map";
        return std::nullopt;
    }
    return options;
}
