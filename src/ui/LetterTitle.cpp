/*
 * Builds a line of text out of separate one-letter labels. Each label is made and measured in
 * turn, and its width moves the pen to where the next one starts. The labels join the title as
 * children only once the whole line is measured.
 */
#include "src/ui/LetterTitle.h"

#include <algorithm>

eng::RefPtr<LetterTitle> LetterTitle::create(const std::string& text, const std::string& fontFile, float fontSize,
                                             const eng::Color4B& color)
{
    eng::RefPtr<LetterTitle> title(new LetterTitle());
    return title->initWithText(text, fontFile, fontSize, color) ? title : nullptr;
}

bool LetterTitle::initWithText(const std::string& text, const std::string& fontFile, float fontSize,
                               const eng::Color4B& color)
{
    if (!Node::init()) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // A space is as wide as the font makes it between two letters.
    eng::RefPtr<eng::Label> measure = eng::Label::createWithTTF("", fontFile, fontSize);
    if (!measure) return false;
    // Measured by difference: the width of "i i" less that of "ii" leaves just the gap.
    measure->setString("i i");
    const float pair = measure->getContentSize().width;
    measure->setString("ii");
    const float spaceWidth = pair - measure->getContentSize().width;

    std::vector<eng::RefPtr<eng::Label>> labels;
    float width = 0.f, height = 0.f;
    for (char c : text) {
        if (c == ' ') {
            width += spaceWidth;
            continue;
        }
        eng::RefPtr<eng::Label> letter = eng::Label::createWithTTF(std::string(1, c), fontFile, fontSize);
        if (!letter) return false;
        letter->setTextColor(color);
        const eng::Size size = letter->getContentSize();
        // Labels are placed by their centre, hence half the width; the height is still unknown
        // here.
        letter->setPosition(width + size.width / 2, 0.f);
        width += size.width;
        height = std::max(height, size.height);
        labels.push_back(letter);
    }
    setContentSize(eng::Size(width, height));
    // The tallest letter sets the height, so this second pass centres them all vertically.
    for (const eng::RefPtr<eng::Label>& letter : labels) {
        letter->setPositionY(height / 2);
        addChild(letter.get());
        letters_.push_back(letter.get());
    }
    return true;
}
