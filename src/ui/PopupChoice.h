#pragma once

#include "engine/input/EventListener.h"
#include "src/framework/CPopup.h"
#include "src/ui/LetterTitle.h"

// A popup over a paused or lost level: a title whose letters pop in one
// after another and two buttons, the upper one retrying the level through
// the pre-level shop, the lower one leaving it. The pause and failure
// popups are built alike.
class PopupChoice : public CPopup {
public:
    struct Look {
        const char* title;
        const char* retry;        // upper button
        const char* leave;        // lower button
        const char* enterSound;
        float inputPauseAfterPopIn; // seconds
    };
    static constexpr float TITLE_SIZE = 45.f;
    static constexpr float TITLE_RISE = 85.f;
    static constexpr float RETRY_Y = 305.f;
    static constexpr float LEAVE_Y = 207.f;
    static constexpr float LETTER_STEP = 0.02f;
    static constexpr float BUTTON_STEP = 0.1f;

    LetterTitle* getLetterTitle() const { return letterTitle.get(); }
    eng::Button* getRetryButton() const { return retryButton.get(); }
    eng::Button* getLeaveButton() const { return leaveButton.get(); }

    // Plays the popup's sound, hides its letters and buttons and puts the
    // keyboard's focus on the retry button; shown again
    // with a sender (coming back from the shop), it forgets the step it was
    // to run after its exit.
    void onEnterTransition() override;
    // The letters and buttons pop in; input waits a little longer.
    void popupTransition() override;
    virtual void onClick(eng::Widget* sender);

protected:
    PopupChoice() = default;
    bool initWithLook(const Look& look);

    eng::RefPtr<LetterTitle> letterTitle;
    eng::RefPtr<eng::Button> retryButton;
    eng::RefPtr<eng::Button> leaveButton;
    Look look_{};
};
