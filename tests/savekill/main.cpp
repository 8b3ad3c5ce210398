// Saves under SIGKILL: a child process saves the settings, the local store
// and a recording in a loop and is killed at a random moment; then every
// file must read back whole, each holding the value of its last finished
// save or of the one the kill interrupted, and the next start must remove
// what the interrupted save left behind.
#include "engine/io/FileUtils.h"
#include "src/data/DataManager.h"
#include "src/platform/ValueStore.h"
#include "src/replay/Recording.h"
#include "src/replay/RecordingStore.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const USAGE =
    "usage: quarvo-save-kill [--kills N] [--seed S]\n"
    "N times (default 100): starts a child that saves setting.json,\n"
    "local_store.json and a recording into recordings/ in a loop, each save a\n"
    "new number, and kills it with SIGKILL after a random 0 to 30 ms (from seed\n"
    "S, default 1). Then reads the files as the game does at start: each must\n"
    "parse, without being kept aside, and hold its last saved number or the one\n"
    "being saved at the kill (the newest recording, its frames); every kept\n"
    "recording must read; no temporary file may be left. Prints the counts;\n"
    "status 1 on any fault.\n";

const char* const SETTING_KEY = "max_level";
const char* const STORE_KEY = "coins";

// One line of the child's: which file ('S' settings, 'C' store, 'R' a new
// recording) is about to get which number.
struct Announcement {
    // Sent as raw bytes, which works because both ends are the same program after fork(). A record
    // this small goes into a pipe whole or not at all, so a kill can't leave half of one.
    char file;
    int64_t value;
};

// A missing or differently typed value counts as 0.
int64_t storeValue(const FileValueStore& store)
{
    const ValueStore::Value* value = store.find(STORE_KEY);
    const int64_t* number = value ? std::get_if<int64_t>(value) : nullptr;
    return number ? *number : 0;
}

std::string recordingsFolder(const std::string& folder)
{
    return folder + "/recordings";
}

// The newest recording's frames: the number of its save; 0 without one.
// Every kept recording must read, else `fault` says which.
int64_t newestRecording(const std::string& folder, std::string& fault)
{
    // The last file read wins, so this relies on files() listing the newest last. An unreadable
    // one gives -1 at once, which no save could have written.
    int64_t newest = 0;
    for (const std::string& path : RecordingStore(recordingsFolder(folder)).files()) {
        RecordingResult read = loadRecording(path);
        if (!read.recording) {
            fault = read.error;
            return -1;
        }
        newest = int64_t(read.recording->frames);
    }
    return newest;
}

// Runs in the child until the kill, or until an announcement can't be written.
[[noreturn]] void saveForever(const std::string& folder, int announce)
{
    eng::FileUtils::getInstance()->setWritablePath(folder);
    DataManager settings;
    FileValueStore store(folder + "/local_store.json");
    const RecordingStore recordings(recordingsFolder(folder));
    // Counting goes on from what the files hold, so each child's first number is one above the
    // value the parent read after the last kill.
    int64_t setting = settings.getSettingInt(SETTING_KEY);
    int64_t coins = storeValue(store);
    std::string ignored;
    Recording recording;
    recording.land = recording.level = 1;
    recording.levelDigest = "0123456789abcdef";
    // The lower bound turns the -1 of an unreadable recording into 0; as an unsigned number it
    // would become enormous.
    recording.frames = uint64_t(std::max<int64_t>(0, newestRecording(folder, ignored)));
    auto tell = [announce](char file, int64_t value) {
        const Announcement line{file, value};
        // _exit() skips the exit handlers and stream buffers that the child inherited from the
        // parent.
        if (write(announce, &line, sizeof line) != ssize_t(sizeof line)) _exit(3);
    };
    for (;;) {
        // Announced before saving, never after: killed in between, the file holds N - 1 with N
        // announced, and after the save it holds N. Announcing afterwards could leave a saved
        // number that the parent never heard of.
        tell('S', ++setting);
        settings.setSettingInt(SETTING_KEY, int(setting));
        settings.saveGameSetting();
        tell('C', ++coins);
        store.set(STORE_KEY, coins);
        tell('R', int64_t(++recording.frames));
        recordings.save(recording);
    }
}

// Lists whatever is not one of the three expected entries, and anything in recordings/ that
// doesn't end in .txt.
std::vector<std::string> leftovers(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "setting.json" && name != "local_store.json" && name != "recordings") names.push_back(name);
    }
    // The error code keeps this from throwing when the folder doesn't exist yet, as after a kill
    // before the first recording; the loop is then empty.
    for (const auto& entry : fs::directory_iterator(recordingsFolder(folder), ignored))
        if (!entry.path().string().ends_with(".txt")) names.push_back("recordings/" + entry.path().filename().string());
    return names;
}

bool parseCount(const char* text, uint64_t& out)
{
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    // The digit test refuses an empty text, a space or a sign, which strtoull would let pass.
    return *text >= '0' && *text <= '9' && *end == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    uint64_t kills = 100, seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::cout << USAGE;
            return 0;
        }
        uint64_t* target = option == "--kills" ? &kills : option == "--seed" ? &seed : nullptr;
        // The order matters: `i` moves on to the value only after the name is known and a value is
        // there.
        if (!target || i + 1 >= argc || !parseCount(argv[++i], *target)) {
            std::cerr << "quarvo-save-kill: bad option " << option << " (see --help)\n";
            return 2;
        }
    }

    std::string folder = (fs::temp_directory_path() / "quarvo-save-kill-XXXXXX").string();
    // Replaces the six X in place with a name not in use, so `folder` holds the real path from
    // here on.
    if (!mkdtemp(folder.data())) {
        std::cerr << "quarvo-save-kill: cannot make a folder below " << fs::temp_directory_path() << '\n';
        return 2;
    }
    eng::FileUtils::getInstance()->setWritablePath(folder);
    // Only the low 32 bits of the seed count: 4294967297 gives the same kills as 1.
    std::mt19937 random{uint32_t(seed)};
    // What each file held after the last kill; a kill before the first save
    // leaves what a first start writes.
    int64_t setting = 0, coins = 0, recorded = 0;
    {
        DataManager firstStart;
        setting = firstStart.getSettingInt(SETTING_KEY);
        coins = storeValue(FileValueStore(folder + "/local_store.json"));
    }
    uint64_t faults = 0, interrupted = 0, saves = 0, done = 0;
    // The counter hides the system call of the same name inside the loop, hence ::kill.
    for (uint64_t kill = 1; kill <= kills; ++kill, ++done) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            std::cerr << "quarvo-save-kill: no pipe: " << std::strerror(errno) << '\n';
            return 2;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            saveForever(folder, pipeEnds[1]);
        }
        // The parent must close its copy of the writing end, or the read loop below would wait
        // forever instead of meeting the end of the pipe.
        close(pipeEnds[1]);
        // 0 to 29999 microseconds, so some kills may come before the child's first save.
        usleep(useconds_t(random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone and nothing writes to the files any more.
        waitpid(child, &status, 0);

        // -1 stands for no announcement from this child. Later ones overwrite earlier ones, so the
        // last per file remains.
        int64_t lastSetting = -1, lastCoins = -1, lastRecording = -1;
        Announcement line{};
        while (read(pipeEnds[0], &line, sizeof line) == ssize_t(sizeof line)) {
            (line.file == 'S' ? lastSetting : line.file == 'C' ? lastCoins : lastRecording) = line.value;
            ++saves;
        }
        close(pipeEnds[0]);

        // Looked at before the files are opened as at a start, since that start is meant to remove
        // them.
        if (!leftovers(folder).empty()) ++interrupted;
        auto fault = [&](const std::string& what) {
            ++faults;
            std::cerr << "quarvo-save-kill: kill " << kill << ": " << what << '\n';
        };
        // A file may hold the number being saved at the kill, or the one before it.
        auto check = [&](const char* name, int64_t found, int64_t& before, int64_t announced) {
            // With 7 before and nothing announced, only 7 will do; with 9 announced, 8 or 9 will.
            const bool fine = announced < 0 ? found == before : found == announced || found == announced - 1;
            if (!fine)
                fault(std::string(name) + " holds " + std::to_string(found) + ", expected " +
                      (announced < 0 ? std::to_string(before)
                                     : std::to_string(announced - 1) + " or " + std::to_string(announced)));
            // What was found, not what was announced, is where the next child goes on.
            before = found;
        };
        {
            DataManager settings;
            check("setting.json", settings.getSettingInt(SETTING_KEY), setting, lastSetting);
            FileValueStore store(folder + "/local_store.json");
            check("local_store.json", storeValue(store), coins, lastCoins);
            // The game's start, for the recordings.
            RecordingStore(recordingsFolder(folder)).removeInterruptedSaves();
            std::string unreadable;
            const int64_t newest = newestRecording(folder, unreadable);
            if (!unreadable.empty()) fault("a kept recording does not read: " + unreadable);
            check("the newest recording", newest, recorded, lastRecording);
        }
        // Each name still there after the start is a fault of its own.
        for (const std::string& name : leftovers(folder)) fault(name + " is left after the next start");
        if (faults > 0) {
            // The break skips the loop's own ++done, so the faulty kill is counted here.
            ++done;
            break;
        }
    }
    std::cout << done << " kills, " << saves << " saves begun, " << interrupted
              << " kills left a temporary file (removed at the next start), " << faults << " faults\n";
    std::error_code ignored;
    // Removed after faults too; a failure to remove it doesn't change the status.
    fs::remove_all(folder, ignored);
    return faults == 0 ? 0 : 1;
}
