/*
 * Turns a level's steering and commands into a Recording, gathering one frame at a time. Both
 * inputs first close the frames before theirs, which writes the gathered commands out, and then
 * wait in open_. finish closes the last frame the same way, then fixes the frame count and the
 * hash.
 */
#include "src/replay/PlayRecorder.h"

#include "src/objects/ObjectState.h"

void PlayRecorder::steered(uint64_t frame, int dir)
{
    // DIR_NONE is refused too: letting go isn't reported, it shows as a frame without steers.
    if (finished_ || dir < DIR_UP || dir > DIR_RIGHT) return;
    closeFramesBefore(frame);
    SimCommand steer;
    steer.frame = frame;
    steer.kind = SimCommand::Kind::Steer;
    steer.direction = dir;
    open_.push_back(steer);
}

void PlayRecorder::received(SimCommand command)
{
    if (finished_) return;
    closeFramesBefore(command.frame);
    open_.push_back(command);
}

const Recording& PlayRecorder::finish(uint64_t frames, const std::string& stateHash)
{
    if (finished_) return recording_;
    // Only frames below `frames` are written. What waits in frame `frames` itself stays out, since
    // parseRecording refuses a command there.
    closeFramesBefore(frames);
    finished_ = true;
    recording_.frames = frames;
    recording_.stateHash = stateHash;
    if (onFinished) onFinished(recording_);
    return recording_;
}

void PlayRecorder::closeFramesBefore(uint64_t frame)
{
    if (frame <= openFrame_) return;
    closeOpenFrame();
    // The frames after it had no steering at all.
    if (frame > openFrame_ + 1 && held_ != DIR_NONE) {
        // Steered right in frame 10 and next called for frame 15: the stick is let go at 11.
        SimCommand release;
        release.frame = openFrame_ + 1;
        release.kind = SimCommand::Kind::Stick;
        release.direction = DIR_NONE;
        add(release);
        held_ = DIR_NONE;
    }
    openFrame_ = frame;
}

void PlayRecorder::closeOpenFrame()
{
    // Steers before the frame's last other command go as one-off steers in
    // their place; of those after it, the last becomes the held stick.
    size_t trailing = open_.size();
    while (trailing > 0 && open_[trailing - 1].kind == SimCommand::Kind::Steer) --trailing;
    for (size_t i = 0; i + 1 < open_.size(); ++i) add(open_[i]);
    if (trailing == open_.size()) {
        if (!open_.empty()) add(open_.back());
        if (held_ != DIR_NONE) {
            SimCommand release;
            release.frame = openFrame_;
            release.kind = SimCommand::Kind::Stick;
            release.direction = DIR_NONE;
            add(release);
            held_ = DIR_NONE;
        }
    } else if (open_.back().direction != held_) {
        // A steer equal to held_ writes nothing, as the stick already repeats it: right in frames
        // 10, 11 and 12 gives one line, at 10.
        SimCommand stick = open_.back();
        stick.kind = SimCommand::Kind::Stick;
        add(stick);
        held_ = stick.direction;
    }
    open_.clear();
}

void PlayRecorder::add(SimCommand command)
{
    recording_.commands.push_back(command);
}
