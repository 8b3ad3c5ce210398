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
    // Largest asset file read: a picture, a sound or a font; and a text one:
    // a map, a tile set, a frame list, a shader or a data file.
    static constexpr size_t MAX_ASSET_SIZE = size_t(64) << 20;
    static constexpr size_t MAX_TEXT_SIZE = size_t(16) << 20;

    // Whole file (through fullPathForFilename); nullopt when it can't be read
    // or is larger than `limit` bytes.
    std::optional<std::string> getContents(const std::string& path, size_t limit = MAX_ASSET_SIZE) const;
    // Whole file at exactly `path` (no search), read only when it is a
    // regular file (a FIFO, a device or a folder is not opened for reading)
    // of at most `limit` bytes. nullopt otherwise, with `problem` (when
    // given) saying why: "does not exist", "is not a regular file", "is
    // larger than N MiB" (or bytes) or "can't be read (the system's reason)".
    static std::optional<std::string> readFile(const std::string& path, size_t limit = MAX_ASSET_SIZE,
                                               std::string* problem = nullptr);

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
    // The same for the writes of every file in `folder`.
    static void removeInterruptedWritesIn(const std::string& folder);

private:
    FileUtils() = default;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
    mutable std::set<std::string> unwritableFolders_;
    std::function<void()> onWritten_;
};

} // namespace eng
