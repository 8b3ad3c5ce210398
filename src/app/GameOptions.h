#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The folder that holds res/ when --assets names none: that of an installed
// game (the data folder seen from its program's folder) when there is one,
// else this build's.
std::string defaultAssetRoot();

// What the command line asks of the game itself.
struct GameOptions {
    // The folder that holds res/.
    std::string assetRoot = defaultAssetRoot();
    // A level to go to straight away; 0 and 0 for the front end.
    int land = 0;
    int level = 0;
    // A runner script steering the level, which then starts without the
    // "READY" banner; empty for none.
    std::string scriptFile;
    // The seed of every level started; none for a fresh one each time.
    std::optional<uint32_t> seed;
    // A map file to play as a level of its own, built again whenever it
    // changes; empty for none.
    std::string mapFile;
    // A recording to play back with playback controls; empty for none.
    std::string replayFile;
    // The playback speed it starts at (1/4 to 16).
    double replaySpeed = 1.0;
    // Sign-in fails, as without a connection.
    bool offline = false;
    // The platform side: the desktop's local store, or the Java side in a
    // Java VM of the game's process ("--services jni").
    enum class Services { LOCAL, JNI };
    Services services = Services::LOCAL;
    // Print the options, or the version, and end.
    bool help = false;
    bool version = false;
};

// Takes "--assets DIR", "--land N --level M" (land 1 to 5, level from 1,
// both or neither), "--script FILE" (with a level), "--replay FILE" (without
// a level), "--speed X" (with --replay), "--seed N" (not with --replay),
// "--offline",
// "--services local|jni" (offline with local only), "--help" and
// "--version" out of the arguments; the program name and every other
// argument are left in `rest`, in order, for the frame loop. False, with
// one logged message, on a missing or bad value.
bool parseGameOptions(int argc, char** argv, GameOptions& options, std::vector<char*>& rest);
// What the options name that isn't there, in one line, for the player to
// hear before any window opens: a level beyond its land's last one, a script
// or a recording that can't be read. Empty when all is there.
std::string missingOfOptions(const GameOptions& options);
// The options parseGameOptions reads, one "  --option ARG  meaning" line each.
std::string gameOptionsHelp();
// The program's name and the version of this build.
std::string versionLine(const std::string& program);
