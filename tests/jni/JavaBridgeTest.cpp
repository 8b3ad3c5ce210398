// The platform bridge against a running Java VM: each case runs quarvo-bridge,
// which starts a VM in its own process, and reads what it answered and logged.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves the declaration of environ to the program, so no header is counted on for it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Not ASCII: two-byte, three-byte and supplementary characters, and JSON's quotes.
const std::string WORLDLY = "{\"name\":\"Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\"}";

// A status of -1 stays when the child could not be started, so it matches neither the 0 nor the 2
// that the cases expect.
struct BridgeRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as the child wrote them. A file that is missing or empty gives an
// empty string.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The environment of a child that hosts a Java VM. The VM takes SIGSEGV for
// its own null checks and safepoints, so AddressSanitizer must leave that
// signal to it (handle_segv=0, allow_user_segv_handler=1); native memory that
// only Java objects hold looks leaked to LeakSanitizer, which cannot see into
// the Java heap (detect_leaks=0). -Xcheck:jni makes the VM report an exception
// left pending or local references piling up.
std::vector<std::string> jvmEnvironment()
{
    std::string asan = "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
    // The inherited options go first because AddressSanitizer lets a later setting of the same
    // flag win. With "detect_leaks=1" inherited, the child gets
    // "detect_leaks=1:handle_segv=0:...:detect_leaks=0", and leak detection is off.
    if (const char* inherited = std::getenv("ASAN_OPTIONS"); inherited && *inherited)
        asan = std::string(inherited) + ":" + asan;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // rfind with position 0 is a prefix test. Both variables are left out of the copy because
        // they are appended below; with two entries of one name it would be unclear which the
        // child reads. An inherited JAVA_TOOL_OPTIONS is therefore replaced, not extended.
        if (entry.rfind("ASAN_OPTIONS=", 0) != 0 && entry.rfind("JAVA_TOOL_OPTIONS=", 0) != 0) env.push_back(entry);
    }
    env.push_back("ASAN_OPTIONS=" + asan);
    // The VM reads this variable itself when it is created, so the check needs no option of
    // quarvo-bridge.
    env.push_back("JAVA_TOOL_OPTIONS=-Xcheck:jni");
    return env;
}

// Each case gets its own scratch folder. bridge() builds the command line and spawn() runs it and
// collects the result. Runs within one case share data_, which is how a case plays a restart.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so it needs a string it may change.
        std::string pattern = (fs::temp_directory_path() / "quarvo-bridge-test-XXXXXX").string();
        // A failed assertion returns from SetUp with scratch_ still empty, which TearDown checks
        // before it deletes.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        data_ = scratch_ / "data";
        fs::create_directories(data_);
    }
    void TearDown() override
    {
        // The overload with an error code doesn't throw, so a failed clean-up doesn't fail the
        // case.
        std::error_code ignored;
        if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
    }

    // quarvo-bridge with these services and class path, making `calls`.
    BridgeRun bridge(const std::string& services, const std::vector<std::string>& calls,
               const std::string& classPath = QUARVO_JAVA_JAR)
    {
        std::vector<std::string> args = {QUARVO_BRIDGE, "--services", services, "--data", data_.string(),
                                         "--class-path", classPath};
        // Each call is one argument, spaces included, and no shell splits it. That is how
        // "updateDataString userData " with its trailing space can pass an empty text.
        args.insert(args.end(), calls.begin(), calls.end());
        return spawn(args, services == "jni");
    }

    // Output goes to files, not pipes, so a child that writes a lot can't block while the parent
    // waits for it. O_TRUNC makes a second run in the same case start from empty files.
    BridgeRun spawn(const std::vector<std::string>& args, bool hostsJvm)
    {
        const fs::path out = scratch_ / "out.txt", err = scratch_ / "err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        // argv and envp only borrow the characters of args and envText, so both vectors must stay
        // alive and unchanged until posix_spawn has returned. Both pointer lists end with a null,
        // which is how their length is found.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> envText = hostsJvm ? jvmEnvironment() : std::vector<std::string>{};
        std::vector<char*> envp;
        for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);

        BridgeRun run;
        pid_t pid = 0;
        // posix_spawn doesn't search PATH, so the first argument has to be a path to the program.
        // A child without a VM inherits the environment of the tests unchanged.
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), hostsJvm ? envp.data() : environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error number itself and 0 for success, so the test is against 0
        // and not -1.
        if (spawned != 0) {
            ADD_FAILURE() << "cannot run " << argv[0];
            return run;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal reads as 128 plus its number, as in a shell: SIGSEGV, 11 on
        // Linux, gives 139. A crash thus can't look like a clean exit or a refused call.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // Read after waitpid, when the child has written everything it is going to write.
        run.out = readAll(out);
        run.err = readAll(err);
        return run;
    }

    // The captured output lies in scratch_ and the stores in data_ below it, so a listing of data_
    // shows no file of the test itself.
    fs::path scratch_;
    fs::path data_;
};

// No JNI misuse reported by -Xcheck:jni, and a clean exit.
void expectCleanRun(const BridgeRun& run)
{
    EXPECT_EQ(run.status, 0) << run.err;
    // The VM's warnings about JNI misuse don't change the exit status, so the log has to be
    // searched for their wording.
    EXPECT_EQ(run.err.find("in native method"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("JNI local refs"), std::string::npos) << run.err;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The same calls through the desktop's local store and through the Java side answer the same.
class BridgeServices : public BridgeTest, public ::testing::WithParamInterface<std::string> {};

// Covers an unset key, an overwritten one, both ends of the 32-bit int range, text outside ASCII
// and empty text. The login takes effect late: the first isLogin after userLogin still answers 0,
// the second answers 1.
TEST_P(BridgeServices, EveryCallRoundTrips)
{
    const BridgeRun run = bridge(GetParam(), {"isLogin", "userLogin", "isLogin", "isLogin", "isLogin",
                                        "getDataInt coins", "updateDataInt coins 7", "getDataInt coins",
                                        "updateDataInt scores -2147483648", "getDataInt scores",
                                        "getDataString userData", "updateDataString userData " + WORLDLY,
                                        "getDataString userData", "updateDataString userData ",
                                        "getDataString userData", "getDataInt userData",
                                        "submitScore quarvo.total_stars 2147483647", "showLeaderboard quarvo.total_stars",
                                        "sendAnalytics menu", "initialGCM", "shareOnFacebook 3 " + WORLDLY,
                                        "shareOnTwitter 2 level won"});
    expectCleanRun(run);
    // Calls without a result print nothing, so 22 calls give 11 lines. Comparing the whole output
    // also catches a line too many. A key never set reads 50 for coins, and userData, which holds
    // text, reads 0 as a number.
    EXPECT_EQ(run.out, "isLogin -> 0\n"
                       "isLogin -> 0\n"
                       "isLogin -> 1\n"
                       "isLogin -> 1\n"
                       "getDataInt coins -> 50\n"
                       "getDataInt coins -> 7\n"
                       "getDataInt scores -> -2147483648\n"
                       "getDataString userData -> \n"
                       "getDataString userData -> " + WORLDLY + "\n"
                       "getDataString userData -> \n"
                       "getDataInt userData -> 0\n");
    // These calls answer nothing, so the log is the one place where their arguments can be
    // checked. Both sides must word the lines alike.
    EXPECT_TRUE(contains(run.err, "leaderboard quarvo.total_stars: new best 2147483647")) << run.err;
    EXPECT_TRUE(contains(run.err, "leaderboard quarvo.total_stars: best on this machine 2147483647")) << run.err;
    EXPECT_TRUE(contains(run.err, "share on Facebook: \"" + WORLDLY + "\" (3)")) << run.err;
    EXPECT_TRUE(contains(run.err, "share on Twitter: \"level won\" (2)")) << run.err;
}

TEST_P(BridgeServices, ValuesAndStarsSurviveARestart)
{
    // Level 1 1 gets 3 stars and later 2; the lower result must not replace the better one, so the
    // next run reads 3 and a total of 3 + 1 = 4.
    expectCleanRun(bridge(GetParam(), {"userLogin", "isLogin", "isLogin", "loadStar", "updateStar 1 1 3",
                                       "updateStar 1 2 1", "updateStar 1 1 2", "updateDataInt coins 120",
                                       "updateDataString note " + WORLDLY}));

    // A new process on the same data folder can answer only from what the first one saved. The
    // saved record names a level with its numbers the other way round: "updateStar 1 2 1" appears
    // as "level_2_1":1.
    const BridgeRun again = bridge(GetParam(), {"getStar 1 1", "loadStar", "getStar 1 1", "getStar 1 2", "getStar 1 3",
                                          "totalStars", "getDataInt scores", "getDataInt coins", "getDataString note",
                                          "getDataString userData"});
    expectCleanRun(again);
    EXPECT_EQ(again.out, "getStar 1 1 -> -1\n"  // nothing is known before the record is loaded
                         "getStar 1 1 -> 3\n"
                         "getStar 1 2 -> 1\n"
                         "getStar 1 3 -> -1\n"
                         "totalStars -> 4\n"
                         "getDataInt scores -> 4\n"
                         "getDataInt coins -> 220\n"  // 120 and 25 for each of the 4 stars
                         "getDataString note -> " + WORLDLY + "\n"
                         "getDataString userData -> {\"level_0_0\":0,\"level_1_1\":3,\"level_2_1\":1}\n");
    // Each side keeps its own store in the data folder, and no temporary file is left beside it.
    std::set<std::string> files;
    // Directory order is unspecified, so the names are gathered in a set before they are compared.
    for (const auto& entry : fs::directory_iterator(data_)) files.insert(entry.path().filename().string());
    const char* store = GetParam() == "jni" ? "java_store.properties" : "local_store.json";
    EXPECT_EQ(files, (std::set<std::string>{store, "setting.json"}));
}

// The parameter is passed on as the value of --services, and "jni" also makes bridge() choose the
// VM's environment.
INSTANTIATE_TEST_SUITE_P(LocalAndJava, BridgeServices, ::testing::Values("local", "jni"));

TEST_F(BridgeTest, UnreadableJavaStoreIsKeptAsideAndStartsEmpty)
{
    std::ofstream(data_ / "java_store.properties") << "text\\:userData=\\uZZZZ\n";
    const BridgeRun run = bridge("jni", {"getDataString userData", "getDataInt coins", "updateDataInt coins 3"});
    expectCleanRun(run);
    // Coins at 50, the answer for a key never set, shows that the store started empty. The old
    // bytes must survive in the .bad file, and the last run shows that the new store can be read
    // again.
    EXPECT_EQ(run.out, "getDataString userData -> \ngetDataInt coins -> 50\n");
    EXPECT_EQ(readAll(data_ / "java_store.properties.bad"), "text\\:userData=\\uZZZZ\n");
    EXPECT_EQ(bridge("jni", {"getDataInt coins"}).out, "getDataInt coins -> 3\n");
}

TEST_F(BridgeTest, LocalReferencesDoNotPileUp)
{
    // 600 calls in one VM, each passing strings across JNI. If the bridge kept its local
    // references, -Xcheck:jni would report them, and expectCleanRun looks for that report.
    std::vector<std::string> calls;
    for (int i = 0; i < 200; ++i) {
        calls.push_back("updateDataString k" + std::to_string(i % 3) + " " + WORLDLY);
        calls.push_back("getDataString k" + std::to_string(i % 3));
        calls.push_back("shareOnTwitter 1 x");
    }
    const BridgeRun run = bridge("jni", calls);
    expectCleanRun(run);
    // One line for each of the 200 getDataString calls. WORLDLY has no line break, so counting
    // line breaks counts answers.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 200);
}

TEST_F(BridgeTest, MissingClassAnswersTheDefaults)
{
    // The folder exists but is empty, so the VM starts and the lookup of the class is what fails.
    const fs::path empty = scratch_ / "no-classes";
    fs::create_directories(empty);
    const BridgeRun run = bridge("jni",
                           {"userLogin", "isLogin", "updateDataInt coins 7", "getDataInt coins",
                            "updateDataString userData x", "getDataString userData", "submitScore board 3",
                            "showLeaderboard board", "sendAnalytics menu", "initialGCM", "shareOnFacebook 1 a",
                            "shareOnTwitter 1 b", "loadStar", "updateStar 1 1 2", "getStar 1 1"},
                           empty.string());
    expectCleanRun(run);
    // Coins answer 0 here and not 50, so the 50 comes from the stores and not from the bridge. The
    // 2 stars are still known because the running game keeps them apart from the Java side.
    EXPECT_EQ(run.out, "isLogin -> 0\n"
                       "getDataInt coins -> 0\n"
                       "getDataString userData -> \n"
                       "getStar 1 1 -> 2\n");
    EXPECT_TRUE(contains(run.err, "no class com/tavrion/basegame/NativeUtils")) << run.err;
}

TEST_F(BridgeTest, MissingMethodsAnswerTheDefaults)
{
    // The class in this jar has some of the methods. Calls to the others must fall back to
    // defaults without disturbing those that exist.
    const BridgeRun run = bridge("jni",
                           {"userLogin", "isLogin", "getDataInt coins", "updateDataInt coins 7", "getDataInt coins",
                            "getDataString userData", "updateDataString userData " + WORLDLY,
                            "getDataString userData", "submitScore board 3", "shareOnTwitter 1 b",
                            "shareOnFacebook 4 a", "initialGCM"},
                           QUARVO_JAVA_PARTIAL_JAR);
    expectCleanRun(run);
    EXPECT_EQ(run.out, "isLogin -> 0\n"
                       "getDataInt coins -> 0\n"
                       "getDataInt coins -> 0\n"
                       "getDataString userData -> \n"  // the method answered null
                       "getDataString userData -> " + WORLDLY + "\n");
    // Each entry is a name with its JNI descriptor, since overloads are looked up by both.
    // updateData with an int is missing here while the one with a text works, as the WORLDLY
    // answer above shows.
    for (const char* missing : {"isLogin()I", "getDataInt(Ljava/lang/String;)I", "updateData(Ljava/lang/String;I)V",
                                "submitScore(Ljava/lang/String;J)V", "shareOnTwitter(Ljava/lang/String;I)V"})
        EXPECT_TRUE(contains(run.err, std::string("no static method com/tavrion/basegame/NativeUtils.") + missing))
            << missing << "\n" << run.err;
    // getDataString exists and returned null. That must become an empty text, not a report of a
    // missing method.
    EXPECT_FALSE(contains(run.err, "NativeUtils.getDataString")) << run.err;
    for (const char* called : {"partial: userLogin", "partial: shareOnFacebook 4", "partial: initialGCM"})
        EXPECT_TRUE(contains(run.err, called)) << called << "\n" << run.err;
}

TEST_F(BridgeTest, ThrowingMethodsAreClearedAndTheGameGoesOn)
{
    // An exception left pending would make the next JNI calls misuse, which -Xcheck:jni reports,
    // so expectCleanRun also proves that each one was cleared before the next call.
    const BridgeRun run = bridge("jni",
                           {"userLogin", "isLogin", "getDataInt coins", "updateDataInt coins 7",
                            "getDataString userData", "updateDataString userData x", "submitScore board 3",
                            "showLeaderboard board", "sendAnalytics menu", "initialGCM", "shareOnFacebook 1 a",
                            "shareOnTwitter 1 b", "loadStar", "updateStar 1 1 3", "getStar 1 1", "totalStars"},
                           QUARVO_JAVA_THROWING_JAR);
    expectCleanRun(run);
    EXPECT_EQ(run.out, "isLogin -> 0\n"
                       "getDataInt coins -> 0\n"
                       "getDataString userData -> \n"
                       "getStar 1 1 -> 3\n"
                       "totalStars -> 3\n");
    // The list mixes unchecked exceptions, a checked one (IOException) and an Error
    // (StackOverflowError), so clearing must not depend on the kind of Throwable.
    for (const char* thrown : {"java.lang.IllegalStateException: userLogin is out of order",
                               "java.lang.IllegalStateException: isLogin is out of order",
                               "java.io.IOException: no store for coins",
                               "java.lang.IllegalStateException: updateData(String) is out of order",
                               "java.lang.ArithmeticException: score 3", "java.lang.StackOverflowError: initialGCM",
                               "java.lang.IllegalStateException: shareOnTwitter is out of order"})
        EXPECT_TRUE(contains(run.err, thrown)) << thrown << "\n" << run.err;
}

TEST_F(BridgeTest, BadCallsAreRefused)
{
    // In turn: too few arguments, a word where a number belongs, no key, and an unknown name. Each
    // has its own run, because one refused call already sets the exit status to 2.
    for (const char* call : {"getStar 1", "updateDataInt coins seven", "getDataInt", "teleport"}) {
        const BridgeRun run = bridge("local", {call});
        EXPECT_EQ(run.status, 2) << call;
        EXPECT_TRUE(contains(run.err, std::string("\"") + call + "\" is not a call")) << run.err;
    }
}

} // namespace
