/*
 * Draws a picture through the lighter shader: loading installs the program, and every visit hands
 * it the current rate before the picture is drawn.
 */
#include "src/objects/LighterSprite.h"

#include "engine/scene/Sprite.h"

eng::RefPtr<LighterSprite> LighterSprite::create(const std::string& imageFile)
{
    eng::RefPtr<LighterSprite> sprite(new LighterSprite());
    return sprite->initWithFile(imageFile) ? sprite : nullptr;
}

bool LighterSprite::initWithFile(const std::string& file)
{
    if (!ImageView::initWithFile(file)) return false;
    setShader();
    setTouchEnabled(false);
    return true;
}

void LighterSprite::setShader()
{
    shader_.install(*renderer_, "Shaders/LighterShader.fsh");
}

void LighterSprite::visit(eng::RenderQueue& queue, const eng::AffineTransform& parentTransform, uint32_t parentFlags)
{
    // Handed over before the draw below, so a changed rate shows from the next visit.
    shader_.prepareDraw(*renderer_, rate_);
    ImageView::visit(queue, parentTransform, parentFlags);
}
