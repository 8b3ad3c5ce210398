/*
 * A joystick that jumps to wherever it is touched and reports the knob's offset from centre_ to a
 * listener every frame while held. A touch starts the reporting, moves shift the knob or the whole
 * stick, and letGo() returns both sprites to home_ and ends the reporting, at once or through a
 * short action.
 */
#include "engine/widgets/AnalogJoystick.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace eng {

namespace {

const char* const REPORT_KEY = "joystick.report";

float length(const Vec2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

RefPtr<AnalogJoystick> AnalogJoystick::create(const std::string& baseBoardFile, const std::string& knobFile)
{
    RefPtr<AnalogJoystick> stick(new AnalogJoystick());
    return stick->initWithFiles(baseBoardFile, knobFile) ? stick : nullptr;
}

bool AnalogJoystick::initWithFiles(const std::string& baseBoardFile, const std::string& knobFile)
{
    if (!Widget::init()) return false;
    baseBoard_ = Sprite::create(baseBoardFile);
    knob_ = Sprite::create(knobFile);
    if (!baseBoard_ || !knob_) return false;
    setTouchEnabled(true);
    addChild(baseBoard_.get(), 0);
    addChild(knob_.get(), 1);
    // Has to follow the creation of both sprites, since it positions them.
    setHomePosition(Vec2());
    return true;
}

void AnalogJoystick::setHomePosition(const Vec2& home)
{
    home_ = home;
    // While held, the new home is only stored; letGo() moves the stick there.
    if (held_) return;
    centre_ = home;
    baseBoard_->setPosition(home);
    knob_->setPosition(home);
}

bool AnalogJoystick::onTouchBegan(Touch* touch)
{
    // Cancels a return still under way, whose final callback would otherwise stop the reporting
    // this touch starts.
    stopReturn();
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    held_ = true;
    setOpacity(heldOpacity_);
    knob_->setPosition(p);
    baseBoard_->setPosition(p);
    centre_ = p;
    startReport();
    return true;
}

void AnalogJoystick::onTouchMoved(Touch* touch)
{
    if (!held_) return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const Vec2 d = p - centre_;
    const float l = length(d);
    if (l < radius_) {
        knob_->setPosition(p);
    } else if (followFinger_) {
        knob_->setPosition(p);
        // Shifts the centre by just the excess, leaving the knob radius_ away: with radius 50 and
        // the finger 100 to the right, k is 0.5 and the stick moves 50.
        const float k = (l - radius_) / l;
        const Vec2 shift(d.x * k, d.y * k);
        centre_ = centre_ + shift;
        baseBoard_->setPosition(baseBoard_->getPosition() + shift);
    } else {
        // Same case without following: the knob stops 50 from the centre, in the finger's
        // direction.
        const float k = radius_ / l;
        knob_->setPosition(centre_ + Vec2(d.x * k, d.y * k));
    }
}

void AnalogJoystick::onTouchEnded(Touch*)
{
    letGo();
}

void AnalogJoystick::onTouchCancelled(Touch*)
{
    letGo();
}

void AnalogJoystick::letGo()
{
    // Makes a repeated release harmless, as when a touch ends after setEnabled(false) has already
    // let go.
    if (!held_) return;
    held_ = false;
    setOpacity(idleOpacity_);
    knob_->setPosition(home_);
    baseBoard_->setPosition(home_);
    centre_ = home_;
    if (!relocateWithAnimation_) {
        stopReturn();
        return;
    }
    // Reporting goes on until the sequence ends; a report made meanwhile reads 0, 0, because knob
    // and centre are both at home.
    knob_->runAction(Sequence::create(MoveTo::create(0.f, centre_), CallFunc::create([this] { stopReturn(); })));
    returning_ = true;
}

void AnalogJoystick::setEnabled(bool enabled)
{
    if (!enabled) letGo();
    Widget::setEnabled(enabled);
}

void AnalogJoystick::startReport()
{
    if (reporting_) return;
    reporting_ = true;
    schedule([this](float) { report(); }, 0.f, REPORT_KEY);
}

void AnalogJoystick::stopReturn()
{
    knob_->stopAllActions();
    returning_ = false;
    if (!reporting_) return;
    reporting_ = false;
    unschedule(REPORT_KEY);
}

void AnalogJoystick::report()
{
    if (!listener_) return;
    // Keeps the joystick alive if the listener drops the last other reference to it.
    RefPtr<AnalogJoystick> keep(this);
    const Vec2 d = knob_->getPosition() - centre_;
    listener_(this, d.x / reportScale_, d.y / reportScale_);
}

} // namespace eng
