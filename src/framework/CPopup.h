#pragma once

#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/TextLabel.h"
#include "src/framework/LayerDisplay.h"

namespace eng {
class EventListenerTouchOneByOne;
class Event;
class LayerColor;
class Touch;
} // namespace eng

// Base of the modal popups: a dark veil over the screen, all touches
// swallowed, and a panel (the background) that pops in and out. A touch
// outside the panel closes the popup. The popup's on-exit callback, when
// set, runs once its exit has taken it off the screen. Input is off while
// the panel pops in or out.
class CPopup : public LayerDisplay {
public:
    static constexpr uint8_t VEIL_OPACITY = 100;

    static eng::RefPtr<CPopup> create();
    bool init() override;

    // Called when the panel has popped in.
    virtual void popupTransition() {}

    virtual eng::ImageView* getImage() const { return image.get(); }
    virtual void setImage(eng::ImageView* v) { image = v; }
    virtual eng::Button* getOkButton() const { return okButton.get(); }
    virtual void setOkButton(eng::Button* v) { okButton = v; }
    virtual eng::Button* getCancelButton() const { return cancelButton.get(); }
    virtual void setCancelButton(eng::Button* v) { cancelButton = v; }
    virtual eng::Button* getCloseButton() const { return closeButton.get(); }
    virtual void setCloseButton(eng::Button* v) { closeButton = v; }
    virtual eng::TextLabel* getTitle() const { return title.get(); }
    virtual void setTitle(eng::TextLabel* v) { title = v; }
    virtual eng::TextLabel* getText() const { return text.get(); }
    virtual void setText(eng::TextLabel* v) { text = v; }

    // Any touch while shown: closes the popup when it lands outside the
    // panel; always taken, so nothing below gets it.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onEnterTransition() override;
    void onExitTransition() override;
    bool isShown() const override { return getParent() && !exiting; }

    eng::LayerColor* getVeil() const { return veil.get(); }

protected:
    CPopup() = default;
    ~CPopup() override;
    // Back to full size and opacity, input on (unless another panel is
    // still leaving), off the screen.
    void exitDone();

    eng::RefPtr<eng::EventListenerTouchOneByOne> touchListener;
    eng::RefPtr<eng::LayerColor> veil;
    eng::RefPtr<eng::ImageView> image;
    eng::RefPtr<eng::Button> okButton;
    eng::RefPtr<eng::Button> cancelButton;
    eng::RefPtr<eng::Button> closeButton;
    eng::RefPtr<eng::TextLabel> title;
    eng::RefPtr<eng::TextLabel> text;
    bool exiting = false;
};
