#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng {

class LabelFont;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A line or block of text in a TrueType font, with optional outline, drop
// shadow and glow. Sizes are design points (one point, one pixel of the
// text picture). With zero dimensions the label sizes itself to its text;
// a dimension width wraps the text at word boundaries; a dimension height
// fixes the height and the vertical alignment places the text in it.
// The content size is the text block including the outline; the shadow and
// glow may reach past it. The anchor is the centre.
//
// Layout (and so the content size) needs the font only; the picture is made
// and uploaded when the label is drawn, so headless labels never make one.
class Label : public Node {
public:
    // Null (and one logged error naming the font) when the font can't be opened.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    virtual bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // False (logged, font unchanged) when the font can't be opened.
    bool setFont(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // Outline of `width` points around the glyphs.
    void enableOutline(const Color4B& color, int width);
    // Copy of the text (with its outline) moved by offset (y up).
    void enableShadow(const Color4B& color, const Size& offset);
    // Soft halo around the text (with its outline).
    void enableGlow(const Color4B& color);
    // Removes outline, shadow and glow.
    void disableEffect();

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    void setVerticalAlignment(TextVAlignment a);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }

    // Lines after wrapping.
    const std::vector<std::string>& getLines() const { return lines_; }
    // The text picture (premultiplied) and the node-space rectangle it covers.
    Image renderImage() const;
    Rect getImageRect() const;

    void draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags) override;

protected:
    Label();
    ~Label() override;

private:
    void layout();
    void changed();
    int outlineWidth() const { return outlineEnabled_ ? outlineWidth_ : 0; }
    int glowRadius() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0.f;
    LabelFont* font_ = nullptr;         // owned by the font cache
    LabelFont* outlineFont_ = nullptr;  // same face with the outline stroke
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};

    bool outlineEnabled_ = false;
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    bool shadowEnabled_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_;
    bool glowEnabled_ = false;
    Color4B glowColor_{0, 0, 0, 255};

    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;

    // Layout results.
    std::vector<std::string> lines_;
    std::vector<int> lineWidths_;
    int lineSkip_ = 0;
    int padLeft_ = 0, padRight_ = 0, padTop_ = 0, padBottom_ = 0;

    RefPtr<Texture2D> texture_;
    bool textureDirty_ = true;
};

} // namespace eng
