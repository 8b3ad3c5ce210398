#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Decoded RGBA pixels, rows top first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// A picture on the GPU, or only its size when headless.
class Texture2D : public Ref {
public:
    // Takes premultiplied pixels. Uploads when a GL context is current, else
    // keeps the size only. Null (logged) for an empty or inconsistent image
    // or one larger than the context allows.
    static RefPtr<Texture2D> createWithImage(const Image& image);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    uint32_t getName() const { return glName_; }  // 0 when headless
    bool hasPremultipliedAlpha() const { return true; }

private:
    Texture2D() = default;
    int width_ = 0;
    int height_ = 0;
    uint32_t glName_ = 0;
};

} // namespace eng
