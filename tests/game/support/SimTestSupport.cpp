/*
 * Runs the simulator program as a child process and reads the map files, solution table and script
 * names its tests go by. The child's two output streams go to files in a fresh temporary folder,
 * which are read back once the child has ended and then deleted with the folder. The remaining
 * functions turn files of the source tree into a level count, table rows and script paths.
 */
#include "tests/game/support/SimTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

SimRun simulate(const std::vector<std::string>& args)
{
    SimRun run;
    std::string folder = (std::filesystem::temp_directory_path() / "quarvo-sim-run-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string's own buffer, so the two paths
    // below can only be built after it.
    if (!mkdtemp(folder.data())) {
        run.status = -1;
        run.err = "cannot make a folder for the runner's output";
        return run;
    }
    const std::filesystem::path out = std::filesystem::path(folder) / "out.txt";
    const std::filesystem::path err = std::filesystem::path(folder) / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With files in place of pipes the child can write any amount without blocking while the
    // parent just waits.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The entries point into the strings of args, which outlive the spawn; the list has to end
    // with a null pointer.
    std::vector<char*> argv = {const_cast<char*>(QUARVO_SIM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUARVO_SIM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // An exit code is passed on as it is, and death by signal 9 reads 137; -1 is left for a
        // run that never started.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::istringstream lines(readAll(out));
        for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
        run.err = readAll(err);
    } else {
        run.status = -1;
        run.err = std::string("cannot run ") + QUARVO_SIM;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

int shippedLevelCount(int land)
{
    int levels = 0;
    // Counting stops at the first gap: with maps 1, 2 and 4 the answer is 2.
    while (std::filesystem::exists(QUARVO_SOURCE_DIR "/assets/res/Maps/Land" + std::to_string(land) + "/map_" +
                                   std::to_string(levels + 1) + "_en.tmx"))
        ++levels;
    return levels;
}

std::vector<Solution> committedSolutions()
{
    std::vector<Solution> rows;
    std::ifstream in(QUARVO_FIXTURES "/scripts/solutions.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Solution row;
        // The text of the line is kept even when its fields don't read, so a test can show it.
        if (!(fields >> row.land >> row.level >> row.seed >> row.frames >> row.bought)) row.land = 0;
        row.line = line;
        rows.push_back(row);
    }
    return rows;
}

void PrintTo(const Solution& solution, std::ostream* out)
{
    *out << "land " << solution.land << " level " << solution.level;
}

std::string solutionScript(const Solution& solution)
{
    return QUARVO_FIXTURES "/scripts/land" + std::to_string(solution.land) + "_level" +
           std::to_string(solution.level) + "_win.txt";
}
