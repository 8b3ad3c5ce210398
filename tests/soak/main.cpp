// Plays every shipped level with seeded random input, checking the grid
// after every tick; a share of the starts first follows the level's
// committed solution, so that wins and what they save are soaked too.
#include "tests/game/support/SimTestSupport.h"
#include "tests/game/support/WorldTestSupport.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "src/app/AppDelegate.h"
#include "src/data/NativeUtils.h"
#include "src/platform/LocalServices.h"
#include "src/platform/ValueStore.h"
#include "src/replay/RecordingStore.h"
#include "src/sim/SimScript.h"
#include "src/world/MainGameScene.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr int LANDS = 5;
// A start that neither wins nor loses in this many ticks is ended there,
// one that began from the solution this many ticks after the solution's end.
constexpr uint64_t MAX_TICKS_A_START = 6000;
// One start in this many follows the committed solution first, up to a
// frame in its last SOLUTION_TAIL frames.
constexpr uint32_t SOLUTION_SHARE = 3;
constexpr uint64_t SOLUTION_TAIL = 600;

const char* const USAGE =
    "usage: quarvo-soak [--ticks N] [--seed S] [--land L]\n"
    "Plays every shipped level in turn (of land L only, with --land) with random\n"
    "input from seed S (default 1): the stick turned or let go every 1 to 20\n"
    "frames, now and then a weapon, for 6000 ticks at most. One start in three\n"
    "first plays the level's committed solution (with its seed) up to a frame\n"
    "in its last 600, then goes on at random, so that many of them win; a win\n"
    "must leave the level's stars in the saved star record. A level that is won\n"
    "or lost starts again, with the next seed. After every tick the grid check\n"
    "runs; a fault ends that start, is printed with the level, the seed and the\n"
    "tick, and its input is kept as soak-fault-L-M-SEED.txt in the current folder.\n"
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

// Sticks and weapons for MAX_TICKS_A_START frames from frame `from`, as a runner script.
std::string randomInput(std::mt19937& random, uint64_t from)
{
    static const char* const sticks[] = {"up", "left", "down", "right", "none"};
    static const char* const weapons[] = {"bomb", "timebomb", "mine", "rocket"};
    std::ostringstream script;
    for (uint64_t frame = from; frame < from + MAX_TICKS_A_START; frame += 1 + random() % 20) {
        script << frame << " stick " << sticks[random() % 5] << '\n';
        if (random() % 8 == 0) script << frame << " skill " << weapons[random() % 4] << '\n';
    }
    return script.str();
}

struct Level {
    int land, level;
    // The committed solution, when it buys nothing (the soak's starts buy nothing).
    std::optional<Solution> solution;
    uint64_t ticks = 0, starts = 0, fromSolution = 0, won = 0, lost = 0, faults = 0;
};

// A start's input: random, or the solution's lines before a frame of its
// tail and random ones from there. Sets `solutionSeed` and `from` for the latter.
std::string startInput(const Level& level, uint32_t seed, std::optional<uint32_t>& solutionSeed, uint64_t& from)
{
    std::mt19937 random(seed);
    if (!level.solution || seed % SOLUTION_SHARE != 0) return randomInput(random, 0);
    std::string error;
    std::optional<std::vector<SimCommand>> commands = loadSimScript(solutionScript(*level.solution), error);
    if (!commands) {
        std::cerr << "quarvo-soak: " << error << '\n';
        std::exit(2);
    }
    const uint64_t frames = level.solution->frames;
    from = frames - random() % (std::min(frames, SOLUTION_TAIL) + 1);
    std::string script;
    for (const SimCommand& command : *commands)
        if (command.frame < from) script += formatSimCommand(command) + '\n';
    solutionSeed = level.solution->seed;
    return script + randomInput(random, from);
}

// A level's stars in the star record as the store's file holds it; -1 for none.
int savedStars(const std::string& folder, int land, int level)
{
    const FileValueStore store(folder + "/local_store.json");
    const ValueStore::Value* value = store.find("userData");
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    rapidjson::Document record;
    if (!text || record.Parse(text->c_str()).HasParseError() || !record.IsObject()) return -1;
    const auto stars = record.FindMember(("level_" + std::to_string(level) + "_" + std::to_string(land)).c_str());
    return stars != record.MemberEnd() && stars->value.IsInt() ? stars->value.GetInt() : -1;
}

// One start of a level: false when the grid check found a fault. A level
// that does not start ends the program.
bool playOnce(Level& level, uint32_t seed, uint64_t tickBudget, const std::string& folder)
{
    GameOptions options;
    options.land = level.land;
    options.level = level.level;
    options.scriptFile = folder + "/input.txt";
    std::optional<uint32_t> solutionSeed;
    uint64_t from = 0;
    std::ofstream(options.scriptFile) << startInput(level, seed, solutionSeed, from);
    tickBudget = std::min(tickBudget, from + MAX_TICKS_A_START);
    eng::Random::seed(seed);
    eng::Rand48::shared().srand48(seed);
    // A start from the solution plays the level as its seed does; the others as the soak's seed does.
    MainGameScene::setSeedSource([levelSeed = solutionSeed.value_or(seed)] { return levelSeed; });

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
    if (solutionSeed) ++level.fromSolution;
    uint64_t ticks = 0;
    std::vector<std::string> faults;
    while (ticks < tickBudget && faults.empty()) {
        const unsigned before = scene.getCurrentMainLoop();
        runner.step();
        ticks += scene.getCurrentMainLoop() - before;
        faults = gridFaults(scene);
        const bool ended = scene.isGameWon() || (scene.getPlayer() && scene.getPlayer()->isGameOver());
        if (faults.empty() && ended && scene.isPaused()) {
            if (scene.isGameWon() && savedStars(folder, level.land, level.level) < 1)
                faults.push_back("the level is won, but the star record in the store's file holds no star for it");
            if (faults.empty()) ++(scene.isGameWon() ? level.won : level.lost);
            break;
        }
    }
    level.ticks += ticks;
    if (faults.empty()) return true;
    ++level.faults;
    const std::string kept = "soak-fault-" + std::to_string(level.land) + "-" + std::to_string(level.level) + "-" +
                             std::to_string(seed) + ".txt";
    std::filesystem::copy_file(options.scriptFile, kept, std::filesystem::copy_options::overwrite_existing);
    std::cerr << "quarvo-soak: " << where << ", tick " << scene.getCurrentMainLoop() << ": " << faults.front()
              << "\n(input kept as " << kept << ", for quarvo-sim --land " << level.land << " --level "
              << level.level << " --seed " << solutionSeed.value_or(seed) << " --script " << kept << ")\n";
    return false;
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
    eng::FileUtils::getInstance()->setWritablePath(folder);
    // What a player's machine keeps: the store, the settings and the recordings, saved as the game saves them.
    NativeUtils::setServices(std::make_unique<LocalServices>(std::make_unique<FileValueStore>(folder + "/local_store.json")));
    MainGameScene::setRecordingSink([store = RecordingStore(folder + "/recordings")](const Recording& recording) {
        store.save(recording);
    });

    std::vector<Level> levels;
    for (int land = 1; land <= LANDS; ++land)
        for (int level = 1; level <= shippedLevelCount(land); ++level)
            if (options.land == 0 || options.land == land) levels.push_back({land, level, std::nullopt});
    for (const Solution& solution : committedSolutions())
        for (Level& level : levels)
            if (level.land == solution.land && level.level == solution.level && solution.bought == "-")
                level.solution = solution;

    uint64_t total = 0, faults = 0;
    uint32_t seed = options.seed;
    for (size_t next = 0; total < options.ticks; next = (next + 1) % levels.size()) {
        Level& level = levels[next];
        const uint64_t before = level.ticks;
        if (!playOnce(level, seed++, options.ticks - total, folder)) ++faults;
        total += level.ticks - before;
    }

    for (const Level& level : levels)
        std::cout << "land " << level.land << " level " << level.level << ": " << level.ticks << " ticks, "
                  << level.starts << " starts (" << level.fromSolution << " from the solution), " << level.won
                  << " won, " << level.lost << " lost, " << level.faults << " faults\n";
    uint64_t won = 0;
    for (const Level& level : levels) won += level.won;
    std::cout << total << " ticks in all, seeds " << options.seed << " to " << seed - 1 << ", " << won << " won, "
              << faults << " faults\n";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return faults == 0 ? 0 : 1;
}
