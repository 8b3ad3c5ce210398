/*
 * Turns the text of a runner script into commands and single commands back into text. Loading
 * reads the whole file, hands it to the script parser, which strips comments, parses line by line
 * and sorts by frame; each layer puts its own context before the error of the one below. The
 * helpers at the top map words to codes and back, so a word changed in one direction must change
 * in the other too. Nothing here keeps state between calls.
 */
#include "src/sim/SimScript.h"

#include "engine/base/Decimal.h"
#include "engine/io/FileUtils.h"
#include "src/objects/ObjectState.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

// The empty result means an unknown word, which differs from DIR_NONE, the valid answer to "none".
// Matching is exact, so "Up" is refused.
std::optional<int> stickDirection(const std::string& word)
{
    if (word == "up") return DIR_UP;
    if (word == "left") return DIR_LEFT;
    if (word == "down") return DIR_DOWN;
    if (word == "right") return DIR_RIGHT;
    if (word == "none") return DIR_NONE;
    return std::nullopt;
}

std::optional<Weapon> weaponNamed(const std::string& word)
{
    if (word == "bomb") return Weapon::BOMB;
    if (word == "timebomb") return Weapon::TIME_BOMB;
    if (word == "mine") return Weapon::MINE;
    if (word == "rocket") return Weapon::ROCKET;
    return std::nullopt;
}

// A code other than the four directions is written as "none".
const char* directionWord(int dir)
{
    switch (dir) {
    case DIR_UP: return "up";
    case DIR_LEFT: return "left";
    case DIR_DOWN: return "down";
    case DIR_RIGHT: return "right";
    default: return "none";
    }
}

const char* weaponWord(Weapon weapon)
{
    switch (weapon) {
    case Weapon::BOMB: return "bomb";
    case Weapon::TIME_BOMB: return "timebomb";
    case Weapon::MINE: return "mine";
    case Weapon::ROCKET: return "rocket";
    }
    return "";
}

std::optional<float> number(const std::string& word)
{
    float value = 0.f;
    if (!eng::parseDecimal(word, value)) return std::nullopt;
    return value;
}

} // namespace

// Works in order: frame number, count of arguments, then the arguments themselves. Only the fields
// its kind uses are set, and a failed call can leave the command partly written: "12x pause" fails
// with the frame already 12.
bool parseSimCommand(const std::string& line, SimCommand& command, std::string& error)
{
    std::istringstream words(line);
    std::string frame, name, argument, second, extra;
    // Missing words stay empty, which the count below relies on. No command takes three arguments,
    // so reading a third is enough to notice a surplus.
    words >> frame >> name >> argument >> second >> extra;
    const char* end = frame.data() + frame.size();
    auto [ptr, ec] = std::from_chars(frame.data(), end, command.frame);
    // The number must fill the whole word: "12x" stops before the end, "-1" doesn't parse as
    // unsigned, and a value beyond 64 bits sets the error code.
    if (ec != std::errc() || ptr != end || frame.empty()) {
        error = "\"" + frame + "\" is no frame number";
        return false;
    }
    // A name not listed counts as taking no argument, so "jump 3" fails here and only a bare
    // "jump" gets as far as "unknown command".
    const int arguments = name == "tap" ? 2 : (name == "stick" || name == "steer" || name == "skill") ? 1 : 0;
    const int given = int(!argument.empty()) + int(!second.empty()) + int(!extra.empty());
    if (given != arguments) {
        const char* const takes[] = {"no argument", "one argument", "two arguments"};
        error = "\"" + name + "\" takes " + takes[arguments];
        return false;
    }
    if (name == "tap") {
        std::optional<float> x = number(argument), y = number(second);
        if (!x || !y) {
            error = "tap takes two numbers, not \"" + argument + " " + second + "\"";
            return false;
        }
        command.kind = SimCommand::Kind::Tap;
        command.point = eng::Vec2(*x, *y);
        return true;
    }
    if (name == "stick" || name == "steer") {
        const bool stick = name == "stick";
        std::optional<int> dir = stickDirection(argument);
        // "none" lets go of a held stick; a steer is a single push with nothing to release, so it
        // needs a real direction.
        if (!dir || (!stick && *dir == DIR_NONE)) {
            error = name + " takes up, left, down, right" + (stick ? " or none" : "") + ", not \"" + argument + "\"";
            return false;
        }
        command.kind = stick ? SimCommand::Kind::Stick : SimCommand::Kind::Steer;
        command.direction = *dir;
    } else if (name == "skill") {
        std::optional<Weapon> weapon = weaponNamed(argument);
        if (!weapon) {
            error = "skill takes bomb, timebomb, mine or rocket, not \"" + argument + "\"";
            return false;
        }
        command.kind = SimCommand::Kind::Skill;
        command.weapon = *weapon;
    } else if (name == "pause") {
        command.kind = SimCommand::Kind::Pause;
    } else if (name == "resume") {
        command.kind = SimCommand::Kind::Resume;
    } else {
        error = "unknown command \"" + name + "\"";
        return false;
    }
    return true;
}

std::string formatSimCommand(const SimCommand& command)
{
    std::string line = std::to_string(command.frame) + " ";
    switch (command.kind) {
    case SimCommand::Kind::Stick: return line + "stick " + directionWord(command.direction);
    case SimCommand::Kind::Steer: return line + "steer " + directionWord(command.direction);
    case SimCommand::Kind::Skill: return line + "skill " + weaponWord(command.weapon);
    case SimCommand::Kind::Pause: return line + "pause";
    case SimCommand::Kind::Resume: return line + "resume";
    case SimCommand::Kind::Tap: {
        char point[64];
        // %g keeps up to six significant digits and drops trailing zeros: (120.5, 40) gives "tap
        // 120.5 40". Two such numbers fit the buffer easily.
        std::snprintf(point, sizeof point, "tap %g %g", double(command.point.x), double(command.point.y));
        return line + point;
    }
    }
    return line;
}

std::optional<std::vector<SimCommand>> parseSimScript(const std::string& text, std::string& error)
{
    std::vector<SimCommand> commands;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the one an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a "#" find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // A new command for each line, so fields its kind doesn't set hold their defaults and not
        // those of the line before.
        SimCommand command;
        if (!parseSimCommand(line, command, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
        commands.push_back(command);
    }
    // Stable, because commands of one frame must keep their order: "9 pause", "3 stick up", "9
    // resume" becomes 3, 9 pause, 9 resume.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const SimCommand& a, const SimCommand& b) { return a.frame < b.frame; });
    return commands;
}

std::optional<std::vector<SimCommand>> loadSimScript(const std::string& path, std::string& error)
{
    const std::optional<std::string> text = eng::FileUtils::readFile(path);
    if (!text) {
        error = path + ": can't read the script";
        return std::nullopt;
    }
    std::optional<std::vector<SimCommand>> script = parseSimScript(*text, error);
    if (!script) error = path + ": " + error;
    return script;
}
