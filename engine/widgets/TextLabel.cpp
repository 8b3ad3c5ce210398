/*
 * Wraps a Label child and passes text and style changes on to it. Setters that can alter the
 * label's measurements finish with fitToText, which copies its size to the widget and centres it
 * again; a new setter of that kind must do the same.
 */
#include "engine/widgets/TextLabel.h"

namespace eng {

RefPtr<TextLabel> TextLabel::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    RefPtr<TextLabel> label(new TextLabel());
    return label->initWithTTF(text, fontFile, fontSize) ? label : nullptr;
}

bool TextLabel::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize)
{
    if (!Widget::init()) return false;
    label_ = Label::createWithTTF(text, fontFile, fontSize);
    if (!label_) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(label_.get());
    // Needs the label made above, whose size it reads.
    fitToText();
    return true;
}

void TextLabel::setString(const std::string& text)
{
    label_->setString(text);
    fitToText();
}

const std::string& TextLabel::getString() const
{
    return label_->getString();
}

bool TextLabel::setFont(const std::string& fontFile, float fontSize)
{
    const bool ok = label_->setFont(fontFile, fontSize);
    fitToText();
    return ok;
}

void TextLabel::setTextColor(const Color4B& color)
{
    // Colour does not affect the size, so no refit follows.
    label_->setTextColor(color);
}

void TextLabel::setDimensions(float width, float height)
{
    label_->setDimensions(width, height);
    fitToText();
}

void TextLabel::setAlignment(TextHAlignment h, TextVAlignment v)
{
    label_->setAlignment(h, v);
    fitToText();
}

void TextLabel::enableOutline(const Color4B& color, int width)
{
    label_->enableOutline(color, width);
    fitToText();
}

void TextLabel::enableShadow(const Color4B& color, const Size& offset)
{
    label_->enableShadow(color, offset);
    fitToText();
}

void TextLabel::fitToText()
{
    const Size size = label_->getContentSize();
    setContentSize(size);
    // A label of 120 by 30 is placed at (60, 15).
    label_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

} // namespace eng
