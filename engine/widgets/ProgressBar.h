#pragma once

#include "engine/widgets/Widget.h"

#include <string>

namespace eng {

class Sprite;

// A bar that shows a whole percentage (0 to 100) of its picture, cut off
// at one end. LEFT fills from the left end (the shown part grows to the
// right), RIGHT from the right end. The content size is the whole
// picture's and the anchor is the centre; touch is off.
class ProgressBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    // Null when the picture can't be loaded.
    static RefPtr<ProgressBar> create(const std::string& file, int percent = 0);
    virtual bool initWithFile(const std::string& file, int percent);

    // Clamped to 0..100.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    Sprite* getVirtualRenderer() const { return renderer_.get(); }

protected:
    ProgressBar() = default;
    void showPercent();

    RefPtr<Sprite> renderer_;
    int percent_ = 0;
    Direction direction_ = Direction::LEFT;
};

} // namespace eng
