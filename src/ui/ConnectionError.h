#pragma once

#include "engine/input/EventListener.h"
#include "engine/render/Label.h"
#include "src/framework/CPopup.h"

#include <functional>

// Sign-in could not reach the online service. "Try Again" (or a touch
// outside the panel) hides it; then the loading overlay shows and, 2
// seconds later, the screen that shows it checks again.
class ConnectionError : public CPopup {
public:
    static constexpr float TEXT_SIZE = 22.f;
    static constexpr float TEXT_RISE = 65.f;
    static constexpr float BUTTON_Y = 230.f;
    static constexpr float INPUT_PAUSE = 0.7f;
    static constexpr float RETRY_DELAY = 2.f;

    static eng::RefPtr<ConnectionError> create();
    bool init() override;

    // The check to repeat, run on the current scene after the delay.
    void setRetry(std::function<void()> retry) { retry_ = std::move(retry); }

    eng::Label* getMessage() const { return message.get(); }
    eng::Button* getTryAgainButton() const { return tryAgainButton.get(); }

    void onEnterTransition() override;
    void popupTransition() override;
    void onExitTransition() override;

protected:
    ConnectionError() = default;

    eng::RefPtr<eng::Label> message;
    eng::RefPtr<eng::Button> tryAgainButton;
    std::function<void()> retry_;
};
