#pragma once

#include "engine/io/FileUtils.h"
#include "src/platform/LocalServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarvo-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        path_ += '/';
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// A fresh folder that is the game's writable folder while it lives; the
// user's data folder comes back at the end, however the test ends.
class WritableFolder : public TempFolder {
public:
    WritableFolder() { eng::FileUtils::getInstance()->setWritablePath(path()); }
    ~WritableFolder() { eng::FileUtils::getInstance()->setWritablePath(""); }
};

inline std::optional<std::string> readText(const std::string& path)
{
    return eng::FileUtils::readFile(path);
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Local services over an in-memory store that also note every call that
// reaches the platform side with data, as "updateData key value" or
// "submitScore id score".
class RecordingServices : public LocalServices {
public:
    RecordingServices() : LocalServices(std::make_unique<ValueStore>()) {}

    void updateData(const std::string& key, int value) override
    {
        calls.push_back("updateData " + key + " " + std::to_string(value));
        LocalServices::updateData(key, value);
    }
    void updateData(const std::string& key, const std::string& value) override
    {
        calls.push_back("updateData " + key + " " + value);
        LocalServices::updateData(key, value);
    }
    void submitScore(const std::string& id, std::int64_t score) override
    {
        calls.push_back("submitScore " + id + " " + std::to_string(score));
        LocalServices::submitScore(id, score);
    }

    std::vector<std::string> calls;
};
