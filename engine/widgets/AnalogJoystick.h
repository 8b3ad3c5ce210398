#pragma once

#include "engine/widgets/Widget.h"

#include <functional>
#include <string>

namespace eng {

class Sprite;

// An analog stick: a base board and a knob (drawn above it) inside a
// touch-taking rectangle (the content size; anchor (0, 0)). A touch shows
// the stick under the finger; moving drags the knob, which stays within
// the radius of the centre (with follow-finger on, the base board is
// dragged along instead); while held, the control listener hears the
// knob's offset from the centre every frame. Release puts both back at the
// home position; the report ends once the knob's return has run.
//
// Positions are in the stick's own coordinates.
class AnalogJoystick : public Widget {
public:
    // Offset from the centre divided by the report scale.
    using ControlListener = std::function<void(AnalogJoystick* sender, float x, float y)>;

    // Null when a picture can't be loaded.
    static RefPtr<AnalogJoystick> create(const std::string& baseBoardFile, const std::string& knobFile);
    virtual bool initWithFiles(const std::string& baseBoardFile, const std::string& knobFile);

    void setControlListener(ControlListener listener) { listener_ = std::move(listener); }

    // Where base board, knob and centre rest; moves them there when idle.
    void setHomePosition(const Vec2& home);
    const Vec2& getHomePosition() const { return home_; }
    void setRadius(float radius) { radius_ = radius; }
    float getRadius() const { return radius_; }
    void setFollowFinger(bool follow) { followFinger_ = follow; }
    bool isFollowFinger() const { return followFinger_; }
    // With it on (the default) the knob's return runs as a move action and
    // the report stops when it has run (any report until then is a zero
    // offset); with it off the report stops at once.
    void setRelocateWithAnimation(bool animate) { relocateWithAnimation_ = animate; }
    bool isRelocateWithAnimation() const { return relocateWithAnimation_; }
    // Opacity while held and while idle (255 and 255 unless set).
    void setHeldOpacity(uint8_t opacity) { heldOpacity_ = opacity; }
    void setIdleOpacity(uint8_t opacity) { idleOpacity_ = opacity; }
    // The listener's x and y are the offset divided by this (1 unless set).
    void setReportScale(float scale) { reportScale_ = scale; }

    const Vec2& getCentre() const { return centre_; }
    Sprite* getBaseBoard() const { return baseBoard_.get(); }
    Sprite* getKnob() const { return knob_.get(); }
    bool isHeld() const { return held_; }
    bool isReporting() const { return reporting_; }
    bool isReturning() const { return returning_; }

    // Lets go as an ended or cancelled touch does; nothing when not held.
    virtual void letGo();
    // Disabling a held stick releases it.
    void setEnabled(bool enabled) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    AnalogJoystick() = default;
    void startReport();
    void stopReturn();
    void report();

    RefPtr<Sprite> baseBoard_;
    RefPtr<Sprite> knob_;
    ControlListener listener_;
    Vec2 home_;
    Vec2 centre_;
    float radius_ = 100.f;
    float reportScale_ = 1.f;
    uint8_t heldOpacity_ = 255;
    uint8_t idleOpacity_ = 255;
    bool followFinger_ = false;
    bool relocateWithAnimation_ = true;
    bool held_ = false;
    bool reporting_ = false;
    bool returning_ = false;
};

} // namespace eng
