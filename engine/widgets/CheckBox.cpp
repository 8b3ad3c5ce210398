/*
 * Keeps a selected flag and shows it as the visibility of the check sprite over the box sprite. A
 * click flips the flag through setSelected, so the check listener hears it before the click
 * listener does.
 */
#include "engine/widgets/CheckBox.h"

#include "engine/scene/Sprite.h"

namespace eng {

RefPtr<CheckBox> CheckBox::create(const std::string& boxFile, const std::string& checkFile)
{
    RefPtr<CheckBox> box(new CheckBox());
    return box->initWithFiles(boxFile, checkFile) ? box : nullptr;
}

bool CheckBox::initWithFiles(const std::string& boxFile, const std::string& checkFile)
{
    if (!Widget::init()) return false;
    box_ = Sprite::create(boxFile);
    check_ = Sprite::create(checkFile);
    if (!box_ || !check_) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    const Size size = box_->getContentSize();
    setContentSize(size);
    const Vec2 middle(size.width * 0.5f, size.height * 0.5f);
    box_->setPosition(middle);
    check_->setPosition(middle);
    check_->setVisible(false);
    addChild(box_.get(), 0);
    addChild(check_.get(), 1);
    return true;
}

void CheckBox::setSelected(bool selected)
{
    // Setting the present state again calls no listener.
    if (selected == selected_) return;
    selected_ = selected;
    check_->setVisible(selected);
    if (checkListener_) {
        RefPtr<CheckBox> keep(this);
        checkListener_(this, selected);
    }
}

void CheckBox::click()
{
    // The check listener may release the box, and Widget::click still needs it afterwards.
    RefPtr<CheckBox> keep(this);
    setSelected(!selected_);
    Widget::click();
}

} // namespace eng
