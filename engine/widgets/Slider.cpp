/*
 * Keeps a whole value and the knob's place on the bar in step. Touches go through follow and
 * arrows through nudge; both meet in changeTo, which alone calls the listener, while setValue
 * writes the value silently. Each change of value or range ends in placeKnob.
 */
#include "engine/widgets/Slider.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

RefPtr<Slider> Slider::create(const std::string& barFile, const std::string& knobFile)
{
    RefPtr<Slider> slider(new Slider());
    return slider->initWithFiles(barFile, knobFile) ? slider : nullptr;
}

bool Slider::initWithFiles(const std::string& barFile, const std::string& knobFile)
{
    if (!Widget::init()) return false;
    bar_ = Sprite::create(barFile);
    knob_ = Sprite::create(knobFile);
    if (!bar_ || !knob_) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    const Size size = bar_->getContentSize();
    setContentSize(size);
    bar_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(bar_.get(), 0);
    addChild(knob_.get(), 1);
    placeKnob();
    return true;
}

void Slider::setValue(int value)
{
    value_ = std::clamp(value, lowest_, 100);
    placeKnob();
}

void Slider::setLowest(int lowest)
{
    // Stopping at 99 keeps 100 - lowest_ above zero, which placeKnob divides by. Setting the old
    // value again then lifts it to the new minimum and moves the knob to the new scale.
    lowest_ = std::clamp(lowest, 0, 99);
    setValue(value_);
}

void Slider::nudge(int delta)
{
    changeTo(value_ + delta);
}

bool Slider::takeArrow(int dx, int dy)
{
    if (dx == 0) return false;
    nudge(dx * KEY_STEP);
    return true;
}

void Slider::changeTo(int value)
{
    value = std::clamp(value, lowest_, 100);
    if (value == value_) return;
    setValue(value);
    if (valueListener_) {
        // The listener may drop the last outside reference; this one keeps the slider, and the
        // listener stored in it, alive until the call returns.
        RefPtr<Slider> keep(this);
        valueListener_(this, value_);
    }
}

void Slider::placeKnob()
{
    const float along = float(value_ - lowest_) / float(100 - lowest_);
    knob_->setPosition(Vec2(contentSize_.width * along, contentSize_.height * 0.5f));
}

bool Slider::hitTest(const Vec2& worldPoint) const
{
    const Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), contentSize_).containsPoint(p) || knob_->getBoundingBox().containsPoint(p);
}

void Slider::follow(Touch* touch)
{
    const float x = convertToNodeSpace(touch->getLocation()).x;
    const float width = contentSize_.width;
    // With lowest 20 and width 200, a touch at x 50 gives 20 + 0.25 * 80 = 40.
    changeTo(lowest_ + (width > 0.f ? int(std::lround(x / width * float(100 - lowest_))) : 0));
}

bool Slider::onTouchBegan(Touch* touch)
{
    Widget::onTouchBegan(touch);
    follow(touch);
    return true;
}

void Slider::onTouchMoved(Touch* touch)
{
    follow(touch);
}

} // namespace eng
