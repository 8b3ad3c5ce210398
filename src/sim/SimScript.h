#pragma once

#include "engine/base/Types.h"
#include "src/combat/Weapon.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One line of a runner script: applied before frame `frame` runs (frames
// count from the first frame of play, 0).
struct SimCommand {
    // Stick: held from now on, steering every frame. Steer: steers once, at
    // once (a second direction sent in the same frame).
    enum class Kind { Stick, Steer, Skill, Pause, Resume, Rewind, Tap };
    uint64_t frame = 0;
    Kind kind = Kind::Pause;
    // Stick and Steer: a direction code (DIR_NONE releases the stick).
    // Skill: the weapon.
    int direction = 0;
    Weapon weapon = Weapon::BOMB;
    // Tap: where a touch begins and ends, in design points.
    eng::Vec2 point;

    bool operator==(const SimCommand&) const = default;
};

// "FRAME COMMAND [ARG]" a line: stick up|left|down|right|none,
// steer up|left|down|right, skill bomb|timebomb|mine|rocket, pause, resume,
// rewind (the level's rewind control), tap X Y (a touch at a design point, as a finger or the mouse makes it);
// "#" starts a comment. Commands come back ordered by frame, lines of one
// frame in file order. nullopt with `error` naming the line on anything else.
std::optional<std::vector<SimCommand>> parseSimScript(const std::string& text, std::string& error);
// One command line without a comment; false with `error` set when it is none.
bool parseSimCommand(const std::string& line, SimCommand& command, std::string& error);
// The line parseSimCommand reads back: "34 stick right".
std::string formatSimCommand(const SimCommand& command);
// The largest script file read (and recording: it holds script lines).
constexpr size_t MAX_SCRIPT_SIZE = size_t(16) << 20;

// The script in a file; nullopt with `error` naming the file on a file that
// can't be read (no regular file, or larger than MAX_SCRIPT_SIZE) or doesn't
// parse.
std::optional<std::vector<SimCommand>> loadSimScript(const std::string& path, std::string& error);
