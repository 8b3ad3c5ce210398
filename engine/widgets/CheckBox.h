#pragma once

#include "engine/widgets/Widget.h"

#include <functional>
#include <string>

namespace eng {

class Sprite;

// A box that a click ticks and unticks: the box picture, with the check
// picture over it while selected. Touch is on; the content size is the
// box's and the anchor is the centre.
class CheckBox : public Widget {
public:
    using CheckListener = std::function<void(CheckBox* sender, bool selected)>;

    // Null when a picture can't be loaded.
    static RefPtr<CheckBox> create(const std::string& boxFile, const std::string& checkFile);
    virtual bool initWithFiles(const std::string& boxFile, const std::string& checkFile);

    // A change of state, by a click or by this call, calls the check listener.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setCheckListener(CheckListener listener) { checkListener_ = std::move(listener); }

    // Toggles, then calls the click listener.
    void click() override;
    bool isFocusable() const override { return isTouchable(); }

    Sprite* getCheckRenderer() const { return check_.get(); }

protected:
    CheckBox() = default;

    RefPtr<Sprite> box_;
    RefPtr<Sprite> check_;
    bool selected_ = false;
    CheckListener checkListener_;
};

} // namespace eng
