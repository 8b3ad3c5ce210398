#pragma once

#include "engine/render/Label.h"
#include "engine/widgets/Widget.h"

#include <string>

namespace eng {

// A text label as a widget (so it can take clicks when touch is turned
// on). The text is drawn by a Label child; the widget's content size
// follows it through the setters here, and the anchor is the centre.
class TextLabel : public Widget {
public:
    // Null when the font can't be opened.
    static RefPtr<TextLabel> create(const std::string& text, const std::string& fontFile, float fontSize);
    virtual bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    // False (font unchanged) when the font can't be opened.
    bool setFont(const std::string& fontFile, float fontSize);
    void setTextColor(const Color4B& color);
    // Zero dimensions size the label to its text.
    void setDimensions(float width, float height);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void enableOutline(const Color4B& color, int width);
    void enableShadow(const Color4B& color, const Size& offset);

    // For reading the label; change it through the setters above so the
    // widget's size follows.
    const Label* getVirtualRenderer() const { return label_.get(); }

protected:
    TextLabel() = default;
    void fitToText();

    RefPtr<Label> label_;
};

} // namespace eng
