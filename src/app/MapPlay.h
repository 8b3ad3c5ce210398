#pragma once

#include "engine/base/Ref.h"

#include <filesystem>
#include <optional>
#include <string>

class MainGameScene;

// A map file played in the window as a level of its own: built with the
// goal, stock and land of its properties, started again by "Restart" and
// "Try again", ended with the program by "Exit", "Back" and the win's
// "Continue" (no stars are kept), and built again when the file changes,
// as when Tiled or any editor saves it. A change that no longer makes a
// level keeps the level playing and shows on the screen what is wrong.
class MapPlay {
public:
    // Frames between two looks at the file's modification time.
    static constexpr int POLL_FRAMES = 30;

    explicit MapPlay(std::string path) : path_(std::move(path)) {}

    // The level of the file as it is now, not yet running, with its restart and
    // the watcher that calls frame(); it starts with the "READY" banner. Null
    // with `error` set to one line naming the file and the fault.
    eng::RefPtr<MainGameScene> build(std::string& error);
    // Builds the level again from the file and shows it in place of the
    // running one, without the banner; when that fails the running one
    // plays on and shows the error.
    void restart();
    // Called every frame by the running level: restarts once a POLL_FRAMES
    // frames when the file has changed since it was last read.
    void frame();

private:
    std::optional<std::filesystem::file_time_type> modified() const;
    // On the running level, until it is built again.
    void showError(const std::string& error);

    std::string path_;
    // The modification time of the file when it was last read.
    std::optional<std::filesystem::file_time_type> read_;
    uint64_t frames_ = 0;
};
