#pragma once

#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"

#include <string>

// A weapon button: a button with a round badge over its left side that
// shows how many of the weapon are left.
class SkillItem : public eng::Button {
public:
    static eng::RefPtr<SkillItem> create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled);
    // The button's pictures, then the badge.
    bool initWithFile(const std::string& normal, const std::string& selected, const std::string& disabled) override;

    virtual eng::Button* getTextAmount() const { return textAmount.get(); }
    virtual void setTextAmount(eng::Button* badge);

    // The badge reads `count`.
    void showAmount(int count);

protected:
    SkillItem() = default;

    eng::RefPtr<eng::Button> textAmount;
};
