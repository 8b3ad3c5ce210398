#include "engine/io/FileUtils.h"

#include "engine/base/Log.h"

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

bool isRegularFile(const std::string& path)
{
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
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return joinPath(xdg, "quarvo/");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return joinPath(home, ".local/share/quarvo/");
    return "./quarvo-data/";
}

bool writeAll(int fd, const std::string& contents)
{
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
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
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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
    if (fs::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

std::string FileUtils::getWritablePath() const
{
    if (writablePath_.empty()) writablePath_ = defaultWritablePath();
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
    if (ec) logError("cannot create the data folder " + writablePath_ + ": " + ec.message());
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path)
{
    writablePath_ = withTrailingSlash(path);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents)
{
    if (path.empty()) return false;
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        logError("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        logError("cannot write " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    const fs::path parent = fs::path(path).parent_path();
    syncDirectory(parent.empty() ? "." : parent.string());
    return true;
}

} // namespace eng
