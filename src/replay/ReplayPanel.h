#pragma once

#include "src/framework/LayerDisplay.h"
#include "src/replay/Recording.h"

#include "engine/input/InputCodes.h"

namespace eng {
class EventListenerController;
class EventListenerKeyboard;
class FramePacer;
class TextLabel;
} // namespace eng
class MainGameScene;

// The playback controls over a level played back from a recording: slower,
// pause and play, one frame, faster (1/4 to 16 times), by mouse, keys
// (Down, Space, P or Enter, Right, Up) or controller (left shoulder, Start or A,
// D-pad right, right shoulder). It holds the playback at the recording's
// end and says whether the world's state hash is the recorded one. Escape
// (or B) closes it, and so the program; once at the end, so do its close
// button and the pause controls.
class ReplayPanel : public LayerDisplay {
public:
    static constexpr const char* NAME = "replayPanel";

    // Null when its font can't be loaded.
    static eng::RefPtr<ReplayPanel> create(MainGameScene& scene, eng::FramePacer& pacer, const Recording& recording);
    void update(float dt) override;

    bool isAtEnd() const { return atEnd_; }
    // What the panel's line says.
    const std::string& getStatusText() const;

    void togglePause();
    void stepOnce();
    void faster();
    void slower();
    // Leaves the level played back.
    void close();
    // The controls' keys; false for other keys.
    bool keyPressed(eng::KeyCode key);
    bool buttonPressed(eng::ControllerButton button);

protected:
    ReplayPanel(MainGameScene& scene, eng::FramePacer& pacer, const Recording& recording);
    bool initPanel();

private:
    void showStatus();
    void reachEnd();

    MainGameScene& scene_;  // the parent
    eng::FramePacer& pacer_;
    Recording recording_;
    bool atEnd_ = false;
    std::string verdict_;
    eng::RefPtr<eng::TextLabel> status_;
    eng::RefPtr<eng::TextLabel> pauseButton_;
    eng::RefPtr<eng::TextLabel> closeButton_;
    eng::RefPtr<eng::EventListenerKeyboard> keys_;
    eng::RefPtr<eng::EventListenerController> pad_;
};
