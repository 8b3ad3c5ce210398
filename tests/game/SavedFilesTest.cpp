/*
 * Checks how two saved files come through interrupted, oversized and broken saves. Each test walks
 * the same table: it puts files into the temporary folder, lets the entry's function load the
 * saved file and save a change, then looks at the log and at what lies on disk. The fixture points
 * the writable path at that folder first, since the settings entry finds its file through it and
 * not through the path it is given.
 */
#include "DataTestSupport.h"

#include "src/data/DataManager.h"
#include "src/platform/BrokenFile.h"
#include "src/platform/ValueStore.h"

#include <filesystem>
#include <functional>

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
             // Made anew on every call, so each call loads the file again as a fresh run would.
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
        // A leftover has exactly six letters or digits after .tmp-. The others miss that by one
        // character too many, a dot among the six, another suffix or another file's name, and must
        // stay.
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
            // Trailing spaces keep the JSON valid, so the size alone decides: a file of exactly
            // the limit loads, one byte more goes to .bad.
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
        // Together with .bad this takes 100 names, the last being .bad.99. The check at the end
        // makes sure that .bad.100 is not used as a way out.
        for (int i = 1; i < 100; ++i) copies.push_back(path + ".bad." + std::to_string(i));
        // Each copy holds its own path, so one that was overwritten or swapped shows up below.
        for (const std::string& copy : copies) writeText(copy, copy);
        writeText(path, "{broken");
        testing::internal::CaptureStderr();
        saved.startAndSave(path);
        // The second start meets the same broken file, which the first must have left untouched.
        saved.startAndSave(path);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved over"), std::string::npos);
        EXPECT_EQ(readText(path), "{broken");
        for (const std::string& copy : copies) EXPECT_EQ(readText(copy), copy);
        EXPECT_FALSE(fs::exists(path + ".bad.100"));
    }
}

} // namespace
