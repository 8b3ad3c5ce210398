#pragma once

#include <string>
#include <vector>

struct Recording;

// The recordings of the last levels played, one file each in a folder
// (the data folder's "recordings/"): "000042_land1_level2.txt", numbered
// on from the highest there (past 999999 with more digits). Beyond KEPT the
// lowest numbers are removed.
class RecordingStore {
public:
    static constexpr size_t KEPT = 20;

    explicit RecordingStore(std::string folder) : folder_(std::move(folder)) {}

    // Writes the recording atomically under the next number, then removes
    // the oldest beyond KEPT. False (the failure logged) when it can't be
    // written.
    bool save(const Recording& recording) const;
    // Removes what saves cut short (the game killed mid-write) left in the
    // folder; the game does it once at start.
    void removeInterruptedSaves() const;
    // The stored recordings' paths, oldest first.
    std::vector<std::string> files() const;

private:
    std::string folder_;
};
