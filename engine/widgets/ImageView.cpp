/*
 * Loads a picture through the texture cache into a sprite child, then sizes the widget to that
 * sprite and centres it.
 */
#include "engine/widgets/ImageView.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace eng {

RefPtr<ImageView> ImageView::create(const std::string& file)
{
    RefPtr<ImageView> view(new ImageView());
    return view->initWithFile(file) ? view : nullptr;
}

bool ImageView::initWithFile(const std::string& file)
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    renderer_ = Sprite::create();
    addChild(renderer_.get());
    return loadTexture(file);
}

bool ImageView::loadTexture(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // Leaving before the sprite is touched keeps the old picture and size when a load fails.
    if (!texture) return false;
    renderer_->setTexture(texture);
    const Size& size = renderer_->getContentSize();
    setContentSize(size);
    renderer_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    return true;
}

} // namespace eng
