#include "tests/game/support/DataTestSupport.h"
#include "tests/game/support/GameTestSupport.h"
#include "tests/game/support/SimTestSupport.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Digest.h"
#include "engine/platform/HeadlessRunner.h"
#include "src/app/AppDelegate.h"
#include "src/objects/DataObject.h"
#include "src/replay/StateHash.h"
#include "src/sim/ScriptedControl.h"
#include "src/sim/SimReport.h"
#include "src/world/MainGameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

constexpr unsigned FRAMES = 1500;
// The runner's whole report (objects' places within their cells, the
// sounds since the last one) every tenth frame; the state hash of every
// other frame.
constexpr unsigned REPORT_EVERY = 10;

// Steered at random: a stick direction, the stick let go or a weapon, every
// 5 to 54 frames.
std::vector<SimCommand> randomSteering(std::mt19937& random)
{
    static const int sticks[] = {DIR_UP, DIR_LEFT, DIR_DOWN, DIR_RIGHT, DIR_NONE};
    static const Weapon weapons[] = {Weapon::BOMB, Weapon::TIME_BOMB, Weapon::MINE, Weapon::ROCKET};
    std::vector<SimCommand> script;
    for (unsigned frame = 0; frame < FRAMES; frame += 5 + random() % 50) {
        SimCommand command;
        command.frame = frame;
        if (random() % 8 == 0) {
            command.kind = SimCommand::Kind::Skill;
            command.weapon = weapons[random() % 4];
        } else {
            command.kind = SimCommand::Kind::Stick;
            command.direction = sticks[random() % 5];
        }
        script.push_back(command);
    }
    return script;
}

// Straight into a shipped level with nine of every weapon, steered by a script.
class SteeredLevel : public AppDelegate {
public:
    SteeredLevel(int land, int level, std::vector<SimCommand> script)
        : AppDelegate(GameOptions()), land_(land), level_(level), script_(std::move(script))
    {
    }

protected:
    eng::RefPtr<eng::Scene> createFirstScene() override
    {
        MapData bought;
        bought.bomb = bought.timebomb = bought.mine = bought.rocket = 9;
        eng::RefPtr<MainGameScene> scene = MainGameScene::create(land_, level_, bought);
        if (!scene) return nullptr;
        scene->startWithoutBanner();
        scene->addChild(ScriptedControl::create(*scene, script_).get());
        return scene;
    }

private:
    int land_, level_;
    std::vector<SimCommand> script_;
};

// Sleeping allowed or not while it lives; allowed again at the end.
class SleepAllowed {
public:
    explicit SleepAllowed(bool allowed) { DataObject::setSleepAllowed(allowed); }
    ~SleepAllowed() { DataObject::setSleepAllowed(true); }
};

// A fresh recording audio engine while it lives; a fresh default one after.
class RecordedSounds {
public:
    RecordedSounds() : audio_(*eng::RecordingAudioEngine::install()) {}
    ~RecordedSounds() { eng::AudioEngine::setInstance(nullptr); }
    // The sound effects started since the last call.
    std::vector<eng::AudioEvent> started()
    {
        std::vector<eng::AudioEvent> effects;
        for (; seen_ < audio_.events().size(); ++seen_)
            if (audio_.events()[seen_].kind == eng::AudioEvent::Kind::PlayEffect)
                effects.push_back(audio_.events()[seen_]);
        return effects;
    }

private:
    eng::RecordingAudioEngine& audio_;
    size_t seen_ = 0;
};

// The state hash of every frame of the level played; every tenth frame and
// the last, the runner's whole report.
std::vector<std::string> play(int land, int level, const std::vector<SimCommand>& script, bool sleeping)
{
    const SleepAllowed sleep(sleeping);
    const WritableFolder folder;
    const MainGameScene::SeedScope seed{uint32_t(level)};
    RecordedSounds sounds;
    useShippedAnimations();
    eng::HeadlessRunner runner;
    SteeredLevel app(land, level, script);
    std::vector<std::string> frames;
    if (!runner.launch(app) || !MainGameScene::_instance) return frames;
    const MainGameScene& scene = *MainGameScene::_instance;
    SimFrameState state;
    for (state.frame = 1; state.frame <= FRAMES; ++state.frame) {
        runner.step();
        if (state.frame % REPORT_EVERY && state.frame < FRAMES) {
            frames.push_back(eng::Digest::hex(stateHash(scene)));
            continue;
        }
        state.sounds = sounds.started();
        frames.push_back(describeScene(scene, state));
    }
    return frames;
}

// Both reports from a little before the first character in which they differ.
std::string where(const std::string& awake, const std::string& sleeping)
{
    const size_t at = size_t(std::mismatch(awake.begin(), awake.end(), sleeping.begin(), sleeping.end()).first -
                             awake.begin());
    const size_t from = at < 80 ? 0 : at - 80;
    return "\nawake:    ..." + awake.substr(from, 200) + "\nsleeping: ..." + sleeping.substr(from, 200);
}

} // namespace

// Sleeping objects change nothing: every shipped level, steered at random
// with every weapon to hand, plays the same frame by frame whether resting
// objects sleep or all stay awake.
TEST(Sleeping, ObjectsAtRestLeaveEveryShippedLevelAsItWas)
{
    std::mt19937 random(19);
    for (int land = 1; land <= 5; ++land)
        for (int level = 1; level <= shippedLevelCount(land); ++level) {
            const std::string name = "land " + std::to_string(land) + " level " + std::to_string(level);
            const std::vector<SimCommand> script = randomSteering(random);
            const std::vector<std::string> awake = play(land, level, script, false);
            const std::vector<std::string> sleeping = play(land, level, script, true);
            ASSERT_EQ(awake.size(), FRAMES) << name << " can't be played";
            ASSERT_EQ(sleeping.size(), FRAMES) << name;
            const auto differs = std::mismatch(awake.begin(), awake.end(), sleeping.begin());
            if (differs.first != awake.end())
                ADD_FAILURE() << name << ": the reports part at frame " << (differs.first - awake.begin() + 1)
                              << where(*differs.first, *differs.second);
        }
}
