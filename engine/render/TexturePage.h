#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace eng {

// A large texture shared by many small pictures, so that quads of different
// pictures can go in one draw call. Pictures sit in rows ("shelves") filled
// left to right; the place of a picture is given back when its texture is
// destroyed and reused by a later one. Each picture keeps a border of its own
// edge pixels, so linear filtering at its edges reads what it would read in a
// texture of its own (clamped to the edge), never a neighbour.
//
// A page lives while a picture in it does. Pages are made only with a GL
// context current: headless, every picture stays a size-only texture.
class TexturePage : public Ref {
public:
    // Border of copied edge pixels around each picture.
    static constexpr int BORDER = 1;
    // Side of a page, less where the context allows less: 4 MiB a page, so
    // that a page kept alive by a few pictures costs little.
    static constexpr int SIDE = 1024;

    // The picture (premultiplied) as a texture: in a page when a GL context is
    // current and the picture, with its border, fits in one; else a texture
    // of its own. Null (logged) as Texture2D::createWithImage.
    static RefPtr<Texture2D> addPicture(const Image& image);
    // The pixels of a picture that has none (see Texture2D::releasePixels),
    // of its size, stored as addPicture would.
    static void store(Texture2D& picture, const Image& image);

    ~TexturePage() override;
    Texture2D* getTexture() const { return texture_.get(); }

private:
    friend class Texture2D;
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> used;  // by x
    };

    TexturePage() = default;
    static std::vector<TexturePage*>& livePages();
    static int pageSide();
    // Whether a valid picture of that size goes in a page here.
    static bool fitsAPage(const Image& image);
    // Into the newest page with room for it, or a new one; false when no page can be made.
    static bool putInAPage(Texture2D& picture, const Image& image);
    // Finds room for a w x h block; false when the page has none.
    bool place(int w, int h, int& x, int& y);
    bool add(Texture2D& picture, const Image& image);
    void giveBack(const Texture2D& picture);

    RefPtr<Texture2D> texture_;
    const void* context_ = nullptr;  // the GL context the page was made in
    std::vector<Shelf> shelves_;  // by y, from the top
    int top_ = 0;                 // first row below the last shelf
};

} // namespace eng
