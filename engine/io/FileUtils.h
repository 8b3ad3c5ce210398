#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

// Asset lookup below one asset root with search paths, and the writable folder.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Folder that holds the search-path folders (for the game: the one with res/).
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return assetRoot_; }
    // Relative entries resolve under the asset root.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // First existing match: absolute as is, else asset root + path, else each
    // search path + path. Empty when nothing exists.
    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    // Whole file (through fullPathForFilename); nullopt when it can't be read.
    std::optional<std::string> getContents(const std::string& path) const;
    // Whole file at exactly `path` (no search); nullopt when it can't be read
    // or is a folder.
    static std::optional<std::string> readFile(const std::string& path);

    // User data folder ($XDG_DATA_HOME/quarvo or $HOME/.local/share/quarvo,
    // whichever is absolute first), created when missing; ends with '/'.
    // Empty when neither variable holds an absolute path. Overridable.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Temporary file ("<path>.tmp-" and six letters or digits), flushed,
    // renamed over `path`. False on any failure; the first failure in a
    // folder is logged once, naming the folder and the cause, later ones in
    // it are not.
    bool writeFileAtomically(const std::string& path, const std::string& contents) const;
    // Called after every completed atomic write: where the data folder is a
    // copy of persistent storage (the browser's), the hook stores it.
    void setOnWritten(std::function<void()> hook) { onWritten_ = std::move(hook); }
    // Removes the temporary files that writes of `path` killed before their
    // rename left behind, with one log line when there were any.
    static void removeInterruptedWrites(const std::string& path);

private:
    FileUtils() = default;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
    mutable std::set<std::string> unwritableFolders_;
    std::function<void()> onWritten_;
};

} // namespace eng
