/*
 * Shows one of three pictures through a single sprite child, with an optional caption above it.
 * The sprite must exist before loadTextures runs, so initWithFile makes it first. Later changes of
 * state, from setEnabled or from the press hook that Widget calls, end in showStatePicture, which
 * swaps the sprite's texture.
 */
#include "engine/widgets/Button.h"

#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace eng {

namespace {

constexpr int TITLE_Z = 1;

} // namespace

RefPtr<Button> Button::create(const std::string& normal, const std::string& selected, const std::string& disabled)
{
    RefPtr<Button> button(new Button());
    return button->initWithFile(normal, selected, disabled) ? button : nullptr;
}

bool Button::initWithFile(const std::string& normal, const std::string& selected, const std::string& disabled)
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    renderer_ = Sprite::create();
    addChild(renderer_.get());
    return loadTextures(normal, selected, disabled);
}

bool Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled)
{
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Texture2D> n = cache->addImage(normal);
    RefPtr<Texture2D> s = selected.empty() ? n : RefPtr<Texture2D>(cache->addImage(selected));
    RefPtr<Texture2D> d = disabled.empty() ? n : RefPtr<Texture2D>(cache->addImage(disabled));
    // All three are checked before a member is written, so a failed load leaves the button as it
    // was.
    if (!n || !s || !d) return false;
    normal_ = n;
    selected_ = s;
    disabled_ = d;
    const Size size = normal_->getContentSize();
    setContentSize(size);
    renderer_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    // The new picture may differ in size, so an existing caption moves to the new centre.
    if (title_) title_->setPosition(renderer_->getPosition());
    showStatePicture();
    return true;
}

void Button::setEnabled(bool enabled)
{
    Widget::setEnabled(enabled);
    // Widget reports a change only when a press was dropped, so the picture is refreshed here for
    // the other cases.
    showStatePicture();
}

bool Button::setTitle(const std::string& text, const std::string& fontFile, float fontSize)
{
    RefPtr<Label> label = Label::createWithTTF(text, fontFile, fontSize, Size(), TextHAlignment::CENTER);
    // The old caption goes only after its replacement exists, so a failure keeps it.
    if (!label) return false;
    if (title_) removeChild(title_.get());
    title_ = label;
    title_->setPosition(Vec2(contentSize_.width * 0.5f, contentSize_.height * 0.5f));
    addChild(title_.get(), TITLE_Z);
    return true;
}

void Button::setTitleText(const std::string& text)
{
    if (title_) title_->setString(text);
}

std::string Button::getTitleText() const
{
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color)
{
    if (title_) title_->setTextColor(Color4B{color.r, color.g, color.b, 255});
}

void Button::onPressedChanged()
{
    showStatePicture();
}

void Button::showStatePicture()
{
    // Disabled wins over pressed.
    Texture2D* picture = !enabled_ ? disabled_.get() : pressed_ ? selected_.get() : normal_.get();
    if (picture && renderer_->getTexture() != picture) renderer_->setTexture(picture);
}

} // namespace eng
