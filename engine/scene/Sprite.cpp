/*
 * Shows a sprite frame, a rectangle of a texture, as one textured quad. The ways of creating a
 * sprite lead to setSpriteFrame or, for plain create, to no frame at all; the frame supplies both
 * the texture and the content size. At drawing time quadRect places the trimmed picture inside its
 * untrimmed size, and isOffScreen and draw both build on it, so culling judges the same quad that
 * is drawn.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace eng {

Sprite::Sprite()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite() = default;

// Like the other factories, returns null when initialisation fails; the local RefPtr then lets go
// of the half-built sprite.
RefPtr<Sprite> Sprite::create()
{
    RefPtr<Sprite> s(new Sprite());
    return s->init() ? s : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& file)
{
    RefPtr<Sprite> s(new Sprite());
    return s->initWithFile(file) ? s : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    RefPtr<Sprite> s(new Sprite());
    return s->initWithSpriteFrame(frame) ? s : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name)
{
    RefPtr<Sprite> s(new Sprite());
    return s->initWithSpriteFrameName(name) ? s : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture)
{
    RefPtr<Sprite> s(new Sprite());
    return s->initWithTexture(texture) ? s : nullptr;
}

bool Sprite::init()
{
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        logError("sprite: no sprite frame named \"" + name + "\"");
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture || !init()) return false;
    // Zero offset and an original size equal to the rectangle mean nothing was trimmed, so
    // quadRect starts at (0, 0) unless the frame is replaced.
    setSpriteFrame(SpriteFrame::create(texture, rect, rotated, Vec2(), rect.size));
    return true;
}

// A null frame is allowed: the content size becomes Size() and draw adds nothing. A size set by
// hand earlier is overwritten.
void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    frame_ = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        logError("sprite: no sprite frame named \"" + name + "\"");
        // An unknown name leaves the present frame and size in place.
        return;
    }
    setSpriteFrame(frame);
}

Texture2D* Sprite::getTexture() const
{
    return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setTexture(Texture2D* texture)
{
    setSpriteFrame(texture ? SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())) : nullptr);
}

void Sprite::setTextureRect(const Rect& rect)
{
    // Builds a new frame on the current texture instead of altering the old one, which other
    // sprites may share.
    setSpriteFrame(SpriteFrame::create(getTexture(), rect));
}

void Sprite::setGLProgramState(GLProgramState* state)
{
    programState_ = state;
}

// Needs a frame; isOffScreen and draw make sure of one by checking getTexture first. The result is
// in node space, before the transform.
Rect Sprite::quadRect() const
{
    const Rect& rect = frame_->getRect();
    const Size& original = frame_->getOriginalSize();
    const Vec2& offset = frame_->getOffset();
    const float w = rect.size.width, h = rect.size.height;
    // The trimmed rectangle inside the untrimmed content, mirrored by flips.
    float x0 = (original.width - w) * 0.5f + offset.x;
    float y0 = (original.height - h) * 0.5f + offset.y;
    // With a 100 x 80 original, a 60 x 40 rectangle and offset (5, -10), the corner is (25, 10);
    // flipping x moves it to 100 - 25 - 60 = 15, flipping y to 80 - 10 - 40 = 30.
    if (flippedX_) x0 = original.width - x0 - w;
    if (flippedY_) y0 = original.height - y0 - h;
    return Rect(x0, y0, w, h);
}

bool Sprite::isOffScreen(const RenderQueue& queue, const AffineTransform& transform)
{
    // Without a texture draw adds nothing, so the sprite counts as off screen wherever it is.
    if (!getTexture()) return true;
    const Rect r = quadRect();
    const float x1 = r.origin.x + r.size.width, y1 = r.origin.y + r.size.height;
    const Vec2 corners[4] = {transform.apply(r.origin), transform.apply({x1, r.origin.y}),
                             transform.apply({r.origin.x, y1}), transform.apply({x1, y1})};
    return queue.isCulled(corners);
}

bool Sprite::drawsWithinContentBox() const
{
    // The quad is placed by the frame's original size, not the content size, so the answer is true
    // only while the two agree; setContentSize can part them. Without a frame nothing is drawn.
    return !frame_ || frame_->getOriginalSize() == getContentSize();
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags)
{
    Texture2D* texture = getTexture();
    if (!texture) return;
    // First: a released picture takes its place in a page again.
    Texture2D* drawTexture = texture->getDrawTexture();
    const Rect& rect = frame_->getRect();
    const Rect placed = quadRect();
    const float x0 = placed.origin.x, y0 = placed.origin.y;
    const float w = placed.size.width, h = placed.size.height;

    // Texture coordinates per corner (v grows downwards in the texture).
    const Vec2 topLeft = texture->texCoord(rect.origin.x, rect.origin.y);
    const float left = topLeft.x, top = topLeft.y;
    struct UV { float u, v; } bl, br, tl, tr;
    if (!frame_->isRotated()) {
        const Vec2 bottomRight = texture->texCoord(rect.origin.x + w, rect.origin.y + h);
        const float right = bottomRight.x, bottom = bottomRight.y;
        bl = {left, bottom};
        br = {right, bottom};
        tl = {left, top};
        tr = {right, top};
    } else {
        // Stored turned a quarter clockwise: the picture's top edge runs
        // down the right side of its h x w cell in the atlas.
        const Vec2 bottomRight = texture->texCoord(rect.origin.x + h, rect.origin.y + w);
        const float right = bottomRight.x, bottom = bottomRight.y;
        // For a rectangle at (10, 20) with w = 60 and h = 40, the cell spans x 10 to 50 and y 20
        // to 80: the picture's top left lies at (50, 20), its top right at (50, 80) and its bottom
        // left at (10, 20).
        tl = {right, top};
        tr = {right, bottom};
        br = {left, bottom};
        bl = {left, top};
    }
    // quadRect has mirrored only the place of the quad; swapping the coordinates mirrors the
    // picture within it. A trimmed sprite needs both to flip about the centre of its original
    // size.
    if (flippedX_) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flippedY_) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }

    QuadCommand quad;
    const Vec2 corners[4] = {{x0, y0}, {x0 + w, y0}, {x0, y0 + h}, {x0 + w, y0 + h}};
    // Must list the corners in the same order as the positions above: bottom left, bottom right,
    // top left, top right.
    const UV uvs[4] = {bl, br, tl, tr};
    // Unlike LayerColor, which passes straight alpha, the sprite passes its displayed colour
    // already multiplied by the displayed opacity, so blend_ has to suit premultiplied colour.
    const Color4B color = premultipliedColor(displayedColor_, displayedOpacity_);
    for (int i = 0; i < 4; ++i) {
        quad.verts[i].pos = transform.apply(corners[i]);
        quad.verts[i].color = color;
        quad.verts[i].u = uvs[i].u;
        quad.verts[i].v = uvs[i].v;
    }
    quad.texture = drawTexture;
    quad.blend = blend_;
    quad.program = programState_.get();
    quad.programValue = programValue_;
    queue.addQuad(quad);
}

} // namespace eng
