/*
 * Looks up asset files, reads them whole, and saves files by renaming a finished copy over the old
 * one. A relative name is tried under the asset root first and then in each search path, and
 * reading by name goes through that same lookup. One shared instance holds the root, the paths and
 * the writable folder, so root and paths must be set before a relative lookup depends on them.
 * Saving leaves a temporary file behind only if the process dies midway or the cleanup fails; a
 * separate call clears such leftovers.
 */
#include "engine/io/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng {

namespace {

// What the temporary of an atomic write adds to the name, before mkstemp's six characters.
constexpr const char* kTempMark = ".tmp-";

bool isRegularFile(const std::string& path)
{
    // The error_code overload makes a failed lookup count as "not there" instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string joinPath(const std::string& dir, const std::string& file)
{
    if (dir.empty()) return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string defaultWritablePath()
{
    // Relative values are passed over, since the folder would then change with the working
    // directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return joinPath(xdg, "quarvo/");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return joinPath(home, ".local/share/quarvo/");
    return {};
}

bool writeAll(int fd, const std::string& contents)
{
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // write may take only part of the data, so the loop moves on by what was taken; a call
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// Makes a finished rename survive a power cut.
void syncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // Not being able to open the folder is ignored: by then the rename is done and the new
    // contents are in place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Why a folder is not there: what is in the way above it, or whether the
// first folder above it that exists can take a new one.
std::string missingFolderCause(const fs::path& folder)
{
    // For /data/a/b with only /data present, the climb stops at /data. A relative path can climb
    // to an empty one, which ends the loop too.
    fs::path above = folder.parent_path();
    std::error_code ec;
    while (!above.empty() && !fs::exists(above, ec) && above != above.root_path()) above = above.parent_path();
    if (!above.empty() && !fs::is_directory(above, ec)) return "it does not exist, and " + above.string() + " is no folder";
    if (above.empty() || ::access(above.c_str(), W_OK) == 0) return "it does not exist";
    return "it does not exist, and " + above.string() + " can't take it: " + std::strerror(errno);
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

void FileUtils::setAssetRoot(const std::string& root)
{
    assetRoot_ = root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_ = paths;
}

std::string FileUtils::fullPathForFilename(const std::string& path) const
{
    if (path.empty()) return {};
    // An absolute path is never tried against the root or the search paths.
    if (path.front() == '/') return isRegularFile(path) ? path : std::string();
    const std::string underRoot = joinPath(assetRoot_, path);
    if (isRegularFile(underRoot)) return underRoot;
    for (const std::string& search : searchPaths_) {
        const std::string dir = (!search.empty() && search.front() == '/') ? search : joinPath(assetRoot_, search);
        const std::string candidate = joinPath(dir, path);
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const
{
    return !fullPathForFilename(path).empty();
}

std::optional<std::string> FileUtils::getContents(const std::string& path) const
{
    const std::string full = fullPathForFilename(path);
    if (full.empty()) return std::nullopt;
    return readFile(full);
}

std::optional<std::string> FileUtils::readFile(const std::string& path)
{
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux, so folders are refused before the open.
    if (fs::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // Copying an empty file sets a fail flag on `out`, not on `in`, so an empty file gives an
    // empty string and not nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

std::string FileUtils::getWritablePath() const
{
    // The default is worked out on first use and kept. Setting an empty path brings it back,
    // because empty means unset here.
    if (writablePath_.empty()) writablePath_ = defaultWritablePath();
    std::error_code ec;
    if (!writablePath_.empty()) fs::create_directories(writablePath_, ec);  // a failure shows on writing
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path)
{
    writablePath_ = withTrailingSlash(path);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) const
{
    if (path.empty()) return false;
    const fs::path parent = fs::path(path).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    // The temporary lies in the target's own folder, as rename can't cross file systems.
    std::string temp = path + kTempMark + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    bool done = fd >= 0;
    if (done) {
        // The data is flushed before the rename; otherwise a power cut could leave the new name on
        // a file whose contents never reached the disk.
        const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        done = written && closed && ::rename(temp.c_str(), path.c_str()) == 0;
    }
    if (!done) {
        std::string cause = std::strerror(errno);
        if (fd >= 0) ::unlink(temp.c_str());
        // A missing folder gets a fuller explanation than the system's error text.
        if (std::error_code ec; !fs::is_directory(folder, ec)) cause = missingFolderCause(folder);
        if (unwritableFolders_.insert(folder).second)
            logError("cannot save into " + folder + " (" + cause + "); what would go there is not saved");
        return false;
    }
    syncDirectory(folder);
    if (onWritten_) onWritten_();
    return true;
}

void FileUtils::removeInterruptedWrites(const std::string& path)
{
    const fs::path target(path);
    const std::string prefix = target.filename().string() + kTempMark;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    int removed = 0;
    std::error_code ec;
    // A folder that can't be opened gives an empty range, so nothing is removed. No write of the
    // same path may be running, or its temporary would vanish before the rename.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // For "a.sav" the prefix is "a.sav.tmp-", 10 characters, so only names of 16 are
        // considered.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        auto isLetterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        if (!std::all_of(name.begin() + prefix.size(), name.end(), isLetterOrDigit)) continue;
        if (std::error_code removeError; fs::remove(entry.path(), removeError)) ++removed;
    }
    if (removed > 0)
        logLine("removed " + std::to_string(removed) + " unfinished save" + (removed == 1 ? "" : "s") + " of " + path);
}

} // namespace eng
