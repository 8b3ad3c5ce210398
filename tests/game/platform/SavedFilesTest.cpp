#include "tests/game/support/DataTestSupport.h"

#include "src/data/DataManager.h"
#include "src/platform/BrokenFile.h"
#include "src/platform/ValueStore.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A file the game saves, and how a run of the game starts on it and saves a change.
struct SavedFile {
    const char* name;
    std::string readable;
    std::function<void(const std::string& path)> startAndSave;
};

std::vector<SavedFile> savedFiles()
{
    return {
        {"setting.json", R"({"sound":10})",
         [](const std::string&) {
             DataManager manager;
             manager.setSettingInt("sound", 30);
             manager.saveGameSetting();
         }},
        {"local_store.json", R"({"version":1,"values":{"coins":3}})",
         [](const std::string& path) { FileValueStore(path).set("coins", std::int64_t(7)); }},
    };
}

class SavedFilesTest : public ::testing::Test {
protected:
    void SetUp() override { eng::FileUtils::getInstance()->setWritablePath(folder.path()); }
    void TearDown() override { eng::FileUtils::getInstance()->setWritablePath(""); }

    TempFolder folder;
};

TEST_F(SavedFilesTest, TemporariesOfInterruptedSavesGoAtTheNextStart)
{
    for (const SavedFile& saved : savedFiles()) {
        SCOPED_TRACE(saved.name);
        const std::string path = folder.file(saved.name);
        const std::vector<std::string> leftovers = {path + ".tmp-Ab12Cd", path + ".tmp-000000"};
        const std::vector<std::string> others = {path + ".tmp-Ab12Cd7", path + ".tmp-Ab.2Cd", path + ".bad.10",
                                                 folder.file("other.json.tmp-Ab12Cd")};
        for (const std::string& file : leftovers) writeText(file, "{\"half");
        for (const std::string& file : others) writeText(file, "x");
        testing::internal::CaptureStderr();
        saved.startAndSave(path);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("removed 2 unfinished saves of " + path),
                  std::string::npos);
        for (const std::string& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
        for (const std::string& file : others) EXPECT_TRUE(fs::exists(file)) << file;
    }
}

TEST_F(SavedFilesTest, AFileLargerThanTheLimitIsKeptAsideUnread)
{
    for (const SavedFile& saved : savedFiles()) {
        SCOPED_TRACE(saved.name);
        const std::string path = folder.file(saved.name);
        for (size_t size : {kMaxSavedFileSize, kMaxSavedFileSize + 1}) {
            fs::remove(path + ".bad");
            std::string text = saved.readable;
            text.resize(size, ' ');
            writeText(path, text);
            testing::internal::CaptureStderr();
            saved.startAndSave(path);
            const std::string log = testing::internal::GetCapturedStderr();
            const bool tooLarge = size > kMaxSavedFileSize;
            EXPECT_EQ(fs::exists(path + ".bad"), tooLarge) << size;
            EXPECT_EQ(log.find("is larger than 1 MiB") != std::string::npos, tooLarge) << log;
            if (tooLarge) {
                EXPECT_EQ(readText(path + ".bad"), text);
            }
            EXPECT_LT(fs::file_size(path), 1000u);  // written back compact
        }
    }
}

// With every name for a kept copy taken, the broken file stays where it is and
// nothing is written over it, nor over any copy.
TEST_F(SavedFilesTest, ABrokenFileWithNoRoomForACopyIsNeverSavedOver)
{
    for (const SavedFile& saved : savedFiles()) {
        SCOPED_TRACE(saved.name);
        const std::string path = folder.file(saved.name);
        std::vector<std::string> copies{path + ".bad"};
        for (int i = 1; i < 100; ++i) copies.push_back(path + ".bad." + std::to_string(i));
        for (const std::string& copy : copies) writeText(copy, copy);
        writeText(path, "{broken");
        testing::internal::CaptureStderr();
        saved.startAndSave(path);
        saved.startAndSave(path);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved over"), std::string::npos);
        EXPECT_EQ(readText(path), "{broken");
        for (const std::string& copy : copies) EXPECT_EQ(readText(copy), copy);
        EXPECT_FALSE(fs::exists(path + ".bad.100"));
    }
}

// What stands where a saved file should be but is no file (a FIFO would
// hold the start up forever if it were opened for reading) is set aside
// unread, as a broken file is, and the defaults are saved in its place.
TEST_F(SavedFilesTest, AFifoAFolderOrADeviceInPlaceOfTheFileIsSetAsideUnread)
{
    struct Case {
        const char* label;
        std::function<void(const std::string& path)> make;
        fs::file_type kept;
    };
    const Case cases[] = {
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"folder", [](const std::string& path) { fs::create_directory(path); }, fs::file_type::directory},
        {"link to a device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         fs::file_type::symlink},
    };
    for (const SavedFile& saved : savedFiles()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(saved.name) + ", " + c.label);
            const std::string path = folder.file(saved.name);
            fs::remove_all(path);
            fs::remove_all(path + ".bad");
            c.make(path);
            testing::internal::CaptureStderr();
            saved.startAndSave(path);
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find(path + " is not a regular file"), std::string::npos) << log;
            EXPECT_EQ(fs::symlink_status(path + ".bad").type(), c.kept);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        }
    }
}

// A saved file that is a symbolic link is read through it and saved through
// it: the file it leads to is replaced, the link stays.
TEST_F(SavedFilesTest, ALinkedFileIsReadAndSavedThroughItsLink)
{
    for (const SavedFile& saved : savedFiles()) {
        SCOPED_TRACE(saved.name);
        const std::string path = folder.file(saved.name);
        fs::create_directories(folder.file("elsewhere"));
        const std::string target = folder.file(std::string("elsewhere/") + saved.name);
        writeText(target, saved.readable);
        fs::create_symlink(target, path);
        writeText(target + ".tmp-Ab12Cd", "{\"half");
        saved.startAndSave(path);
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(fs::read_symlink(path), target);
        EXPECT_NE(readText(target), saved.readable);  // the change landed in the file the link leads to
        EXPECT_FALSE(fs::exists(target + ".tmp-Ab12Cd"));
        EXPECT_FALSE(fs::exists(path + ".bad"));
    }
}

} // namespace
