#pragma once

#include "src/replay/Recording.h"

#include <functional>

// Writes down the commands a level's world receives, as a recording that
// plays back the same under the runner's rules: in each frame the commands
// in their order, then the held stick steers once. Calls come with the
// frame of play they act on; a frame is written out when a later one
// begins, or at the end.
class PlayRecorder {
public:
    // `header`: everything but the commands, the frames and the hash.
    explicit PlayRecorder(Recording header) : recording_(std::move(header)) {}

    // The player steered in `dir` (DIR_UP to DIR_RIGHT).
    void steered(uint64_t frame, int dir);
    // A weapon button's click, a pause or a resume.
    void received(SimCommand command);
    // Play was taken back by a rewind; the commands from here on follow
    // the timeline kept.
    void rewound(uint64_t frame) { recording_.rewinds.push_back(frame); }
    // Takes over the rewinds noted before the level was built again.
    void setRewinds(std::vector<uint64_t> frames) { recording_.rewinds = std::move(frames); }

    // Closes the recording after `frames` frames with the world's hash.
    const Recording& finish(uint64_t frames, const std::string& stateHash);
    bool isFinished() const { return finished_; }
    const Recording& getRecording() const { return recording_; }

    // Called once by finish, with the finished recording.
    std::function<void(const Recording&)> onFinished;

private:
    void closeFramesBefore(uint64_t frame);
    void closeOpenFrame();
    void add(SimCommand command);

    Recording recording_;
    int held_ = 0;  // DIR_NONE: the stick as the written commands leave it
    uint64_t openFrame_ = 0;
    // What arrived in the open frame, steers as Steer commands.
    std::vector<SimCommand> open_;
    bool finished_ = false;
};
