/*
 * Creates, fills and releases textures, with or without a GL context. The pixels lie in a GL
 * texture of their own (glName_) or in a shared page (page_); headless or released, a picture has
 * neither and only its size remains. getDrawTexture brings released pixels back, so it has to run
 * before getName or texCoord are used for drawing: until then page_ is null and texCoord measures
 * against the picture itself.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureCipher.h"
#include "engine/render/TexturePage.h"

#include <algorithm>

namespace eng {

// Without a context there is no GL limit to ask for, so MAX_SIDE alone applies.
int Texture2D::maxSide()
{
    return keepsSizeOnly() ? TextureCipher::MAX_SIDE : std::min(gl::maxTextureSize(), TextureCipher::MAX_SIDE);
}

// Checks the upper limit only; createWithImage turns away zero and negative sides beforehand.
RefPtr<Texture2D> Texture2D::createSizeOnly(int width, int height)
{
    const int limit = maxSide();
    if (width > limit || height > limit) {
        logError("texture: " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                 std::to_string(limit) + " pixels a side");
        return nullptr;
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->width_ = width;
    texture->height_ = height;
    return texture;
}

bool Texture2D::keepsSizeOnly()
{
    return !gl::ready();
}

RefPtr<Texture2D> Texture2D::createBlank(int width, int height)
{
    RefPtr<Texture2D> texture = createSizeOnly(width, height);
    if (texture) texture->allocate();
    return texture;
}

void Texture2D::allocate()
{
    if (keepsSizeOnly()) return;
    GLuint name = 0;
    gl::GenTextures(1, &name);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, name);
    // No mipmaps and edge clamping: the ES 2 rules for any texture size.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer reserves storage without filling it; upload writes the pixels.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glName_ = name;
}

RefPtr<Texture2D> Texture2D::createWithImage(const Image& image)
{
    // Widening to size_t before multiplying keeps the product from overflowing int. A 2x3 image
    // must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        logError("texture: image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " with " + std::to_string(image.rgba.size()) + " bytes is not a picture");
        return nullptr;
    }
    RefPtr<Texture2D> texture = createBlank(image.width, image.height);
    if (texture) texture->upload(image, 0, 0);
    return texture;
}

void Texture2D::upload(const Image& image, int x, int y)
{
    if (!glName_ || !gl::ready()) return;
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, glName_);
    // Rows are packed without padding. Under an alignment of 8, GL would read a 3-pixel row of 12
    // bytes as 16.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.rgba.data());
}

Texture2D::~Texture2D()
{
    dropPixels();
}

// giveBack runs while page_ is still set, and both handles are cleared afterwards, so a second
// call, such as the destructor's after a release, does nothing.
void Texture2D::dropPixels()
{
    if (page_) page_->giveBack(*this);
    page_ = nullptr;
    if (glName_ && gl::ready()) {
        GLuint name = glName_;
        gl::DeleteTextures(1, &name);
    }
    glName_ = 0;
}

void Texture2D::releasePixels()
{
    // Without a source there would be no file to read the pixels from again.
    if (source_.empty() || released_ || keepsSizeOnly()) return;
    dropPixels();
    released_ = true;
}

uint32_t Texture2D::getName() const
{
    return page_ ? page_->getTexture()->getName() : glName_;
}

Texture2D* Texture2D::getDrawTexture()
{
    if (released_) TextureCache::getInstance()->restore(*this);
    return page_ ? page_->getTexture() : this;
}

// For a picture at (100, 50) of a 1000x1000 page, the point (20, 10) becomes (120/1000, 60/1000),
// or (0.12, 0.06).
Vec2 Texture2D::texCoord(float x, float y) const
{
    if (!page_) return Vec2(x / float(width_), y / float(height_));
    const Texture2D* sheet = page_->getTexture();
    return Vec2((float(pageX_) + x) / float(sheet->width_), (float(pageY_) + y) / float(sheet->height_));
}

} // namespace eng
