/*
 * Loads the weapon button's pictures first, then hangs a second button over it as the count badge;
 * if either step fails, create gives null. showAmount writes into the badge last given to
 * setTextAmount, so it needs one in place.
 */
#include "src/ui/SkillItem.h"

#include "engine/render/Label.h"

#include <string>

eng::RefPtr<SkillItem> SkillItem::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled)
{
    eng::RefPtr<SkillItem> item(new SkillItem());
    return item->initWithFile(normal, selected, disabled) ? item : nullptr;
}

bool SkillItem::initWithFile(const std::string& normal, const std::string& selected, const std::string& disabled)
{
    if (!Button::initWithFile(normal, selected, disabled)) return false;
    eng::RefPtr<eng::Button> badge = eng::Button::create("GUI/PlayGame/number_circle.png");
    if (!badge || !badge->setTitle("", "fonts/arial.ttf", 24.f)) return false;
    badge->setTitleColor(eng::Color3B::BLACK);
    badge->getTitleLabel()->setTextColor(eng::Color4B{0, 0, 0, 255});
    // A badge only: touches on it belong to the weapon button under it.
    badge->setTouchEnabled(false);
    badge->setPosition(20.f, getContentSize().height / 2);
    setTextAmount(badge.get());
    return true;
}

void SkillItem::setTextAmount(eng::Button* badge)
{
    // The field still holds the old badge while it is taken off. Passing the same badge again
    // simply removes it and adds it back.
    if (textAmount) removeChild(textAmount.get());
    textAmount = badge;
    if (badge) addChild(badge);
}

void SkillItem::showAmount(int count)
{
    textAmount->setTitleText(std::to_string(count));
}
