#include "tests/game/support/DataTestSupport.h"

#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"

#include <rapidjson/document.h>

#include <climits>
#include <filesystem>

namespace {

// Asking for the sign-in state also moves it on, so the answers are collected in order and the
// number of polls is part of what is checked.
std::vector<int> polls(PlatformServices& services, int count)
{
    std::vector<int> answers;
    for (int i = 0; i < count; ++i) answers.push_back(services.isLogin());
    return answers;
}

TEST(LocalServicesSignIn, IsInProgressThenSignedIn)
{
    LocalServices services(std::make_unique<ValueStore>());
    EXPECT_EQ(services.isLogin(), 0); // not started
    services.userLogin();
    // The first poll after userLogin still says 0, in progress; the second gives the outcome,
    // which then stays.
    EXPECT_EQ(polls(services, 3), (std::vector<int>{0, 1, 1}));
    services.userLogin(); // signed in already
    EXPECT_EQ(services.isLogin(), 1);
}

TEST(LocalServicesSignIn, FailsWhenOfflineAndRetriesCleanly)
{
    LocalServices services(std::make_unique<ValueStore>());
    services.setOffline(true);
    services.userLogin();
    // Offline, the attempt ends in -1 and keeps that answer until userLogin starts a new one,
    // which begins at 0 again.
    EXPECT_EQ(polls(services, 3), (std::vector<int>{0, -1, -1}));
    services.userLogin();
    EXPECT_EQ(polls(services, 2), (std::vector<int>{0, -1}));
    services.setOffline(false);
    services.userLogin();
    EXPECT_EQ(polls(services, 2), (std::vector<int>{0, 1}));
}

TEST(LocalServicesValues, KeepIntegersAndTextsApart)
{
    LocalServices services(std::make_unique<ValueStore>());
    // Coins never stored read as the starting amount, while other absent integers read as 0 and
    // absent texts as empty.
    EXPECT_EQ(services.getDataInt("coins"), LocalServices::kStartingCoins);
    EXPECT_EQ(services.getDataString("userData"), "");
    EXPECT_EQ(services.getDataInt("scores"), 0);
    services.updateData("coins", 0);
    services.updateData("userData", std::string(R"({"level_1_1":3})"));
    // A stored 0 must stay 0: a player who has spent everything is not given the starting coins
    // again.
    EXPECT_EQ(services.getDataInt("coins"), 0);
    EXPECT_EQ(services.getDataString("userData"), R"({"level_1_1":3})");
    // Asking for a value as the other type gives that type's empty answer, not a conversion.
    EXPECT_EQ(services.getDataString("coins"), "");
    EXPECT_EQ(services.getDataInt("userData"), 0);
}

TEST(LocalServicesValues, EveryNewStarOfTheStoredTotalIsCreditedInCoinsOnce)
{
    LocalServices services(std::make_unique<ValueStore>());
    struct Step {
        int scores;  // the total stored by the game, -1 for no change
        int spent;   // coins the game writes back after reading them
        int coins;   // what the next read gives
    };
    // The steps share one store and build on each other, at 25 coins a star. After 4 stars are
    // paid for, the drop to 2 must not lower the paid total: the rise to 5 then pays one star, 105
    // + 25 = 130, where counting from 2 would pay three.
    const Step steps[] = {
        {-1, 0, 50},  // no stars yet
        {3, 0, 125},  // three new stars
        {3, 0, 125},  // paid once only
        {-1, 45, 80},  // the shop's write, then a read: no new credit
        {4, 0, 105},
        {2, 0, 105},  // a lower total (another store's record) pays nothing
        {5, 0, 130},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.coins);
        if (step.scores >= 0) services.updateData("scores", step.scores);
        if (step.spent > 0) services.updateData("coins", services.getDataInt("coins") - step.spent);
        EXPECT_EQ(services.getDataInt("coins"), step.coins);
    }
}

// An in-memory store that counts its saves.
class CountingStore : public ValueStore {
public:
    int saves = 0;

private:
    void persist() override { ++saves; }
};

// Counts read from the store are taken within 0 to INT_MAX, and the credit
// never takes the coins past INT_MAX (nor round to a negative number).
TEST(LocalServicesValues, CoinsAreClampedWhenReadAndCreditedWithoutOverflow)
{
    struct Case {
        std::int64_t coins, scores, credited;
        int read;  // the coins the game reads, and the store then holds
    };
    // With 25 coins a star, INT_MAX - 30 has room for one star and ends at INT_MAX - 5, but
    // INT_MAX - 10 has not and stops at INT_MAX. Negative counts are taken as 0: -7 coins and one
    // star give 25, and a paid total of INT64_MIN leaves 3 stars due, 5 + 75 = 80.
    const Case cases[] = {
        {INT64_MAX, 2, 0, INT_MAX},
        {INT_MAX - 10, 1, 0, INT_MAX},
        {INT_MAX - 30, 1, 0, INT_MAX - 5},
        {-7, 1, 0, 25},
        {0, INT64_MAX, 0, INT_MAX},
        {5, 3, INT64_MIN, 80},
        {5, INT64_MIN, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.scores << " stars, " << c.credited << " paid");
        auto owned = std::make_unique<ValueStore>();
        ValueStore* store = owned.get();
        // Set on the store itself, since these 64-bit values have to get there without passing
        // through the services.
        store->set("coins", c.coins);
        store->set("scores", c.scores);
        store->set(LocalServices::kCreditedKey, c.credited);
        LocalServices services(std::move(owned));
        EXPECT_EQ(services.getDataInt("coins"), c.read);
        EXPECT_EQ(std::get<std::int64_t>(*store->find("coins")), c.read) << "as stored";
    }
}

// The coins paid and the total paid for go into one save: a kill between
// two saves would pay the same stars again.
TEST(LocalServicesValues, NewStarsArePaidInOneSave)
{
    auto owned = std::make_unique<CountingStore>();
    CountingStore* store = owned.get();
    LocalServices services(std::move(owned));
    services.updateData("scores", 3);
    // Taken after updateData, so that storing the total is not counted as part of the payment.
    const int before = store->saves;
    EXPECT_EQ(services.getDataInt("coins"), LocalServices::kStartingCoins + 3 * LocalServices::kCoinsPerStar);
    EXPECT_EQ(store->saves, before + 1);
    EXPECT_EQ(services.getDataInt("coins"), LocalServices::kStartingCoins + 3 * LocalServices::kCoinsPerStar);
    EXPECT_EQ(store->saves, before + 1) << "nothing new to pay, nothing saved";
}

// A won level's star record, total and best score go into one save of the
// store, not three.
TEST(LocalServicesValues, AWinIsOneSaveOfTheStore)
{
    TempFolder folder;
    eng::FileUtils::getInstance()->setWritablePath(folder.path());
    auto owned = std::make_unique<CountingStore>();
    CountingStore* store = owned.get();
    // The services must be in place before the manager loads the stars, as its reads and writes go
    // through NativeUtils.
    NativeUtils::setServices(std::make_unique<LocalServices>(std::move(owned)));
    {
        DataManager manager;
        manager.loadStar();
        // Each pass beats the level's earlier record, so each has something new to save.
        for (int stars = 1; stars <= 3; ++stars) {
            const int before = store->saves;
            manager.updateStar(1, 1, stars);
            EXPECT_EQ(store->saves, before + 1) << stars << " stars";
        }
        // The total counts the level's best result once: 3, not 1 + 2 + 3.
        EXPECT_EQ(NativeUtils::getDataInt("scores"), 3);
        EXPECT_NE(NativeUtils::getDataString("userData").find("\"level_1_1\":3"), std::string::npos);
    }
    // The services are static and would carry over into later tests; dropping them also ends the
    // life of the store behind the raw pointer.
    NativeUtils::setServices(nullptr);
    eng::FileUtils::getInstance()->setWritablePath("");
}

TEST(LocalServicesValues, LeaderboardKeepsTheBestScore)
{
    auto owned = std::make_unique<ValueStore>();
    ValueStore* store = owned.get();
    LocalServices services(std::move(owned));
    // Equal and lower scores after a higher one leave the record alone, so 7 stays although 2
    // comes last.
    for (std::int64_t score : {5, 3, 7, 7, 2}) services.submitScore("board", score);
    ASSERT_NE(store->find("best:board"), nullptr);
    EXPECT_EQ(std::get<std::int64_t>(*store->find("best:board")), 7);
}

TEST(NativeUtilsWithoutServices, AnswersLikeAMissingPlatformMethod)
{
    NativeUtils::setServices(nullptr);
    NativeUtils::userLogin();
    NativeUtils::updateData("coins", 5);
    NativeUtils::submitScore("board", 5);
    EXPECT_EQ(NativeUtils::isLoggedIn(), 0);
    // With no services set, the answer is a plain 0 and not the starting coins, which
    // LocalServices supplies.
    EXPECT_EQ(NativeUtils::getDataInt("coins"), 0);
    EXPECT_EQ(NativeUtils::getDataString("userData"), "");
}

TEST(NativeUtilsWithServices, ForwardsEveryCall)
{
    NativeUtils::setServices(std::make_unique<LocalServices>(std::make_unique<ValueStore>()));
    NativeUtils::userLogin();
    EXPECT_EQ(NativeUtils::isLoggedIn(), 0);
    EXPECT_EQ(NativeUtils::isLoggedIn(), 1);
    NativeUtils::updateData("coins", 120);
    NativeUtils::updateData("userData", R"({"level_0_0":0})");
    EXPECT_EQ(NativeUtils::getDataInt("coins"), 120);
    EXPECT_EQ(NativeUtils::getDataString("userData"), R"({"level_0_0":0})");
    NativeUtils::setServices(nullptr);
}

// --- the store file ----------------------------------------------------------

class FileValueStoreTest : public ::testing::Test {
protected:
    std::string path() const { return folder.file("local_store.json"); }
    // Each call reads the file anew, as a fresh start of the game would.
    std::unique_ptr<LocalServices> open() const
    {
        return std::make_unique<LocalServices>(std::make_unique<FileValueStore>(path()));
    }

    TempFolder folder;
};

TEST_F(FileValueStoreTest, ValuesSurviveARestart)
{
    {
        auto services = open();
        services->updateData("coins", 120);
        // Two-byte UTF-8, quotes, a line break and a backslash must all come through the JSON
        // escaping unchanged.
        services->updateData("userData", std::string("caf\xc3\xa9 \"quoted\"\n\\"));
        services->submitScore("board", 9);
    }
    auto again = open();
    EXPECT_EQ(again->getDataInt("coins"), 120);
    EXPECT_EQ(again->getDataString("userData"), "caf\xc3\xa9 \"quoted\"\n\\");

    // Parsed apart from the store's own reader, so that a change to the file's layout shows up
    // even if the store could still read back what it wrote.
    rapidjson::Document file;
    file.Parse(readText(path()).value().c_str());
    ASSERT_TRUE(file.IsObject());
    EXPECT_EQ(file["version"].GetInt(), FileValueStore::kVersion);
    EXPECT_EQ(file["values"]["coins"].GetInt(), 120);
    EXPECT_EQ(file["values"]["best:board"].GetInt(), 9);
}

TEST_F(FileValueStoreTest, EveryChangeIsOnDiskAtOnce)
{
    auto services = open();
    services->updateData("coins", 33);
    // A second reader sees it while the first is still running, as after a crash.
    EXPECT_EQ(open()->getDataInt("coins"), 33);
    EXPECT_FALSE(std::filesystem::exists(path() + ".bad"));
}

TEST_F(FileValueStoreTest, UnreadableStoreIsKeptAsideAndStartsEmpty)
{
    // In order: an empty file, one cut off midway, a top level that is no object, another version,
    // no version, values that are no object, a number too large for a double, and nesting deep
    // enough to exhaust the stack of a parser that recurses without a limit.
    const std::vector<std::string> broken = {
        "",
        R"({"version":1,"values":{"coins":120,"us)",
        "[]",
        R"({"version":2,"values":{"coins":120}})",
        R"({"values":{"coins":120}})",
        R"({"version":1,"values":[1]})",
        R"({"version":1,"values":{"coins":1e999}})",
        R"({"version":1,"values":{"userData":)" + std::string(100000, '['),
    };
    for (const auto& text : broken) {
        SCOPED_TRACE(text.substr(0, 40));
        // A copy kept from the previous round would hold the .bad name, and the check below would
        // then read the older text.
        std::filesystem::remove(path() + ".bad");
        writeText(path(), text);
        {
            auto services = open();
            // The copy exists as soon as the store is opened, before any change could overwrite
            // the original.
            EXPECT_EQ(readText(path() + ".bad"), text);
            EXPECT_EQ(services->getDataString("userData"), "");
            EXPECT_EQ(services->getDataInt("coins"), LocalServices::kStartingCoins);
            services->updateData("coins", 7);
        }
        EXPECT_EQ(open()->getDataInt("coins"), 7);
    }
}

TEST_F(FileValueStoreTest, MembersOfAnotherTypeAreLeftOutAndTheFileKeptAside)
{
    // The boolean and the array are dropped. Of the two scores the first, 3, counts. The large
    // number is a valid 64-bit integer, so it is kept and is cut to the int range when read.
    const std::string text =
        R"({"version":1,"values":{"coins":true,"userData":"{}","scores":3,"big":99999999999,"x":[1],"scores":4}})";
    writeText(path(), text);
    {
        auto services = open();
        EXPECT_EQ(readText(path() + ".bad"), text);
        // The coins left out start again, and the 3 stars are paid for.
        EXPECT_EQ(services->getDataInt("coins"), LocalServices::kStartingCoins + 3 * LocalServices::kCoinsPerStar);
        EXPECT_EQ(services->getDataString("userData"), "{}");
        EXPECT_EQ(services->getDataInt("scores"), 3);
        EXPECT_EQ(services->getDataInt("big"), INT32_MAX);
    }
    auto again = open();
    EXPECT_EQ(again->getDataInt("scores"), 3);
    EXPECT_EQ(again->getDataString("userData"), "{}");
    // By now the file holds just the values that were accepted, so the second start finds nothing
    // to object to and makes no second copy.
    EXPECT_FALSE(std::filesystem::exists(path() + ".bad.1"));
}

} // namespace
