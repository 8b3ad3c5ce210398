// Plays every shipped level with seeded random input, checking the grid
// after every tick.
#include "../game/WorldTestSupport.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "src/app/AppDelegate.h"
#include "src/world/MainGameScene.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr int LANDS = 5;
constexpr int LEVELS = 3;
// A start that neither wins nor loses in this many ticks is ended there.
constexpr uint64_t MAX_TICKS_A_START = 20000;

const char* const USAGE =
    "usage: quarvo-soak [--ticks N] [--seed S] [--land L]\n"
    "Plays the shipped levels in turn (of land L only, with --land) with random\n"
    "input from seed S (default 1): the stick turned or let go every 1 to 20\n"
    "frames, now and then a weapon. A level that is won or lost starts again,\n"
    "with the next seed. After every tick the grid check runs; a fault ends\n"
    "that start, is printed with the level, the seed and the tick, and its\n"
    "input is kept as soak-fault-L-M-SEED.txt in the current folder.\n"
    "Stops after N ticks in all (default 100000) and prints what it played;\n"
    "the status is 1 when there was a fault.\n";

struct Options {
    uint64_t ticks = 100000;
    uint32_t seed = 1;
    // 0 stands for all lands; parseOptions accepts 1 to LANDS for a given one.
    int land = 0;
};

bool parseNumber(const char* text, uint64_t& out)
{
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return *text >= '0' && *text <= '9' && *end == '\0';
}

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        uint64_t value = 0;
        if (option == "--help") {
            std::cout << USAGE;
            std::exit(0);
        }
        // Every option but --help takes a number, so the number is checked before the name. An
        // unknown option at the end of the line is thus reported as lacking one.
        if (i + 1 >= argc || !parseNumber(argv[i + 1], value)) {
            std::cerr << "quarvo-soak: " << option << " needs a whole number (see --help)\n";
            return false;
        }
        ++i;
        if (option == "--ticks") {
            // A known option with a value out of range, such as --land 6, falls through to the
            // same message as an unknown one.
            options.ticks = value;
        } else if (option == "--seed" && value <= UINT32_MAX) {
            options.seed = uint32_t(value);
        } else if (option == "--land" && value >= 1 && value <= LANDS) {
            options.land = int(value);
        } else {
            std::cerr << "quarvo-soak: bad option " << option << ' ' << argv[i] << " (see --help)\n";
            return false;
        }
    }
    return true;
}

// Sticks and weapons for MAX_TICKS_A_START frames, as a runner script.
std::string randomInput(uint32_t seed)
{
    std::mt19937 random(seed);
    static const char* const sticks[] = {"up", "left", "down", "right", "none"};
    static const char* const weapons[] = {"bomb", "timebomb", "mine", "rocket"};
    std::ostringstream script;
    // The draws come in a fixed order: stick, chance of a weapon, the weapon if any, then the step
    // of 1 to 20 frames. Changing that order gives every seed a different script.
    for (uint64_t frame = 0; frame < MAX_TICKS_A_START; frame += 1 + random() % 20) {
        script << frame << " stick " << sticks[random() % 5] << '\n';
        if (random() % 8 == 0) script << frame << " skill " << weapons[random() % 4] << '\n';
    }
    return script.str();
}

struct Level {
    // Sums over all starts of the level. A start that runs out of ticks counts as neither won nor
    // lost, so starts can exceed won, lost and faults together.
    int land, level;
    uint64_t ticks = 0, starts = 0, won = 0, lost = 0, faults = 0;
};

// One start of a level: false when the grid check found a fault. A level
// that does not start ends the program.
bool playOnce(Level& level, uint32_t seed, uint64_t tickBudget, const std::string& folder)
{
    GameOptions options;
    options.land = level.land;
    options.level = level.level;
    options.scriptFile = folder + "/input.txt";
    // The temporary stream closes at the end of the statement, so the script is complete before
    // the launch. Both generators are seeded before it too, so that random draws made while the
    // level is built repeat with the seed.
    std::ofstream(options.scriptFile) << randomInput(seed);
    eng::Random::seed(seed);
    eng::Rand48::shared().srand48(seed);

    eng::HeadlessRunner runner;
    AppDelegate app(options);
    const std::string where = "land " + std::to_string(level.land) + " level " + std::to_string(level.level) +
                              " seed " + std::to_string(seed);
    if (!runner.launch(app) || !MainGameScene::_instance) {
        std::cerr << "quarvo-soak: " << where << " does not start\n";
        std::exit(2);
    }
    MainGameScene& scene = *MainGameScene::_instance;
    ++level.starts;
    uint64_t ticks = 0;
    while (ticks < tickBudget) {
        // A step is counted by how far the scene's loop counter moved, since a frame need not be
        // exactly one tick.
        const unsigned before = scene.getCurrentMainLoop();
        runner.step();
        ticks += scene.getCurrentMainLoop() - before;
        const std::vector<std::string> faults = gridFaults(scene);
        if (!faults.empty()) {
            level.ticks += ticks;
            ++level.faults;
            const std::string kept = "soak-fault-" + std::to_string(level.land) + "-" + std::to_string(level.level) +
                                     "-" + std::to_string(seed) + ".txt";
            // The next start overwrites input.txt in the same folder and main removes that folder
            // at the end, so the script is copied out. Land 2, level 3, seed 17 gives
            // soak-fault-2-3-17.txt.
            std::filesystem::copy_file(options.scriptFile, kept, std::filesystem::copy_options::overwrite_existing);
            std::cerr << "quarvo-soak: " << where << ": " << faults.front() << "\n(input kept as " << kept
                      << ", for quarvo-sim --land " << level.land << " --level " << level.level << " --seed " << seed
                      << " --script " << kept << ")\n";
            return false;
        }
        const bool ended = scene.isGameWon() || (scene.getPlayer() && scene.getPlayer()->isGameOver());
        // A won or lost level plays on until the scene is also paused, so the ticks in between are
        // still checked.
        if (ended && scene.isPaused()) {
            ++(scene.isGameWon() ? level.won : level.lost);
            break;
        }
    }
    level.ticks += ticks;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;

    std::string folder = (std::filesystem::temp_directory_path() / "quarvo-soak-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::cerr << "quarvo-soak: cannot make a folder below " << std::filesystem::temp_directory_path() << '\n';
        return 2;
    }
    // Set before the first start, so that what the game saves lands in the scratch folder.
    eng::FileUtils::getInstance()->setWritablePath(folder);

    std::vector<Level> levels;
    for (int land = 1; land <= LANDS; ++land)
        for (int level = 1; level <= LEVELS; ++level)
            if (options.land == 0 || options.land == land) levels.push_back({land, level});

    uint64_t total = 0, faults = 0;
    uint32_t seed = options.seed;
    // Takes the levels in turn and begins again after the last. The list can't be empty, because
    // parseOptions lets through only 0 or an existing land.
    for (size_t next = 0; total < options.ticks; next = (next + 1) % levels.size()) {
        Level& level = levels[next];
        const uint64_t before = level.ticks;
        // Each start has a new seed and at most the ticks that are left: after 95000 of 100000 it
        // gets 5000, not 20000. A fault ends that start, not the run.
        if (!playOnce(level, seed++, std::min(MAX_TICKS_A_START, options.ticks - total), folder)) ++faults;
        total += level.ticks - before;
    }

    for (const Level& level : levels)
        std::cout << "land " << level.land << " level " << level.level << ": " << level.ticks << " ticks, "
                  << level.starts << " starts, " << level.won << " won, " << level.lost << " lost, " << level.faults
                  << " faults\n";
    // The seed has already moved on past the last start, hence the minus 1.
    std::cout << total << " ticks in all, seeds " << options.seed << " to " << seed - 1 << ", " << faults
              << " faults\n";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return faults == 0 ? 0 : 1;
}
