#pragma once

#include "engine/widgets/Widget.h"

#include <string>

namespace eng {

class Sprite;

// A widget showing one picture, anchored at its centre. The picture is
// drawn by a sprite child, the renderer; touch is off.
class ImageView : public Widget {
public:
    // Null when the picture can't be loaded.
    static RefPtr<ImageView> create(const std::string& file);
    virtual bool initWithFile(const std::string& file);

    // The content size follows the picture.
    bool loadTexture(const std::string& file);
    Sprite* getVirtualRenderer() const { return renderer_.get(); }

protected:
    ImageView() = default;

    RefPtr<Sprite> renderer_;
};

} // namespace eng
