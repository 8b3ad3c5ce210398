#pragma once

#include "src/world/MapData.h"

#include <cstdint>
#include <optional>
#include <string>

// The command line of the headless runner.
struct SimOptions {
    std::string assetRoot = QUARVO_ASSET_ROOT;
    uint32_t seed = 0;
    uint64_t frames = 0;
    std::string scriptFile;
    // Frames between two trace lines; 0 for none.
    uint64_t trace = 0;
    // Trace lines are the state hash alone, not the full report.
    bool traceHashes = false;
    int land = 0;
    int level = 0;
    // A map file to play instead of a level, and "KEY=V,..." to set over the
    // goal and stock of its own properties.
    std::string mapFile;
    std::string goalText;
    // The stock bought before the level.
    MapData bought;
    // Play this recording instead (its level, seed, stock and frames).
    std::string replayFile;
    // Write the run's recording to this file at the end.
    std::string recordFile;
    // Only print what the map loader reads from this file.
    std::string inspectMap;
    // Only check this map file as a level.
    std::string checkMap;
    // Print the options, or the version, and end.
    bool help = false;
    bool version = false;
};

// The options parseSimOptions reads, after a usage line, one line each.
const char* simOptionsHelp();

// Reads the arguments after the program name. nullopt with `error` set to
// one line on a bad or missing option.
std::optional<SimOptions> parseSimOptions(int argc, const char* const* argv, std::string& error);

// "diamond=8,fuel=100,...": the keys of the level data file, set over
// `data` (missing ones keep their value). False with `error` set on an unknown key or a value that is no
// whole number (negative counts included).
bool parseMapData(const std::string& text, MapData& data, std::string& error);
// The keys parseMapData reads, those above 0 only ("bomb=2,rocket=4"); ""
// when every one is 0.
std::string formatMapData(const MapData& data);
