/*
 * Packs small pictures into large shared GL textures. A picture that fits goes to the newest page
 * of the current context with room: place finds a slot on a shelf, then add uploads the bordered
 * pixels and records page and position in the Texture2D. A picture that does not fit, or for which
 * no page can be made, gets a texture of its own. giveBack undoes place, finding the slot again
 * from the recorded position. The shared list of live pages holds plain pointers, so a page must
 * leave it on destruction.
 */
#include "engine/render/TexturePage.h"

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// The picture inside a border of `border` pixels, each border pixel a copy
// of the nearest edge pixel.
Image withBorder(const Image& image, int border)
{
    // A 3x2 picture with a border of 1 gives 5x4: row 0 reads source row 0 and row 3 reads source
    // row 1. The picture must not be empty, or the clamp below has no valid range; fitsAPage turns
    // such pictures away.
    Image out;
    out.width = image.width + 2 * border;
    out.height = image.height + 2 * border;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const int sy = std::clamp(y - border, 0, image.height - 1);
        const uint8_t* src = &image.rgba[size_t(sy) * image.width * 4];
        uint8_t* dst = &out.rgba[size_t(y) * out.width * 4];
        for (int x = 0; x < border; ++x) {
            std::memcpy(dst + x * 4, src, 4);
            std::memcpy(dst + (border + image.width + x) * 4, src + (image.width - 1) * 4, 4);
        }
        std::memcpy(dst + border * 4, src, size_t(image.width) * 4);
    }
    return out;
}

} // namespace

std::vector<TexturePage*>& TexturePage::livePages()
{
    // Never destroyed: textures held by other singletons give their pages
    // up at exit, after a static list would be gone.
    static auto* pages = new std::vector<TexturePage*>();
    return *pages;
}

int TexturePage::pageSide()
{
    return std::min(SIDE, gl::maxTextureSize());
}

bool TexturePage::fitsAPage(const Image& image)
{
    const bool valid = image.width > 0 && image.height > 0 &&
                       image.rgba.size() == size_t(image.width) * size_t(image.height) * 4;
    if (!valid || !gl::ready()) return false;
    // With a side of 1024 and a border of 1, the largest picture taken is 1022x1022.
    const int side = pageSide();
    return image.width + 2 * BORDER <= side && image.height + 2 * BORDER <= side;
}

RefPtr<Texture2D> TexturePage::addPicture(const Image& image)
{
    if (!fitsAPage(image)) return Texture2D::createWithImage(image);
    RefPtr<Texture2D> picture(new Texture2D());
    // The size is set directly because a picture in a page allocates no GL texture of its own.
    picture->width_ = image.width;
    picture->height_ = image.height;
    return putInAPage(*picture, image) ? picture : Texture2D::createWithImage(image);
}

void TexturePage::store(Texture2D& picture, const Image& image)
{
    if (fitsAPage(image) && putInAPage(picture, image)) return;
    picture.allocate();
    picture.upload(image, 0, 0);
}

bool TexturePage::putInAPage(Texture2D& picture, const Image& image)
{
    // Newest page first: pictures loaded together, as one screen's, stay together.
    const std::vector<TexturePage*>& pages = livePages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        if ((*it)->context_ != gl::context()) continue;  // made for a context gone since
        if ((*it)->add(picture, image)) return true;
    }
    RefPtr<TexturePage> page(new TexturePage());
    const int side = pageSide();
    page->texture_ = Texture2D::createBlank(side, side);
    if (!page->texture_ || !page->texture_->getName()) return false;
    page->context_ = gl::context();
    livePages().push_back(page.get());
    return page->add(picture, image);
}

TexturePage::~TexturePage()
{
    std::vector<TexturePage*>& pages = livePages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

bool TexturePage::place(int w, int h, int& x, int& y)
{
    const int side = texture_->getPixelsWide();
    // The lowest shelf tall enough with a gap wide enough; shelves much
    // taller than the block are left for taller ones unless empty.
    Shelf* best = nullptr;
    size_t bestAt = 0;
    int bestX = 0;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < h || (best && shelf.height >= best->height)) continue;
        // A block 20 rows high may share a shelf up to 20 + 10 + 8 = 38 rows high; an empty shelf
        // may be taller.
        if (!shelf.used.empty() && shelf.height > h + h / 2 + 8) continue;
        int end = 0;
        size_t at = 0;
        // Walks the gaps from the left. With spans at 0..10 and 30..40 and w = 15, the first gap
        // is 0 wide and the second 20, so the block goes to x = 10 at index 1. Inserting at that
        // index keeps the spans sorted, which this walk relies on.
        for (; at < shelf.used.size() && shelf.used[at].x - end < w; ++at)
            end = shelf.used[at].x + shelf.used[at].width;
        if (at == shelf.used.size() && side - end < w) continue;
        best = &shelf;
        bestAt = at;
        bestX = end;
    }
    if (!best) {
        if (top_ + h > side || w > side) return false;
        shelves_.push_back({top_, h, {}});
        top_ += h;
        best = &shelves_.back();
    }
    best->used.insert(best->used.begin() + std::ptrdiff_t(bestAt), Span{bestX, w});
    x = bestX;
    y = best->y;
    return true;
}

bool TexturePage::add(Texture2D& picture, const Image& image)
{
    int x = 0, y = 0;
    if (!place(image.width + 2 * BORDER, image.height + 2 * BORDER, x, y)) return false;
    texture_->upload(withBorder(image, BORDER), x, y);
    picture.page_ = this;
    picture.pageX_ = x + BORDER;
    picture.pageY_ = y + BORDER;
    return true;
}

void TexturePage::giveBack(const Texture2D& picture)
{
    // The picture's position excludes the border, while the span and shelf were recorded with it.
    const int x = picture.pageX_ - BORDER, y = picture.pageY_ - BORDER;
    for (Shelf& shelf : shelves_) {
        if (shelf.y != y) continue;
        auto it = std::find_if(shelf.used.begin(), shelf.used.end(), [x](const Span& s) { return s.x == x; });
        if (it != shelf.used.end()) shelf.used.erase(it);
        break;
    }
    // Empty shelves at the bottom give their rows back.
    while (!shelves_.empty() && shelves_.back().used.empty()) {
        // An emptied shelf with used ones below it keeps its rows and height, and goes once
        // everything below is empty too.
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

} // namespace eng
