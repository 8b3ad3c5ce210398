#pragma once

#include "src/ui/PopupChoice.h"

// The paused level: "Restart" goes through the pre-level shop, "Exit" leaves
// the level, and a touch outside the panel (or Escape) goes on playing.
class PopupPause : public PopupChoice {
public:
    static eng::RefPtr<PopupPause> create();
    bool init() override;

    // Resumes the game unless a step after the exit is set (Restart).
    void onExitTransition() override;

protected:
    PopupPause() = default;
};
