// Drives the whole front end headless with random taps, keys and controller
// presses, through menus, shops and levels, checking after every step.
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Widget.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/platform/LocalServices.h"
#include "src/platform/ValueStore.h"
#include "src/ui/LoadingScene.h"
#include "src/ui/WeaponShop.h"
#include "src/world/MainGameScene.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const USAGE =
    "usage: quarvo-monkey [--steps N] [--seed S]\n"
    "Starts the game at its loading screen, headless, with a store in memory\n"
    "holding 100000 coins and nothing else, and takes N steps (default 20000)\n"
    "from seed S (default 1): each a tap on a widget that takes one, a tap\n"
    "anywhere, a key or a controller button, then 1 to 30 frames. Levels are\n"
    "played, lost, left and started again as the presses lead; one step in\n"
    "150 during play wins the level as if its door had been reached, and one\n"
    "in 100 gives the window another shape (800x600, 1000x900, 1136x640,\n"
    "1920x1080 or 640x960). After every step it checks that input has not\n"
    "been off for more than 8 seconds, that the stored coins are the start\n"
    "plus the credits for stars less what was bought, and that no level's\n"
    "stars and no total fell. A fault is printed with the step; the status\n"
    "is 1 when there was one. Ends with one line of figures.\n";

// Game time, not wall time: it is compared with a sum of animation intervals, one for each frame
// stepped. At 60 frames a second the limit would pass after 480 frames.
constexpr float INPUT_OFF_LIMIT = 8.f;
constexpr std::int64_t STARTING_COINS = 100000;
// One step in this many during play wins the level.
constexpr unsigned WIN_ONE_IN = 150;
// One step in this many gives the window another shape.
constexpr unsigned RESIZE_ONE_IN = 100;
// act() picks by std::size, so another shape here needs no change there; only the text in USAGE
// repeats the list.
const eng::Size WINDOWS[] = {{800.f, 600.f}, {1000.f, 900.f}, {1136.f, 640.f}, {1920.f, 1080.f}, {640.f, 960.f}};

// Monkey keeps a reference to this, so the object must outlive it. The seed is 32 bits wide
// because std::mt19937 is seeded with it directly.
struct Options {
    uint64_t steps = 20000;
    uint32_t seed = 1;
};

// Takes the arguments in pairs of option and number; a repeated option overwrites the earlier
// value. On false the message is already printed and main() returns 2, while --help ends the
// process here with status 0.
bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::cout << USAGE;
            std::exit(0);
        }
        char* end = nullptr;
        // Without a following argument `end` stays null. The next test asks for that case first,
        // so the null pointer is not read.
        const unsigned long long value = i + 1 < argc ? std::strtoull(argv[i + 1], &end, 10) : 0;
        // The first character must be a digit because strtoull alone would take spaces and signs,
        // and turn "-5" into a huge number. `end` must stand on the terminator, which refuses
        // "12x".
        if (i + 1 >= argc || *argv[i + 1] < '0' || *argv[i + 1] > '9' || *end != '\0') {
            std::cerr << "quarvo-monkey: " << option << " needs a whole number (see --help)\n";
            return false;
        }
        ++i;
        if (option == "--steps") {
            // A number too large for 64 bits arrives here as the largest one, since strtoull
            // saturates.
            options.steps = value;
        } else if (option == "--seed" && value <= UINT32_MAX) {
            // The bound keeps the cast from wrapping: 4294967296 would otherwise run as seed 0. It
            // goes to the bad option branch instead, together with unknown names.
            options.seed = uint32_t(value);
        } else {
            std::cerr << "quarvo-monkey: bad option " << option << ' ' << argv[i] << " (see --help)\n";
            return false;
        }
    }
    return true;
}

// Whether `node` and all above it are drawn.
bool shownOnScreen(eng::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The widgets on screen that a tap would click.
std::vector<eng::Widget*> clickableWidgets(eng::Node& root)
{
    std::vector<eng::Widget*> found;
    // A std::function rather than a plain lambda, because the walk has to call itself by name.
    // Parents come before their children in a fixed order, so that the same random index finds the
    // same widget in a repeated run.
    std::function<void(eng::Node&)> walk = [&](eng::Node& node) {
        // A hidden node ends its whole branch, whereas a disabled widget or one without a listener
        // is only left out itself and its children are still visited.
        if (!node.isVisible()) return;
        if (auto* widget = dynamic_cast<eng::Widget*>(&node); widget && widget->isEnabled() && widget->hasClickListener())
            found.push_back(widget);
        for (const eng::RefPtr<eng::Node>& child : node.getChildren()) walk(*child);
    };
    walk(root);
    return found;
}

// The middle is taken in the node's own coordinates, then converted: a 200x80 button gives (100,
// 40) before its place in the world is applied. Touches are dispatched in world coordinates.
eng::Vec2 centreOf(eng::Node* node)
{
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Picked with equal chance, so a key listed twice would come twice as often.
const eng::KeyCode KEYS[] = {eng::KeyCode::Up,     eng::KeyCode::Down,  eng::KeyCode::Left, eng::KeyCode::Right,
                             eng::KeyCode::Enter,  eng::KeyCode::Space, eng::KeyCode::Escape, eng::KeyCode::P,
                             eng::KeyCode::Num1,   eng::KeyCode::Num2,  eng::KeyCode::Num3, eng::KeyCode::Num4};
const eng::ControllerButton BUTTONS[] = {
    eng::ControllerButton::A,        eng::ControllerButton::B,         eng::ControllerButton::X,
    eng::ControllerButton::Y,        eng::ControllerButton::Start,     eng::ControllerButton::DpadUp,
    eng::ControllerButton::DpadDown, eng::ControllerButton::DpadLeft,  eng::ControllerButton::DpadRight};

// What a level start was charged, by the shop's own counts and prices: two pieces at 150 and one
// at 300 would make 600. A weapon that is sold but absent from WEAPONS would be missed here and
// show up as a coin fault.
int cost(const MapData& bought)
{
    int total = 0;
    for (Weapon weapon : WeaponShop::WEAPONS) total += WeaponShop::count(bought, weapon) * WeaponShop::price(weapon);
    return total;
}

// Gives 0 both for a missing key and for a value of another type. A caller that must tell those
// from a stored 0 has to ask the store itself, as the coin check does.
std::int64_t storedInt(const ValueStore& store, const std::string& key)
{
    const ValueStore::Value* value = store.find(key);
    return value && std::holds_alternative<std::int64_t>(*value) ? std::get<std::int64_t>(*value) : 0;
}

// Makes the presses and keeps its own books of starts, spending and best stars to hold the game
// against. All its choices come from one generator, so a seed repeats a run; one more draw
// anywhere shifts every later choice.
class Monkey {
public:
    Monkey(const Options& options, ValueStore& store) : options_(options), store_(store), random_(options.seed) {}

    // Returns the exit status: 1 if any check failed, though the run still goes through all its
    // steps. Only a loading screen that can't be built ends it early, without the figures.
    int run(eng::HeadlessRunner& runner)
    {
        eng::Director* director = eng::Director::getInstance();
        eng::RefPtr<LoadingScene> loading = LoadingScene::create();
        if (!loading) return fail(0, "the loading screen can't be built");
        director->runWithScene(loading.get());
        // Lets go of the monkey's own reference, which would otherwise keep the loading screen
        // alive for the whole run.
        loading = nullptr;
        for (uint64_t step = 1; step <= options_.steps; ++step) {
            act(*director);
            const unsigned frames = 1 + unsigned(random_() % 30);
            for (unsigned f = 0; f < frames; ++f) {
                runner.step();
                ++frames_;
                // Has to come before the coin check: a level start adds to spent_, and the check
                // would otherwise compare the store with the spending of the frame before.
                watchLevel();
                checkInputAndCoins(step, *director);
            }
            // Compares the state at the end of the step only, not after each frame.
            checkStars(step);
        }
        std::cout << "{\"steps\":" << options_.steps << ",\"frames\":" << frames_ << ",\"levelStarts\":" << starts_
                  << ",\"won\":" << won_ << ",\"winsGiven\":" << winsGiven_ << ",\"resizes\":" << resizes_ << ",\"lost\":" << lost_ << ",\"spent\":" << spent_
                  << ",\"faults\":" << faults_ << "}\n";
        return faults_ == 0 ? 0 : 1;
    }

private:
    void act(eng::Director& director)
    {
        // Random presses seldom reach a door: now and then a level in play is
        // won as if its door had been reached, so that stars, credits and the
        // level list's celebration come too.
        MainGameScene* level = MainGameScene::_instance;
        // An instance alone isn't enough; it must also be the running scene, unpaused and
        // undecided. The draw stands last, so it is taken from the generator only while a level is
        // in play.
        if (level && director.getRunningScene() == level && !level->isPaused() && !level->isGameWon() &&
            !level->isGameOver() && random_() % WIN_ONE_IN == 0) {
            level->setGameWin();
            // Counts wins handed out, apart from won_, which watchLevel() raises once the level
            // has paused with its result.
            ++winsGiven_;
            return;
        }
        // The window changes shape now and then, a phone turned on its side among them.
        if (random_() % RESIZE_ONE_IN == 0) {
            director.setFrameSize(WINDOWS[random_() % std::size(WINDOWS)]);
            ++resizes_;
            return;
        }
        eng::EventDispatcher* events = director.getEventDispatcher();
        // 0 to 4 tap a widget, 5 taps anywhere, 6 to 8 press a key and 9 a controller button. With
        // no scene or no widget to click, 0 to 4 fall through to the tap anywhere.
        const unsigned kind = random_() % 10;
        eng::Scene* scene = director.getRunningScene();  // none before the first frame
        if (kind < 5 && scene) {
            std::vector<eng::Widget*> widgets = clickableWidgets(*scene);
            std::erase_if(widgets, [](eng::Widget* w) { return !shownOnScreen(w); });
            if (!widgets.empty()) {
                // Worked out before the touches go out: the click may rebuild the screen, so the
                // widget isn't used afterwards.
                const eng::Vec2 at = centreOf(widgets[random_() % widgets.size()]);
                // Both phases carry the same finger and point with no frame between them, which
                // makes one complete tap.
                events->dispatchTouch(eng::TouchPhase::Began, 1, at);
                events->dispatchTouch(eng::TouchPhase::Ended, 1, at);
                return;
            }
        }
        if (kind < 6) {
            const eng::Size visible = director.getVisibleSize();
            // Whole points inside the visible area: a width of 800 gives 0 to 799. The size is a
            // divisor here, so it must be at least 1 each way.
            const eng::Vec2 at(float(random_() % unsigned(visible.width)), float(random_() % unsigned(visible.height)));
            events->dispatchTouch(eng::TouchPhase::Began, 1, at);
            events->dispatchTouch(eng::TouchPhase::Ended, 1, at);
        } else if (kind < 9) {
            const eng::KeyCode key = KEYS[random_() % std::size(KEYS)];
            // Pressed and released at once, so no key stays held into the next step.
            events->dispatchKey(key, true);
            events->dispatchKey(key, false);
        } else {
            const eng::ControllerButton button = BUTTONS[random_() % std::size(BUTTONS)];
            events->dispatchControllerButton(0, button, true);
            events->dispatchControllerButton(0, button, false);
        }
    }

    // A new level screen is a level start; what it was bought with is spent.
    void watchLevel()
    {
        MainGameScene* scene = MainGameScene::_instance;
        // Seen as a change of pointer from the frame before, null between levels included. level_
        // is only compared and never followed, so it may outlast its scene.
        if (scene != level_) {
            level_ = scene;
            ended_ = false;
            if (scene) {
                ++starts_;
                spent_ += cost(scene->getMapData());
            }
        }
        // A level stays paused with its result for many frames; ended_ lets it count once, until
        // the next level clears the flag.
        if (scene && !ended_ && scene->isPaused() && (scene->isGameWon() || scene->isGameOver())) {
            ended_ = true;
            ++(scene->isGameWon() ? won_ : lost_);
        }
    }

    void checkInputAndCoins(uint64_t step, eng::Director& director)
    {
        // Any frame with input on sets the sum back to 0, so only one unbroken stretch can reach
        // the limit.
        inputOff_ = director.getEventDispatcher()->isEnabled() ? 0.f : inputOff_ + director.getAnimationInterval();
        // One stretch is told once, however long it lasts; the flag is cleared when input comes
        // back.
        if (inputOff_ > INPUT_OFF_LIMIT && !inputFaultTold_) {
            inputFaultTold_ = true;
            fail(step, "input has been off for " + std::to_string(INPUT_OFF_LIMIT) + " s");
        }
        if (inputOff_ == 0.f) inputFaultTold_ = false;

        const std::int64_t credited = storedInt(store_, LocalServices::kCreditedKey);
        // Were a star worth 50 coins, 3 credited stars and 600 spent would make 100000 + 150 - 600
        // = 99550.
        const std::int64_t expected = STARTING_COINS + credited * LocalServices::kCoinsPerStar - spent_;
        const std::int64_t coins = storedInt(store_, "coins");
        // Without the key there is nothing to compare, as storedInt() would answer 0. The same
        // wrong amount on the following frames isn't told again; a different wrong amount is a new
        // fault.
        if (store_.find("coins") && coins != expected && coins != lastWrongCoins_) {
            lastWrongCoins_ = coins;
            fail(step, "the store holds " + std::to_string(coins) + " coins, not " + std::to_string(expected));
        }
    }

    void checkStars(uint64_t step)
    {
        const std::int64_t total = storedInt(store_, "scores");
        // The best total is kept through a fall, so this fault comes again at each step until the
        // total is back up.
        if (total < bestTotal_) fail(step, "the total of stars fell from " + std::to_string(bestTotal_));
        bestTotal_ = std::max(bestTotal_, total);
        if (DataManager* data = DataManager::_instance) {
            for (int land = 1; land <= 5; ++land)
                for (int level = 1; level <= int(data->getPositionAtLevel(land).size()); ++level) {
                    const int now = data->getStar(land, level);
                    // The first sight of a level only records its stars and can't be a fall. If 2
                    // is seen first and then 3, the best becomes 3, and a later 2 is a fault.
                    auto [best, first] = stars_.try_emplace({land, level}, now);
                    if (now < best->second)
                        fail(step, "land " + std::to_string(land) + " level " + std::to_string(level) +
                                       " fell from " + std::to_string(best->second) + " stars");
                    best->second = std::max(best->second, now);
                }
        }
    }

    // Prints and counts, but doesn't stop the run. The returned 1 serves run() as its status when
    // it gives up at once.
    int fail(uint64_t step, const std::string& what)
    {
        ++faults_;
        std::cout << "fault at step " << step << " (frame " << frames_ << ", seed " << options_.seed << "): " << what
                  << '\n';
        return 1;
    }

    const Options& options_;
    ValueStore& store_;
    std::mt19937 random_;
    MainGameScene* level_ = nullptr;
    bool ended_ = false;
    uint64_t frames_ = 0, starts_ = 0, won_ = 0, lost_ = 0, winsGiven_ = 0, resizes_ = 0, faults_ = 0;
    std::int64_t spent_ = 0, bestTotal_ = 0, lastWrongCoins_ = -1;
    float inputOff_ = 0.f;
    bool inputFaultTold_ = false;
    std::map<std::pair<int, int>, int> stars_;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    namespace fs = std::filesystem;
    // Named by the seed, so runs side by side need different seeds. What an earlier run left there
    // is removed first, to start without old saves.
    const fs::path data = fs::temp_directory_path() / ("quarvo-monkey-" + std::to_string(options.seed));
    fs::remove_all(data);
    fs::create_directories(data);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(QUARVO_ASSET_ROOT);
    files->setSearchPaths({"res"});
    files->setWritablePath(data.string() + "/");
    eng::TextureCache::getInstance()->setTextureKey(QUARVO_TEXTURE_KEY);
    eng::RecordingAudioEngine::install();
    // Enough coins to buy again and again.
    auto owned = std::make_unique<ValueStore>();
    owned->set("coins", std::int64_t{STARTING_COINS});
    // Taken before the pointer is moved away. The move hands over ownership while the store stays
    // where it is, so the monkey can read it as long as the services live.
    ValueStore& store = *owned;
    NativeUtils::setServices(std::make_unique<LocalServices>(std::move(owned)));
    // A generator of its own, so that the number of level seeds drawn doesn't shift the monkey's
    // presses. The lambda holds it by reference, hence its place in main() outside the inner
    // block.
    std::mt19937 seeds(options.seed);
    MainGameScene::setSeedSource([&seeds] { return uint32_t(seeds()); });

    int status = 0;
    {
        eng::HeadlessRunner runner;
        Monkey monkey(options, store);
        status = monkey.run(runner);
        // Done while the runner, store and services still exist. The block then destroys the
        // monkey, whose store reference must not be used once the services are gone.
        eng::Director::getInstance()->reset();
    }
    NativeUtils::setServices(nullptr);
    fs::remove_all(data);
    return status;
}
