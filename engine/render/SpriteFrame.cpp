/*
 * Builds sprite frames by copying the given values into a new object that holds a reference to its
 * texture; the values aren't checked here.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace eng {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                        const Vec2& offset, const Size& originalSize)
{
    RefPtr<SpriteFrame> frame(new SpriteFrame());
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return frame;
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    // An untrimmed frame: the original size is the rectangle's own.
    return create(texture, rect, false, Vec2(), rect.size);
}

} // namespace eng
