#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class TexturePage;

// Decoded RGBA pixels, rows top first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// A picture on the GPU, or only its size when headless. The picture has a
// GL texture of its own, or lies in a rectangle of a shared page (see
// TexturePage); quads then bind the page and address it through texCoord.
class Texture2D : public Ref {
public:
    // Takes premultiplied pixels. Uploads when a GL context is current, else
    // keeps the size only. Null (logged) for an empty or inconsistent image
    // or one larger than the context allows.
    static RefPtr<Texture2D> createWithImage(const Image& image);
    // A texture of that size without pixels, for where nothing is drawn
    // (see keepsSizeOnly); null (logged) when larger than allowed.
    static RefPtr<Texture2D> createSizeOnly(int width, int height);
    // True with no GL context current (headless): textures then keep their
    // size alone, so a picture's header is all that needs reading.
    static bool keepsSizeOnly();
    ~Texture2D() override;
    // The largest side a texture may have here: what the GL context takes,
    // and never more than TextureCipher::MAX_SIDE.
    static int maxSide();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    uint32_t getName() const;  // 0 when headless
    bool hasPremultipliedAlpha() const { return true; }

    // The texture a draw call binds to show this picture: its page's, or this.
    // A picture whose pixels were released reads them again first.
    Texture2D* getDrawTexture();

    // Gives up the pixels (the room in its page, or its GL texture) and keeps
    // the size; getDrawTexture reads them again from the picture's file.
    // Nothing happens to a picture without a file, or headless.
    void releasePixels();
    bool isReleased() const { return released_; }
    // The asset path the picture was read from; empty for one made in memory.
    const std::string& getSource() const { return source_; }
    // Coordinates in the draw texture of the point (x, y) of this picture,
    // in its pixels from the top-left corner.
    Vec2 texCoord(float x, float y) const;

private:
    friend class TexturePage;
    friend class TextureCache;
    Texture2D() = default;
    // Checks the size, then makes a texture of undefined pixels when a GL
    // context is current; null (logged) as createWithImage.
    static RefPtr<Texture2D> createBlank(int width, int height);
    // A GL texture of its own, of undefined pixels, when a context is current.
    void allocate();
    // Copies premultiplied pixels to (x, y) of this texture.
    void upload(const Image& image, int x, int y);
    // The page's room or the GL texture given up.
    void dropPixels();

    int width_ = 0;
    int height_ = 0;
    uint32_t glName_ = 0;
    // Set for a picture in a page: the page and the picture's top-left pixel there.
    RefPtr<TexturePage> page_;
    int pageX_ = 0;
    int pageY_ = 0;
    std::string source_;
    bool released_ = false;
};

} // namespace eng
