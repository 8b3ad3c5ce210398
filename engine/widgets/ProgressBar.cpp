/*
 * Shows part of a texture by narrowing the sprite's texture rectangle. Each change of percentage
 * or direction goes through showPercent, which works out the rectangle, anchor and position
 * afresh.
 */
#include "engine/widgets/ProgressBar.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace eng {

RefPtr<ProgressBar> ProgressBar::create(const std::string& file, int percent)
{
    RefPtr<ProgressBar> bar(new ProgressBar());
    return bar->initWithFile(file, percent) ? bar : nullptr;
}

bool ProgressBar::initWithFile(const std::string& file, int percent)
{
    if (!Widget::init()) return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    renderer_ = Sprite::createWithTexture(texture);
    addChild(renderer_.get());
    setContentSize(texture->getContentSize());
    percent_ = std::clamp(percent, 0, 100);
    showPercent();
    return true;
}

void ProgressBar::setPercent(int percent)
{
    percent_ = std::clamp(percent, 0, 100);
    showPercent();
}

void ProgressBar::setDirection(Direction direction)
{
    direction_ = direction;
    showPercent();
}

void ProgressBar::showPercent()
{
    // Measured from the texture, because the sprite may already be cut by an earlier call.
    const Size full = renderer_->getTexture()->getContentSize();
    const float shown = full.width * float(percent_) / 100.f;
    const bool fromLeft = direction_ == Direction::LEFT;
    // With a width of 200 at 25 percent, 50 is shown: LEFT cuts from x = 0, RIGHT from x = 150,
    // anchored at 200.
    renderer_->setTextureRect(Rect(fromLeft ? 0.f : full.width - shown, 0.f, shown, full.height));
    renderer_->setAnchorPoint(Vec2(fromLeft ? 0.f : 1.f, 0.5f));
    renderer_->setPosition(Vec2(fromLeft ? 0.f : full.width, full.height * 0.5f));
}

} // namespace eng
