/*
 * Runs a table of cases through a real World: probes named by list and digit are listed, some are
 * put to sleep in a first tick, and one of them acts from inside its own input pass in the second.
 * Each probe writes its name into one shared vector, which is emptied before the second and the
 * third tick and compared with the table after each. The act is armed only after the first tick,
 * since a probe runs its script at its next visit and then drops it.
 */
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "src/objects/AnimationManager.h"
#include "src/objects/DataObject.h"
#include "src/world/ConvertUtils.h"
#include "src/world/TileMap.h"
#include "src/world/World.h"
#include "src/world/WorldView.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The order in which a tick's passes visit the objects, and which objects
// they leave out: sleeping ones, erased ones, and ones woken behind the pass.
namespace {

// The World needs a view to report to, but these cases read nothing except the probes' visits, so
// each report is dropped.
class QuietView : public WorldView {
public:
    void objectPlaced(DataObject&, int) override {}
    void objectVanishing(DataObject&) override {}
    void shakeScreen() override {}
    void lost() override {}
    void won() override {}
    void timeChanged(int) override {}
    void fuelChanged(float) override {}
    void diamondsLeftChanged(int) override {}
    void enemiesLeftChanged(int) override {}
    void livesChanged(int) override {}
    void scoreChanged(int) override {}
    void stockChanged() override {}
    void controlsOff() override {}
};

// An object that writes its name down each input pass and then does what
// its script says, once; put to rest, it falls asleep in its next pass.
class Probe : public DataObject {
public:
    // The key decides which of the world's lists the probe goes into. The vector is kept by
    // reference, so it has to outlive each tick that can visit the probe.
    static eng::RefPtr<Probe> create(const AnimationKey& key, std::string name, std::vector<std::string>& visits)
    {
        eng::RefPtr<Probe> probe(new Probe(std::move(name), visits));
        return probe->initWithKey(key) ? probe : nullptr;
    }
    void inputUpdate() override
    {
        visits.push_back(name);
        // The script is moved out before it is called, so it runs in one pass only and the tick
        // after shows its lasting effect.
        if (script) std::exchange(script, nullptr)();
        // The flag is cleared with the request, so a probe that is woken later stays awake and is
        // visited again in the tick after.
        if (std::exchange(sleepy, false)) requestSleep();
    }
    void rest() { sleepy = true; }

    std::function<void()> script;
    bool sleepy = false;

private:
    Probe(std::string n, std::vector<std::string>& v) : name(std::move(n)), visits(v) {}
    std::string name;
    std::vector<std::string>& visits;
};

struct OrderCase {
    const char* what;
    // The probes, named by key ("S" stone, list 6, "G" gold, list 12) and a
    // digit, in the order they are listed.
    std::vector<std::string> listed;
    // Probes put to sleep by a first tick, before the one looked at.
    std::vector<std::string> asleep;
    // What the first probe named does in the tick looked at.
    std::string actor;
    // Called with the probes by name, the world and the visits vector, which a probe made during
    // play needs to write into.
    std::function<void(std::map<std::string, eng::RefPtr<Probe>>&, World&, std::vector<std::string>&)> act;
    // The input passes' visits in the tick looked at and in the next.
    std::vector<std::string> visited;
    // Tells a change that came too late for the pass from one that was lost: S2, appended by G1,
    // is missing in `visited` and present here.
    std::vector<std::string> visitedNext;
};

class ObjectListsTest : public ::testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override
    {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        // The file lookup is shared by the whole process, so it is set up before anything that may
        // load an asset.
        files->setAssetRoot(QUARVO_ASSET_ROOT);
        files->setSearchPaths({"res"});
        AnimationManager::getInstance();
    }
};

const AnimationKey& keyOf(const std::string& name)
{
    return name[0] == 'S' ? AnimationKey::STONE_KEY : AnimationKey::GOLD_KEY;
}

TEST_P(ObjectListsTest, PassesVisitAwakeObjectsListByListInListOrder)
{
    const OrderCase& c = GetParam();
    QuietView view;
    World world(view);
    // Default map data will do: the cases need a built map for its tile and map size, not a
    // shipped level's goal or stock.
    world.setLevel(1, 1, MapData{}, MapData{}, 1u);
    const eng::RefPtr<eng::Node> decorations = eng::Node::create();
    ASSERT_TRUE(world.build(std::string(QUARVO_SOURCE_DIR) + "/tests/fixtures/maps/bare.tmx", decorations.get()));
    const TileMap& map = *world.getTileMap();

    std::vector<std::string> visits;
    std::map<std::string, eng::RefPtr<Probe>> probes;
    float column = 0.f;
    for (const std::string& name : c.listed) {
        eng::RefPtr<Probe> probe = Probe::create(keyOf(name), name, visits);
        ASSERT_TRUE(probe);
        // A cell of its own: one sleeper a cell.
        probe->setPosition(ConvertUtils::convertCDMatrixtoMap({column++, 4.f}, map.getTileSize(), map.getMapSize()));
        world.appendObject(probe.get());
        // This second reference keeps a probe usable after the world has removed or destroyed it.
        probes[name] = probe;
    }
    // Only sets a flag; the probe asks for sleep itself when the tick below visits it.
    for (const std::string& name : c.asleep) probes.at(name)->rest();
    world.resume();
    world.tick();
    // Without this check, a probe that failed to fall asleep would look like a fault in the
    // visiting order.
    for (const std::string& name : c.asleep) ASSERT_TRUE(probes.at(name)->isAsleep()) << name;

    // The actor has to be awake in the coming tick, since a sleeper is not visited and its script
    // would not run.
    probes.at(c.actor)->script = [&] { c.act(probes, world, visits); };
    visits.clear();
    world.tick();
    EXPECT_EQ(visits, c.visited) << c.what;
    visits.clear();
    world.tick();
    EXPECT_EQ(visits, c.visitedNext) << c.what;
}

using Probes = std::map<std::string, eng::RefPtr<Probe>>;

// A probe made during play, listed at once.
void make(const std::string& name, World& world, std::vector<std::string>& visits)
{
    // The reference made here ends with the statement, so the world's list keeps the probe alive.
    // It is not in the probes map, so an act can't look it up by name.
    world.appendObject(Probe::create(keyOf(name), name, visits).get());
}

// The lists go by object code, so G1, S1, G2, S2 are visited as S1, S2 (list 6), then G1, G2 (list
// 12). A wake or an append counts in the running pass only ahead of the object being stepped: with
// S1 and S3 asleep, S2 waking S1 gives S2, S4 now and S1, S2, S4 in the next tick.
const OrderCase ORDER_CASES[] = {
    {"lists by code, then by place in the list",
     {"G1", "S1", "G2", "S2"}, {}, "S1", [](Probes&, World&, std::vector<std::string>&) {},
     {"S1", "S2", "G1", "G2"}, {"S1", "S2", "G1", "G2"}},
    {"sleeping objects are passed over, and listed still",
     {"S1", "S2", "S3"}, {"S2"}, "S1",
     [](Probes&, World& world, std::vector<std::string>&) {
         EXPECT_EQ(world.getObjectList(ObjectKey::STONE_KEY.getObjectCode()).size(), 3u);
     },
     {"S1", "S3"}, {"S1", "S3"}},
    {"appended to the list in the pass: visited in it",
     {"S1", "S2", "G1"}, {}, "S1",
     [](Probes&, World& world, std::vector<std::string>& visits) { make("S3", world, visits); },
     {"S1", "S2", "S3", "G1"}, {"S1", "S2", "S3", "G1"}},
    {"appended to a list the pass has left: visited from the next tick",
     {"S1", "G1"}, {}, "G1",
     [](Probes&, World& world, std::vector<std::string>& visits) { make("S2", world, visits); },
     {"S1", "G1"}, {"S1", "S2", "G1"}},
    {"woken ahead of the pass: visited in it",
     {"S1", "S2", "S3"}, {"S3"}, "S1", [](Probes& p, World&, std::vector<std::string>&) { p.at("S3")->wake(); },
     {"S1", "S2", "S3"}, {"S1", "S2", "S3"}},
    {"woken ahead in a later list: visited in the pass",
     {"S1", "G1", "G2"}, {"G1"}, "S1", [](Probes& p, World&, std::vector<std::string>&) { p.at("G1")->wake(); },
     {"S1", "G1", "G2"}, {"S1", "G1", "G2"}},
    {"woken behind the pass: visited from the next tick",
     {"S1", "S2", "S3"}, {"S1"}, "S3", [](Probes& p, World&, std::vector<std::string>&) { p.at("S1")->wake(); },
     {"S2", "S3"}, {"S1", "S2", "S3"}},
    {"woken behind and before the last sleeper: that one stays asleep",
     {"S1", "S2", "S3", "S4"}, {"S1", "S3"}, "S2", [](Probes& p, World&, std::vector<std::string>&) { p.at("S1")->wake(); },
     {"S2", "S4"}, {"S1", "S2", "S4"}},
    {"removed ahead of the pass: not visited, nor listed",
     {"S1", "S2", "S3"}, {}, "S1",
     [](Probes& p, World& world, std::vector<std::string>&) {
         world.removeObject(*p.at("S2"));
         // The list shrinks at once, even while the pass is going through it: three stones less
         // S2.
         EXPECT_EQ(world.getObjectList(ObjectKey::STONE_KEY.getObjectCode()).size(), 2u);
     },
     {"S1", "S3"}, {"S1", "S3"}},
    {"removed behind the pass: the pass goes on after the stepped one",
     {"S1", "S2", "S3"}, {}, "S2",
     [](Probes& p, World& world, std::vector<std::string>&) { world.removeObject(*p.at("S1")); },
     {"S1", "S2", "S3"}, {"S2", "S3"}},
    {"destroyed ahead of the pass: not visited, and out of the list",
     {"S1", "S2", "S3"}, {}, "S1", [](Probes& p, World&, std::vector<std::string>&) { p.at("S2")->destroy(); },
     {"S1", "S3"}, {"S1", "S3"}},
    {"a sleeper woken and removed: not visited",
     {"S1", "S2", "S3"}, {"S2"}, "S1",
     [](Probes& p, World& world, std::vector<std::string>&) {
         // Waking makes S2 due in this pass, as it lies ahead of S1; the removal that follows has
         // to cancel that visit.
         p.at("S2")->wake();
         world.removeObject(*p.at("S2"));
     },
     {"S1", "S3"}, {"S1", "S3"}},
};

// Each row becomes a test with a World of its own, numbered by its place in the table from 0; the
// text in `what` names it when an expectation fails.
INSTANTIATE_TEST_SUITE_P(Order, ObjectListsTest, ::testing::ValuesIn(ORDER_CASES));

} // namespace
