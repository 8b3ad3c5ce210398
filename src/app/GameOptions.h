#pragma once

#include <string>
#include <vector>

// What the command line asks of the game itself.
struct GameOptions {
    // The folder that holds res/.
    std::string assetRoot = QUARVO_ASSET_ROOT;
    // A level to go to straight away; 0 and 0 for the front end.
    int land = 0;
    int level = 0;
    // A runner script steering the level, which then starts without the
    // "READY" banner; empty for none.
    std::string scriptFile;
    // Sign-in fails, as without a connection.
    bool offline = false;
    // The platform side: the desktop's local store, or the Java side in a
    // Java VM of the game's process ("--services jni").
    enum class Services { LOCAL, JNI };
    Services services = Services::LOCAL;
};

// Takes "--assets DIR", "--land N --level M" (land 1 to 5, level from 1,
// both or neither), "--script FILE" (with a level), "--offline" and
// "--services local|jni" (offline with local only) out of the arguments; the program name and every other
// argument are left in `rest`, in order, for the frame loop. False, with
// one logged message, on a missing or bad value.
bool parseGameOptions(int argc, char** argv, GameOptions& options, std::vector<char*>& rest);
