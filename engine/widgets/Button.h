#pragma once

#include "engine/widgets/Widget.h"

#include <string>

namespace eng {

class Label;
class Sprite;
class Texture2D;

// A push button: a picture for each of its states (normal, selected while
// pressed, disabled) and an optional caption centred on it. Touch is on;
// the content size is the normal picture's and the anchor is the centre.
class Button : public Widget {
public:
    // An empty selected or disabled name means the normal picture. Null
    // when a picture can't be loaded.
    static RefPtr<Button> create(const std::string& normal, const std::string& selected = "",
                                 const std::string& disabled = "");
    virtual bool initWithFile(const std::string& normal, const std::string& selected, const std::string& disabled);
    // Same rules as create; false (pictures unchanged) when one can't be loaded.
    bool loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled);

    void setEnabled(bool enabled) override;

    // The caption. setTitle makes (or remakes) its label; false when the
    // font can't be opened. The other setters need a caption made first.
    bool setTitle(const std::string& text, const std::string& fontFile, float fontSize);
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    // Null until setTitle made it; move it, style it as any label.
    Label* getTitleLabel() const { return title_.get(); }

    // The sprite showing the current picture.
    Sprite* getVirtualRenderer() const { return renderer_.get(); }

protected:
    Button() = default;
    void onPressedChanged() override;
    void showStatePicture();

    RefPtr<Texture2D> normal_;
    RefPtr<Texture2D> selected_;
    RefPtr<Texture2D> disabled_;
    RefPtr<Sprite> renderer_;
    RefPtr<Label> title_;
};

} // namespace eng
