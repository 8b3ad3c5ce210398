#pragma once

#include "src/ui/PopupChoice.h"

// The lost level: "Try again" goes through the pre-level shop, "Back" (or
// Escape, or B) leaves the level. Only its buttons close it.
class PopupLevelFailed : public PopupChoice {
public:
    static eng::RefPtr<PopupLevelFailed> create();
    bool init() override;

    // Takes every touch the buttons leave and does nothing with it.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

protected:
    PopupLevelFailed() = default;
};
