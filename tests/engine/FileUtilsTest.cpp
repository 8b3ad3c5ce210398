/*
 * Exercises file lookup, reading, atomic writing and the choice of data folder against real files
 * in the system's temporary folder. The fixture's tests share one FileUtils singleton: set-up
 * points its asset root and search paths at a scratch tree and tear-down clears both, so a test
 * that changes other state, such as the writable path, has to put it back itself. The tests
 * outside the fixture change environment variables of the whole process and restore or unset them
 * before they end. Where a call reports trouble, stderr is captured around it and its text
 * checked.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A scratch asset root: <tmp>/res/fonts/a.txt and <tmp>/top.txt.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps apart the trees of test runs going on at once. A tree left by an
        // earlier process of the same id is removed first, because a test below counts the files
        // in the root.
        root = fs::temp_directory_path() / ("quarvo-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "res" / "fonts");
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before a test reads the file.
        std::ofstream(root / "res" / "fonts" / "a.txt") << "font";
        std::ofstream(root / "top.txt") << "top";
        files->setAssetRoot(root.string());
        files->setSearchPaths({"res"});
    }
    void TearDown() override
    {
        // The singleton outlives the fixture, so it must not keep pointing into a tree that is
        // about to be removed.
        files->setSearchPaths({});
        files->setAssetRoot("");
        fs::remove_all(root);
    }

    fs::path root;
    FileUtils* files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, ResolvesThroughRootAndSearchPaths)
{
    EXPECT_EQ(files->fullPathForFilename("fonts/a.txt"), (root / "res/fonts/a.txt").string());
    // Found from the root itself: through the search path "res" this name would lead to
    // res/res/fonts/a.txt, which does not exist.
    EXPECT_EQ(files->fullPathForFilename("res/fonts/a.txt"), (root / "res/fonts/a.txt").string());
    EXPECT_EQ(files->fullPathForFilename("top.txt"), (root / "top.txt").string());
    EXPECT_EQ(files->fullPathForFilename((root / "top.txt").string()), (root / "top.txt").string());
    EXPECT_EQ(files->getContents("fonts/a.txt"), std::optional<std::string>("font"));
}

TEST_F(FileUtilsTest, MissingOrUnreadableFilesGiveNothing)
{
    // "fonts" does exist below the search path, but as a folder, so finding something at the path
    // is not enough.
    for (const char* path : {"fonts/missing.txt", "", "fonts", "/no/such/file"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files->fullPathForFilename(path), "");
        EXPECT_FALSE(files->isFileExist(path));
        EXPECT_EQ(files->getContents(path), std::nullopt);
    }
    // Read by exact path: a folder or a missing file is no file.
    EXPECT_EQ(FileUtils::readFile((root / "top.txt").string()), std::optional<std::string>("top"));
    // The relative "top.txt" exists below the asset root, yet readFile must not find it there: it
    // takes the path as given and knows neither root nor search paths.
    for (const fs::path& path : {root / "res", root / "missing.txt", fs::path("top.txt")}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(FileUtils::readFile(path.string()), std::nullopt);
    }
}

TEST_F(FileUtilsTest, WritesAtomicallyAndReplaces)
{
    const std::string path = (root / "setting.json").string();
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(path, "{\"a\":1}"));
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "x". All three bytes have to come back.
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(path, std::string("x\0y", 3)));
    EXPECT_EQ(files->getContents(path), std::optional<std::string>(std::string("x\0y", 3)));
    // No temporary file is left behind.
    int entries = 0;
    // The listing does not go into subfolders and folders are not counted, so res and its a.txt
    // don't add to the two.
    for (const auto& e : fs::directory_iterator(root))
        if (e.is_regular_file()) ++entries;
    EXPECT_EQ(entries, 2);  // top.txt and setting.json

    // The file is replaced, not written over: a hard link to the old one
    // still reads the old text.
    fs::create_hard_link(path, root / "before.json");
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(path, "{\"a\":2}"));
    EXPECT_EQ(files->getContents(path), std::optional<std::string>("{\"a\":2}"));
    // Both names shared one file until the write. Had the write gone into that file, this name
    // would show the new text too.
    EXPECT_EQ(files->getContents((root / "before.json").string()), std::optional<std::string>(std::string("x\0y", 3)));

    // A folder that does not exist: failure, and the old state untouched.
    EXPECT_FALSE(FileUtils::getInstance()->writeFileAtomically((root / "nope" / "f.json").string(), "data"));
    EXPECT_FALSE(fs::exists(root / "nope"));
    // A directory in the way: failure, directory kept.
    fs::create_directories(root / "dir");
    EXPECT_FALSE(FileUtils::getInstance()->writeFileAtomically((root / "dir").string(), "data"));
    EXPECT_TRUE(fs::is_directory(root / "dir"));
    // An empty folder also shows that the failed write left no temporary file inside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "dir"), fs::directory_iterator()), 0);
}

// Only a regular file within the limit is read; a FIFO (which a plain open
// would wait on forever), a device or a folder is never read from.
TEST_F(FileUtilsTest, ReadsOnlyRegularFilesWithinTheLimit)
{
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    // A link is judged by what it leads to: this one ends at a device and is refused, while
    // link.txt below ends at a regular file and is read.
    fs::create_symlink("/dev/zero", root / "zero");
    std::ofstream(root / "ten.txt") << "0123456789";
    fs::create_symlink(root / "ten.txt", root / "link.txt");
    struct Case {
        fs::path path;
        size_t limit;
        std::optional<std::string> contents;
        std::string problem;
    };
    // The limit is inclusive: ten bytes are read within 10 and refused within 9. A successful read
    // has to leave the problem text empty.
    const Case cases[] = {
        {root / "ten.txt", 10, "0123456789", ""},
        {root / "link.txt", 10, "0123456789", ""},
        {root / "ten.txt", 9, std::nullopt, "is larger than 9 bytes"},
        {root / "ten.txt", size_t(2) << 20, "0123456789", ""},
        {root / "fifo", 100, std::nullopt, "is not a regular file"},
        {root / "zero", size_t(1) << 20, std::nullopt, "is not a regular file"},
        {root / "res", 100, std::nullopt, "is not a regular file"},
        {root / "missing", 100, std::nullopt, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " within " + std::to_string(c.limit));
        std::string problem;
        EXPECT_EQ(FileUtils::readFile(c.path.string(), c.limit, &problem), c.contents);
        EXPECT_EQ(problem, c.problem);
    }
    // A file larger than the limit is not read at all: one of 2 MiB and a byte, sparse.
    { std::ofstream(root / "large.bin"); }
    fs::resize_file(root / "large.bin", (size_t(2) << 20) + 1);
    std::string problem;
    EXPECT_EQ(FileUtils::readFile((root / "large.bin").string(), size_t(2) << 20, &problem), std::nullopt);
    // A limit of whole mebibytes is worded in MiB, whereas the limit of 9 above is worded in
    // bytes.
    EXPECT_EQ(problem, "is larger than 2 MiB");
    EXPECT_EQ(files->getContents((root / "large.bin").string(), size_t(2) << 20), std::nullopt);
}

// A write to a symbolic link lands in the file it leads to (through a chain
// of links too), and the links stay.
TEST_F(FileUtilsTest, WritesThroughSymbolicLinks)
{
    fs::create_directories(root / "real");
    // Only the folder "real" exists yet, so both links dangle and the write has to create the file
    // at the end of the chain.
    fs::create_symlink(root / "real" / "data.json", root / "first");
    // A relative link target counts from the folder of the link, not from the working directory.
    fs::create_symlink("first", root / "second");
    ASSERT_TRUE(files->writeFileAtomically((root / "second").string(), "{\"a\":1}"));
    EXPECT_TRUE(fs::is_symlink(root / "second"));
    EXPECT_TRUE(fs::is_symlink(root / "first"));
    EXPECT_EQ(FileUtils::readFile((root / "real" / "data.json").string()), std::optional<std::string>("{\"a\":1}"));
    // The leftover lies beside the real file, not beside the link, so the clean-up has to follow
    // the chain just as the write does.
    std::ofstream(root / "real" / "data.json.tmp-Ab12Cd") << "{";
    FileUtils::removeInterruptedWrites((root / "second").string());
    EXPECT_FALSE(fs::exists(root / "real" / "data.json.tmp-Ab12Cd"));
}

TEST_F(FileUtilsTest, InterruptedWritesOfAFolderGoAndNothingElse)
{
    // A leftover is a non-empty name followed by ".tmp-" and exactly six letters or digits. The
    // others each miss one part: no suffix, seven characters, a dot among the six, nothing before
    // the suffix.
    const std::vector<std::string> leftovers = {"000001_land1_level1.txt.tmp-Ab12Cd", "a.json.tmp-000000"};
    const std::vector<std::string> others = {"000002_land1_level1.txt", "b.tmp-Ab12Cd7", "c.tmp-Ab.2Cd", ".tmp-Ab12Cd"};
    for (const std::string& name : leftovers) std::ofstream(root / name) << "x";
    for (const std::string& name : others) std::ofstream(root / name) << "x";
    testing::internal::CaptureStderr();
    FileUtils::removeInterruptedWritesIn(root.string());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("removed 2 unfinished saves of files in " + root.string()),
              std::string::npos);
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(root / name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(fs::exists(root / name)) << name;
}

TEST_F(FileUtilsTest, WritablePathIsCreatedWithATrailingSlash)
{
    files->setWritablePath((root / "data" / "deep").string());
    const std::string path = files->getWritablePath();
    EXPECT_EQ(path, (root / "data" / "deep").string() + "/");
    EXPECT_TRUE(fs::is_directory(path));
    // Undoes the choice, since tear-down does not and the folder is removed with the root.
    files->setWritablePath("");
}

TEST(FileUtilsXdg, DefaultWritablePathFollowsXdgDataHome)
{
    const fs::path home = fs::temp_directory_path() / ("quarvo-xdg-" + std::to_string(::getpid()));
    fs::remove_all(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    FileUtils* files = FileUtils::getInstance();
    // An empty path drops the folder chosen before, so the next getWritablePath works it out from
    // the environment set just above.
    files->setWritablePath("");
    EXPECT_EQ(files->getWritablePath(), (home / "quarvo").string() + "/");
    EXPECT_TRUE(fs::is_directory(home / "quarvo"));
    files->setWritablePath("");
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(home);
}

} // namespace

namespace {

TEST(FileUtilsXdg, WithoutAnAbsoluteXdgDataHomeOrHomeThereIsNoDataFolder)
{
    const char* home = std::getenv("HOME");
    // Copied because the text getenv points to may change once HOME is set anew. Afterwards the
    // pointer only tells whether HOME was set at all.
    const std::string savedHome = home ? home : "";
    FileUtils* files = FileUtils::getInstance();
    // Both variables get the same unusable value, so neither can stand in for the other.
    for (const char* value : {"", "relative/folder"}) {
        ::setenv("XDG_DATA_HOME", value, 1);
        ::setenv("HOME", value, 1);
        files->setWritablePath("");
        EXPECT_EQ(files->getWritablePath(), "") << "\"" << value << "\"";
    }
    ::unsetenv("HOME");
    // XDG_DATA_HOME still holds "relative/folder" here, so this covers a HOME that is unset rather
    // than empty.
    files->setWritablePath("");
    EXPECT_EQ(files->getWritablePath(), "");
    ::unsetenv("XDG_DATA_HOME");
    if (home) ::setenv("HOME", savedHome.c_str(), 1);
    files->setWritablePath("");
}

// A data folder that can't be made: one line names it and the cause, however
// many files are then not saved.
TEST_F(FileUtilsTest, AFolderThatCantBeWrittenIsReportedOnceWithItsCause)
{
    // A folder is reported once per process: a new name each time this test runs.
    static int run = 0;
    const fs::path plain = root / ("plain-" + std::to_string(++run));
    std::ofstream(plain) << "a file, not a folder";
    // A folder below a regular file can't be made even by root, whom missing write permission
    // would not stop.
    const fs::path folder = plain / "quarvo";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(files->writeFileAtomically((folder / "setting.json").string(), "{}"));
    // Another file of the same folder: the report goes by folder, so this must not add a second
    // line.
    EXPECT_FALSE(files->writeFileAtomically((folder / "local_store.json").string(), "{}"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(folder.string() + " (it does not exist, and " + plain.string() + " is no folder"),
              std::string::npos) << log;
    EXPECT_NE(log.find("not saved"), std::string::npos) << log;
}

} // namespace
