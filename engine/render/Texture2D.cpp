#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/TextureCipher.h"

#include <algorithm>

namespace eng {

RefPtr<Texture2D> Texture2D::createWithImage(const Image& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        logError("texture: image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " with " + std::to_string(image.rgba.size()) + " bytes is not a picture");
        return nullptr;
    }
    const bool gpu = gl::ready();
    const int limit = gpu ? std::min(gl::maxTextureSize(), TextureCipher::MAX_SIDE) : TextureCipher::MAX_SIDE;
    if (image.width > limit || image.height > limit) {
        logError("texture: " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " is larger than " + std::to_string(limit) + " pixels a side");
        return nullptr;
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->width_ = image.width;
    texture->height_ = image.height;
    if (!gpu) return texture;

    GLuint name = 0;
    gl::GenTextures(1, &name);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, name);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // No mipmaps and edge clamping: the ES 2 rules for any texture size.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   image.rgba.data());
    texture->glName_ = name;
    return texture;
}

Texture2D::~Texture2D()
{
    if (glName_ && gl::ready()) {
        GLuint name = glName_;
        gl::DeleteTextures(1, &name);
    }
}

} // namespace eng
