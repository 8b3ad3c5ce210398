#pragma once

#include "engine/widgets/Widget.h"

#include <functional>
#include <string>

namespace eng {

class Sprite;

// A horizontal bar with a knob on it; the knob's place is a whole value
// from 0 (left end) to 100 (right end). Touching the bar or the knob moves
// the knob under the finger, and it follows while the finger moves. Touch
// is on; the content size is the bar's and the anchor is the centre.
class Slider : public Widget {
public:
    using ValueListener = std::function<void(Slider* sender, int value)>;

    // Null when a picture can't be loaded.
    static RefPtr<Slider> create(const std::string& barFile, const std::string& knobFile);
    virtual bool initWithFiles(const std::string& barFile, const std::string& knobFile);

    // Clamped to the lowest value (0 unless set) ..100; calls no listener
    // (so a listener may set it).
    void setValue(int value);
    // Values below `lowest` are not taken: the knob's travel over the whole
    // bar spans lowest..100, so the knob stands at the bar's left end there.
    void setLowest(int lowest);
    int getValue() const { return value_; }
    // Called when a touch or a key changes the value.
    void setValueListener(ValueListener listener) { valueListener_ = std::move(listener); }
    // Changes the value by delta as a user would (the listener hears it).
    void nudge(int delta);
    // Left and right arrows move the knob by KEY_STEP.
    static constexpr int KEY_STEP = 5;
    bool isFocusable() const override { return isTouchable(); }
    bool takeArrow(int dx, int dy) override;

    // The bar and, where it stands out, the knob.
    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

    Sprite* getKnob() const { return knob_.get(); }

protected:
    Slider() = default;
    void placeKnob();
    void changeTo(int value);
    void follow(Touch* touch);

    RefPtr<Sprite> bar_;
    RefPtr<Sprite> knob_;
    int value_ = 0;
    int lowest_ = 0;
    ValueListener valueListener_;
};

} // namespace eng
