/*
 * Turns a recording into text and back, and reads one from disk. parseRecording goes through the
 * text in three stages: the format line, the header lines up to "commands", then the commands up
 * to "end". The first fault stops it with one line of error and no recording. formatRecording
 * writes the same form in a fixed order, so a change to a header line has to be made in
 * HEADER_KEYS, readHeader and formatRecording together. loadRecording wraps the parser for a file,
 * puts the path before its errors and makes the map file's path absolute.
 */
#include "src/replay/Recording.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "src/sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

const char* const MAGIC = "quarvo-recording";
const char* const HEADER_KEYS[] = {"land", "level", "map", "level-digest", "seed", "bought", "control", "frames", "state-hash", "rewinds"};

// The whole text has to be the number: from_chars stops at the first character it can't use, so
// "12x" leaves ptr short of the end and fails. Blanks or a plus sign in front fail too, and a
// value too big for Int comes back as an error in ec.
template <class Int>
bool readNumber(const std::string& text, Int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Lower case only: ReplayPanel compares the state hash as text, so a hash has just one accepted
// spelling.
bool isHex16(const std::string& text)
{
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The line without its comment and surrounding blanks.
std::string trimmed(const std::string& line)
{
    // Without a "#", find gives npos and substr keeps the whole line. The "\r" among the blanks
    // lets files with Windows line ends through.
    const std::string text = line.substr(0, line.find('#'));
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// One header value into the recording; false with `error` set.
bool readHeader(const std::string& key, const std::string& value, Recording& r, std::string& error)
{
    bool good = true;
    if (key == "land") {
        // When readNumber fails, the range test isn't reached; a negative number is read into the
        // int and then fails the range.
        good = readNumber(value, r.land) && r.land >= 1 && r.land <= 5;
    } else if (key == "level") {
        good = readNumber(value, r.level) && r.level >= 1;
    } else if (key == "map") {
        r.mapFile = value;
        good = !value.empty();
    } else if (key == "level-digest") {
        r.levelDigest = value;
        good = isHex16(value);
    } else if (key == "seed") {
        good = readNumber(value, r.seed);
    } else if (key == "bought") {
        // "none" leaves the stock as it was built. Otherwise parseMapData gives its own reason, so
        // this branch returns early and skips the general message below.
        if (value != "none" && !parseMapData(value, r.bought, error)) {
            error = "bought: " + error;
            return false;
        }
    } else if (key == "control") {
        good = value == "0" || value == "1";
        r.followFinger = value == "1";
    } else if (key == "frames") {
        good = readNumber(value, r.frames) && r.frames <= Recording::MAX_FRAMES;
    } else if (key == "rewinds") {
        // Needs at least one frame: an empty value gives no words and fails on the empty list. The
        // order isn't checked, as a later rewind may go back behind an earlier one. The limit is
        // MAX_FRAMES rather than r.frames, because the "frames" line may come after this one.
        std::istringstream words(value);
        std::string word;
        uint64_t frame = 0;
        while (good && words >> word) {
            good = readNumber(word, frame) && frame <= Recording::MAX_FRAMES;
            r.rewinds.push_back(frame);
        }
        good = good && !r.rewinds.empty();
    } else {
        // Here the key can only be "state-hash", since parseRecording lets through no key outside
        // HEADER_KEYS. A key added there needs a branch of its own above, or its value would be
        // taken for the hash.
        r.stateHash = value;
        good = isHex16(value);
    }
    if (!good) error = key + " can't be " + eng::quoted(value);
    return good;
}

} // namespace

RecordingResult parseRecording(const std::string& text)
{
    RecordingResult result;
    Recording recording;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Gives the number of the last line read. result.recording is still empty whenever this runs,
    // so a failed parse never hands out a half-filled recording.
    const auto fail = [&result, &number](const std::string& why) {
        result.error = "line " + std::to_string(number) + ": " + why;
        return result;
    };
    // Moves `line` to the next one with content, trimmed; false at the end of the text. Blank and
    // comment lines are skipped but counted, so the numbers in errors fit the file as an editor
    // shows it.
    const auto next = [&lines, &line, &number] {
        while (std::getline(lines, line)) {
            ++number;
            line = trimmed(line);
            if (!line.empty()) return true;
        }
        return false;
    };

    if (!next() || line != std::string(MAGIC) + " " + std::to_string(Recording::FORMAT_VERSION)) {
        // Tells a recording of another format from a text that is none: "quarvo-recording 2" gets
        // the format message, an empty text or another first word the one below, which carries no
        // line number.
        if (line.rfind(std::string(MAGIC) + " ", 0) == 0)
            return fail("format " + eng::quoted(line.substr(std::string(MAGIC).size() + 1)) + "; this game reads format " +
                        std::to_string(Recording::FORMAT_VERSION));
        result.error = std::string("not a recording: it doesn't begin with \"") + MAGIC + " " +
                       std::to_string(Recording::FORMAT_VERSION) + "\"";
        return result;
    }
    // Looking up a key that hasn't come adds it as false, so the checks after the loop can ask for
    // any key.
    std::map<std::string, bool> seen;
    while (true) {
        if (!next()) return fail("cut short: the header has no \"commands\" line");
        if (line == "commands") break;
        const size_t space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : trimmed(line.substr(space));
        if (std::find(std::begin(HEADER_KEYS), std::end(HEADER_KEYS), key) == std::end(HEADER_KEYS))
            return fail("unknown header line " + eng::quoted(key));
        if (seen[key]) return fail("\"" + key + "\" comes twice");
        seen[key] = true;
        std::string error;
        if (!readHeader(key, value, recording, error)) return fail(error);
    }
    // Equal means both came or neither did. With "map" alone, recording.level stays 0.
    if (seen["level"] == seen["map"]) return fail("the header needs \"level\" or \"map\", one of them");
    // Reports the first missing line in the order of HEADER_KEYS. Left out are the two optional
    // lines and the level and map pair, which was checked just before.
    for (const char* key : HEADER_KEYS)
        if (!seen[key] && std::string(key) != "state-hash" && std::string(key) != "rewinds" &&
            std::string(key) != "level" && std::string(key) != "map")
            return fail(std::string("the header has no \"") + key + "\"");

    bool ended = false;
    // Goes on after "end" so that stray text there is an error; blank lines and comments may still
    // follow.
    while (next()) {
        if (ended) return fail("text after \"end\"");
        if (line == "end") {
            ended = true;
            continue;
        }
        SimCommand command;
        std::string error;
        if (!parseSimCommand(line, command, error)) return fail(error);
        if (command.kind == SimCommand::Kind::Tap) return fail("a recording holds game commands, not taps");
        if (command.kind == SimCommand::Kind::Rewind)
            return fail("a recording holds the timeline kept, not rewinds (see \"rewinds\")");
        // Equal frames are fine, as several commands can act in one frame and keep their order in
        // the text. Only a step back is refused.
        if (!recording.commands.empty() && command.frame < recording.commands.back().frame)
            return fail("frame " + std::to_string(command.frame) + " comes after frame " +
                        std::to_string(recording.commands.back().frame));
        // Frames count from 0, so with "frames 1539" the last command can be in frame 1538, and
        // with "frames 0" there can be none. The header check above made sure that the count was
        // read.
        if (command.frame >= recording.frames)
            return fail("frame " + std::to_string(command.frame) + " is past the recording's end (" +
                        std::to_string(recording.frames) + " frames)");
        recording.commands.push_back(command);
    }
    // The closing line is what shows that a file broken off between two commands isn't complete.
    if (!ended) return fail("cut short: no \"end\" line after the commands");
    result.recording = std::move(recording);
    return result;
}

std::string formatRecording(const Recording& r)
{
    const std::string bought = formatMapData(r.bought);
    std::string text = std::string(MAGIC) + " " + std::to_string(Recording::FORMAT_VERSION) + "\n";
    text += "land " + std::to_string(r.land) + "\n";
    // Writes exactly one of the two lines, as the parser demands: a map file wins, and the level
    // number is then left out.
    text += r.mapFile.empty() ? "level " + std::to_string(r.level) + "\n" : "map " + r.mapFile + "\n";
    text += "level-digest " + r.levelDigest + "\n";
    text += "seed " + std::to_string(r.seed) + "\n";
    text += "bought " + (bought.empty() ? std::string("none") : bought) + "\n";
    text += std::string("control ") + (r.followFinger ? "1" : "0") + "\n";
    text += "frames " + std::to_string(r.frames) + "\n";
    // The optional lines are left out when empty, because the parser refuses an empty hash or an
    // empty list of rewinds.
    if (!r.stateHash.empty()) text += "state-hash " + r.stateHash + "\n";
    if (!r.rewinds.empty()) {
        text += "rewinds";
        for (uint64_t frame : r.rewinds) text += " " + std::to_string(frame);
        text += "\n";
    }
    text += "commands\n";
    for (const SimCommand& command : r.commands) text += formatSimCommand(command) + "\n";
    return text + "end\n";
}

RecordingResult loadRecording(const std::string& path)
{
    RecordingResult result;
    std::string problem;
    // The size limit applies to the reading itself, so a file that is too big never gets to the
    // parser.
    const std::optional<std::string> text = eng::FileUtils::readFile(path, MAX_SCRIPT_SIZE, &problem);
    if (!text) {
        result.error = path + ": the recording " + problem;
        return result;
    }
    result = parseRecording(*text);
    if (!result.recording) {
        result.error = path + ": " + result.error;
        return result;
    }
    std::string& map = result.recording->mapFile;
    // A map "../a.tmx" in "/data/rec/x.txt" becomes "/data/a.tmx". An absolute map path replaces
    // the folder in the join and stays as it is. The result no longer depends on the working
    // directory.
    if (!map.empty()) map = (std::filesystem::absolute(path).parent_path() / map).lexically_normal().string();
    return result;
}
