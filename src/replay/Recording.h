#pragma once

#include "src/sim/SimScript.h"
#include "src/world/MapData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A level as it was played: what play depends on, and the commands the
// world received, frame by frame. As text:
//
//   quarvo-recording 1          format version
//   land 1
//   level 2                     or "map FILE.tmx": a map file played as a level
//   level-digest 16 HEX         digest of the map file and the level's goal
//   seed 1                      the random generators' seed at the start
//   bought rocket=4             stock bought before the level ("none")
//   control 0                   the setting "control" (1: the stick follows the finger)
//   frames 1539                 frames of play recorded
//   state-hash 16 HEX           the world's state hash after them (optional)
//   rewinds 640 210             frames at which play was taken back (optional)
//   commands
//   0 stick down                runner script lines, frames from 0
//   ...
//   end
//
// Header lines come in any order, each once, "level" or "map" but not both;
// "#" starts a comment. The frames are at most MAX_FRAMES; the file at most
// MAX_SCRIPT_SIZE bytes.
struct Recording {
    static constexpr int FORMAT_VERSION = 1;
    // The most frames of play a recording holds: ten hours.
    static constexpr uint64_t MAX_FRAMES = 10 * 60 * 60 * 60;

    int land = 0;
    int level = 0;
    // The map file played instead of a level (then `level` is 0); a relative
    // path is seen from the recording's folder.
    std::string mapFile;
    std::string levelDigest;
    uint32_t seed = 0;
    MapData bought;
    bool followFinger = false;
    uint64_t frames = 0;
    // Empty when the recording carries none.
    std::string stateHash;
    // Ordered by frame, every one before `frames`.
    std::vector<SimCommand> commands;
    // Each rewind's frame in the timeline kept when it was made, in the
    // order made (a later one may go back behind an earlier one); the
    // commands are the timeline kept, without the stretches taken back.
    std::vector<uint64_t> rewinds;
};

// A recording, or one line saying what is wrong with it.
struct RecordingResult {
    std::optional<Recording> recording;
    std::string error;
};

RecordingResult parseRecording(const std::string& text);
std::string formatRecording(const Recording& recording);
// The file at `path`, its map file's path seen from where it lies; the
// error names it.
RecordingResult loadRecording(const std::string& path);
