#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Texture2D;

// A rectangle of a texture: rect in texture pixels (unrotated size), rotated
// 90 degrees clockwise in the atlas when `rotated`, offset of the trimmed
// rectangle's centre from the untrimmed centre, and the untrimmed size.
class SpriteFrame : public Ref {
public:
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect, bool rotated,
                                      const Vec2& offset, const Size& originalSize);
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace eng
