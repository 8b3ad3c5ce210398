#pragma once

#include "src/ui/PopupChoice.h"

// The paused level: "Restart" goes through the pre-level shop, "Exit" leaves
// the level, and a touch outside the panel (or Escape, P, B or Start) goes on
// playing, as a line at the panel's foot says.
class PopupPause : public PopupChoice {
public:
    static constexpr const char* HINT = "Touch outside or press P to play on";
    static constexpr float HINT_SIZE = 20.f;
    static constexpr float HINT_Y = 34.f;

    static eng::RefPtr<PopupPause> create();
    bool init() override;

    // Resumes the game unless a step after the exit is set (Restart).
    void onExitTransition() override;

protected:
    PopupPause() = default;
};
