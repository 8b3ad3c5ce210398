/*
 * Lays out text with SDL_ttf, paints it with its glow, shadow and outline into a premultiplied
 * picture on the CPU, and draws that picture as one quad. Setters that can alter the measurements
 * run layout at once, while those for colour and alignment only mark the picture stale. The
 * picture itself is made at the next draw from the lines, widths and paddings that layout left
 * behind, so layout has to run first. Opened fonts live in a cache shared by all labels, which
 * hold plain pointers into it.
 */
#include "engine/render/Label.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TexturePage.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace eng {

// Owns one open face and closes it when destroyed. Copying is barred because two owners would
// close the same face twice.
class LabelFont {
public:
    explicit LabelFont(TTF_Font* f) : ttf(f) {}
    ~LabelFont() { TTF_CloseFont(ttf); }
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;
    TTF_Font* const ttf;
};

namespace {

constexpr int MAX_FONT_PIXELS = 512;
constexpr int MAX_OUTLINE = 64;
// Applies to the whole picture, paddings included; renderImage returns an empty image beyond it.
constexpr int MAX_PICTURE_SIDE = 4096;

// Open faces by file, pixel size and outline; kept for the whole run.
class FontCache {
public:
    static FontCache& instance()
    {
        static FontCache cache;
        return cache;
    }

    // Null (logged) when the file can't be found or opened.
    LabelFont* get(const std::string& file, int pixels, int outline)
    {
        const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
        if (full.empty()) {
            logError("label: font " + file + ": file not found");
            return nullptr;
        }
        // Keyed by full path, so different names for the same file share a face. The separators
        // keep the numbers apart: size 12 with outline 3 and size 1 with outline 23 would
        // otherwise both end in 123.
        const std::string key = full + '\n' + std::to_string(pixels) + '\n' + std::to_string(outline);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second.get();
        // The library is started on first need. Failures here and below aren't cached, so the next
        // request tries again and logs again.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logError(std::string("label: the font library can't start: ") + TTF_GetError());
            return nullptr;
        }
        TTF_Font* ttf = TTF_OpenFont(full.c_str(), pixels);
        if (!ttf) {
            logError("label: font " + file + ": not a readable TrueType font (" + TTF_GetError() + ")");
            return nullptr;
        }
        // The outline is a setting of the face itself, so plain and outlined text need separate
        // faces, and the width is part of the key.
        if (outline > 0) TTF_SetFontOutline(ttf, outline);
        auto font = std::make_unique<LabelFont>(ttf);
        LabelFont* raw = font.get();
        fonts_.emplace(key, std::move(font));
        return raw;
    }

private:
    std::map<std::string, std::unique_ptr<LabelFont>> fonts_;
};

// Zero for empty text and also when the font library can't measure it, so a failure looks like an
// empty line.
int textWidth(TTF_Font* font, const std::string& text)
{
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Coverage (0..1) of one layer of the picture.
struct Mask {
    // Rows run from the top. at() returns zero outside the picture, which lets the blur and
    // shifted layers read past the edges without checks of their own.
    int width = 0, height = 0;
    std::vector<float> a;
    Mask(int w, int h) : width(w), height(h), a(size_t(w) * h, 0.f) {}
    float at(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0.f : a[size_t(y) * width + x]; }
};

// Draws the alpha of a rendered line into the mask at (x, y), clipped.
void stamp(Mask& mask, SDL_Surface* surface, int x, int y)
{
    // Takes over the surface and frees it, so callers must read its size beforehand. Null is
    // accepted and draws nothing.
    if (!surface) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return;
    for (int sy = 0; sy < argb->h; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= mask.height) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + size_t(argb->pitch) * sy);
        for (int sx = 0; sx < argb->w; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= mask.width) continue;
            float& dst = mask.a[size_t(ty) * mask.width + tx];
            // Taking the larger value keeps coverage within 1 where neighbouring lines overlap; a
            // sum could exceed it. ARGB8888 has alpha in the top byte.
            dst = std::max(dst, float(row[sx] >> 24) / 255.f);
        }
    }
    SDL_FreeSurface(argb);
}

// Box blur along one axis with the given radius.
Mask boxBlur(const Mask& in, int radius, bool horizontal)
{
    // Keeps a running sum instead of adding up the whole window for each pixel, so the cost barely
    // depends on the radius. Pixels outside count as zero, which makes the result fade towards the
    // borders.
    Mask out(in.width, in.height);
    const float scale = 1.f / float(2 * radius + 1);
    const int outer = horizontal ? in.height : in.width;
    const int inner = horizontal ? in.width : in.height;
    for (int o = 0; o < outer; ++o) {
        float sum = 0.f;
        auto sample = [&](int i) { return horizontal ? in.at(i, o) : in.at(o, i); };
        for (int i = -radius; i <= radius; ++i) sum += sample(i);
        for (int i = 0; i < inner; ++i) {
            const size_t index = horizontal ? size_t(o) * in.width + i : size_t(i) * in.width + o;
            out.a[index] = sum * scale;
            // Moves the window on by one. With radius 2, going from pixel 5 to 6 turns the window
            // 3..7 into 4..8: sample 8 comes in and sample 3 drops out.
            sum += sample(i + radius + 1) - sample(i - radius);
        }
    }
    return out;
}

// Premultiplied "over": a layer of one colour with coverage `mask`, moved by (dx, dy).
void paint(Image& image, const Mask& mask, const Color4B& color, int dx = 0, int dy = 0)
{
    const float ca = color.a / 255.f;
    // The colour is multiplied by its own alpha up front, so scaling by coverage below gives
    // premultiplied values.
    const float cr = color.r / 255.f * ca, cg = color.g / 255.f * ca, cb = color.b / 255.f * ca;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float coverage = mask.at(x - dx, y - dy);
            // Besides empty pixels this skips tiny negative values, which rounding in the blur's
            // running sum can leave.
            if (coverage <= 0.f) continue;
            uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
            const float sa = ca * coverage, keep = 1.f - sa;
            // Opaque red at coverage 0.5 over a stored 101 gives 127.5 + 50.5 = 178. The cap
            // guards the conversion to a byte against sums slightly above 255.
            p[0] = uint8_t(std::lround(std::min(255.f, cr * coverage * 255.f + p[0] * keep)));
            p[1] = uint8_t(std::lround(std::min(255.f, cg * coverage * 255.f + p[1] * keep)));
            p[2] = uint8_t(std::lround(std::min(255.f, cb * coverage * 255.f + p[2] * keep)));
            p[3] = uint8_t(std::lround(std::min(255.f, sa * 255.f + p[3] * keep)));
        }
    }
}

} // namespace

Label::Label()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
}

Label::~Label() = default;

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    RefPtr<Label> label(new Label());
    return label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment) ? label : nullptr;
}

// The text, size and alignments are stored before setFont because that call lays the text out with
// them. A font that can't be opened makes the whole creation fail.
bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!Node::init()) return false;
    text_ = text;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    return setFont(fontFile, fontSize);
}

// Both faces are fetched before any member changes, so a failure leaves the label with its former
// font and layout.
bool Label::setFont(const std::string& fontFile, float fontSize)
{
    // Only the face uses the rounded and limited size: 0.3 opens a 1 pixel face. fontSize_ keeps
    // the given value, which glowRadius works from.
    const int pixels = std::clamp(int(std::lround(fontSize)), 1, MAX_FONT_PIXELS);
    LabelFont* font = FontCache::instance().get(fontFile, pixels, 0);
    if (!font) return false;
    LabelFont* outlined = nullptr;
    if (outlineEnabled_ && outlineWidth_ > 0) {
        outlined = FontCache::instance().get(fontFile, pixels, outlineWidth_);
        if (!outlined) return false;
    }
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    font_ = font;
    outlineFont_ = outlined;
    changed();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    changed();
}

// A colour doesn't change any measurement, so the picture is redone without a new layout.
void Label::setTextColor(const Color4B& color)
{
    if (color == textColor_) return;
    textColor_ = color;
    textureDirty_ = true;
}

void Label::enableOutline(const Color4B& color, int width)
{
    outlineEnabled_ = true;
    outlineColor_ = color;
    outlineWidth_ = std::clamp(width, 0, MAX_OUTLINE);
    // The stroke needs a face of its own, and setFont fetches it and lays out again. Before a font
    // is set the values are merely stored, and the first setFont picks them up.
    if (!fontFile_.empty()) setFont(fontFile_, fontSize_);
}

// Goes through a full layout because the offset decides the padding around the text.
void Label::enableShadow(const Color4B& color, const Size& offset)
{
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    changed();
}

void Label::enableGlow(const Color4B& color)
{
    glowEnabled_ = true;
    glowColor_ = color;
    changed();
}

// Only the pointer is dropped; the outlined face stays open in the cache for later use.
void Label::disableEffect()
{
    outlineEnabled_ = shadowEnabled_ = glowEnabled_ = false;
    outlineFont_ = nullptr;
    changed();
}

// Zero, which negative values also become, lets that side follow the text; a zero width also turns
// wrapping off.
void Label::setDimensions(float width, float height)
{
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    changed();
}

void Label::setHorizontalAlignment(TextHAlignment a)
{
    setAlignment(a, vAlignment_);
}

void Label::setVerticalAlignment(TextVAlignment a)
{
    setAlignment(hAlignment_, a);
}

// Alignment moves lines inside the content box but changes neither the wrapping nor the size, so
// layout isn't needed.
void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    hAlignment_ = h;
    vAlignment_ = v;
    textureDirty_ = true;
}

// About an eighth of the font size: 40 gives 4.8, rounded to 5. Small fonts get at least 2 so that
// the glow stays visible.
int Label::glowRadius() const
{
    return glowEnabled_ ? std::max(2, int(std::lround(fontSize_ * 0.12f))) : 0;
}

void Label::changed()
{
    layout();
    textureDirty_ = true;
}

// Splits the text into lines, measures them and sets the content size and paddings. Without a font
// it only empties the lines and leaves the size as it was.
void Label::layout()
{
    lines_.clear();
    lineWidths_.clear();
    if (!font_) return;
    TTF_Font* font = font_->ttf;
    // The stroke sticks out on both sides of a line, so it takes room from the text: a width of
    // 200 with an outline of 3 leaves 194.
    const int wrap = int(dimensions_.width) - 2 * outlineWidth();
    size_t start = 0;
    for (;;) {
        const size_t end = text_.find('\n', start);
        // Empty text gives one empty line, and a line break at the end adds one, so both count in
        // the height.
        const std::string paragraph = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (dimensions_.width <= 0.f) {
            lines_.push_back(paragraph);
        } else {
            // Greedy word wrap; a word wider than the line stands alone.
            std::string line;
            size_t at = 0;
            // The test includes the end position so that an empty paragraph still passes through
            // once; the last step sets `at` beyond the size and ends the loop.
            while (at <= paragraph.size()) {
                size_t space = paragraph.find(' ', at);
                if (space == std::string::npos) space = paragraph.size();
                const std::string word = paragraph.substr(at, space - at);
                const std::string candidate = line.empty() ? word : line + ' ' + word;
                // If "aaa bbb" fits but "aaa bbb ccc" doesn't, the first is stored and "ccc"
                // starts the next line. An empty line takes any word, however wide, so the loop
                // always moves on. Spaces at the start of a wrapped paragraph get lost, since an
                // empty line is replaced by the next word.
                if (!line.empty() && textWidth(font, candidate) > wrap) {
                    lines_.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                at = space + 1;
            }
            lines_.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    int widest = 0;
    for (const std::string& line : lines_) {
        lineWidths_.push_back(textWidth(font, line));
        widest = std::max(widest, lineWidths_.back());
    }
    lineSkip_ = TTF_FontLineSkip(font);
    const int o = outlineWidth();
    const float width = dimensions_.width > 0.f ? dimensions_.width : float(widest + 2 * o);
    const float height = dimensions_.height > 0.f ? dimensions_.height : float(int(lines_.size()) * lineSkip_ + 2 * o);

    const int glow = glowRadius() * 2;  // reach of the two blur passes
    const int sx = shadowEnabled_ ? int(std::ceil(std::fabs(shadowOffset_.width))) : 0;
    const int sy = shadowEnabled_ ? int(std::ceil(std::fabs(shadowOffset_.height))) : 0;
    // The picture has to reach beyond the content for glow and shadow. Both start from the same
    // shape, so the larger reach is enough. Positive shadow heights point up: an offset of (3, -2)
    // without glow pads 3 on the right, 2 at the bottom and nothing elsewhere.
    padLeft_ = std::max(glow, shadowOffset_.width < 0 ? sx : 0);
    padRight_ = std::max(glow, shadowOffset_.width > 0 ? sx : 0);
    padTop_ = std::max(glow, shadowOffset_.height > 0 ? sy : 0);
    padBottom_ = std::max(glow, shadowOffset_.height < 0 ? sy : 0);
    // Whole numbers, so the conversion to int in renderImage loses nothing. The paddings stay out,
    // so glow or shadow doesn't move the label around its anchor.
    setContentSize(Size(std::ceil(width), std::ceil(height)));
}

// In the label's own coordinates, where the content starts at (0, 0); the left and bottom paddings
// therefore give a negative origin.
Rect Label::getImageRect() const
{
    return Rect(float(-padLeft_), float(-padBottom_), contentSize_.width + float(padLeft_ + padRight_),
                contentSize_.height + float(padTop_ + padBottom_));
}

Image Label::renderImage() const
{
    Image image;
    const Rect area = getImageRect();
    const int width = int(area.size.width), height = int(area.size.height);
    // The empty image makes draw skip the label. Only an oversized picture is logged.
    if (!font_ || width <= 0 || height <= 0 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
        if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE)
            logError("label: text picture of " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
        return image;
    }
    const int o = outlineWidth();
    const int contentW = int(contentSize_.width), contentH = int(contentSize_.height);
    const int blockH = int(lines_.size()) * lineSkip_ + 2 * o;
    int top = 0;
    // Content 100 high with a text block of 60 starts the block at 20 when centred and at 40 at
    // the bottom. A block taller than the content gives a negative start, and stamp cuts what
    // leaves the picture.
    if (vAlignment_ == TextVAlignment::CENTER) top = (contentH - blockH) / 2;
    else if (vAlignment_ == TextVAlignment::BOTTOM) top = contentH - blockH;

    Mask fill(width, height), outline(width, height);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines_.size(); ++i) {
        // An empty line has nothing to render but still takes its height, because positions come
        // from the index.
        if (lines_[i].empty()) continue;
        int x = o;
        // Negative for a word wider than the box; centred text then sticks out on both sides and
        // right-aligned text on the left.
        const int room = contentW - 2 * o - lineWidths_[i];
        if (hAlignment_ == TextHAlignment::CENTER) x += room / 2;
        else if (hAlignment_ == TextHAlignment::RIGHT) x += room;
        const int fx = padLeft_ + x, fy = padTop_ + top + o + int(i) * lineSkip_;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_->ttf, lines_[i].c_str(), white);
        // Read now because stamp frees the surface.
        const int gw = glyphs ? glyphs->w : 0, gh = glyphs ? glyphs->h : 0;
        stamp(fill, glyphs, fx, fy);
        if (outlineFont_) {
            SDL_Surface* stroke = TTF_RenderUTF8_Blended(outlineFont_->ttf, lines_[i].c_str(), white);
            // The stroked text is larger all round, so half the difference centres it behind the
            // fill: 106 against 100 pixels wide starts 3 further left.
            if (stroke) stamp(outline, stroke, fx - (stroke->w - gw) / 2, fy - (stroke->h - gh) / 2);
        }
    }
    // Fill and stroke together, so that glow and shadow follow the outer edge of outlined text.
    Mask shape = fill;
    if (outlineFont_)
        for (size_t i = 0; i < shape.a.size(); ++i) shape.a[i] = std::max(shape.a[i], outline.a[i]);

    image.width = width;
    image.height = height;
    // Starts fully transparent; the layers are then painted from back to front as glow, shadow,
    // outline and fill.
    image.rgba.assign(size_t(width) * height * 4, 0);
    if (glowEnabled_) {
        const int r = glowRadius();
        // A horizontal and a vertical pass make one box blur. Doing it twice gives a softer
        // falloff and doubles the reach, which is why layout pads by two radii.
        Mask halo = boxBlur(boxBlur(shape, r, true), r, false);
        halo = boxBlur(boxBlur(halo, r, true), r, false);
        // Blurring thins the coverage out, so it is strengthened again and capped at full.
        for (float& v : halo.a) v = std::min(1.f, v * 1.6f);
        paint(image, halo, glowColor_);
    }
    // Picture rows run downwards while the offset's height points up, hence the minus sign.
    if (shadowEnabled_)
        paint(image, shape, shadowColor_, int(std::lround(shadowOffset_.width)), -int(std::lround(shadowOffset_.height)));
    if (outlineFont_) paint(image, outline, outlineColor_);
    paint(image, fill, textColor_);
    return image;
}

void Label::draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags)
{
    if (textureDirty_) {
        // Cleared before rendering, so a picture that can't be made is tried once and not every
        // frame; the next change to the label tries again.
        textureDirty_ = false;
        texture_ = nullptr;
        Image image = renderImage();
        if (!image.rgba.empty()) texture_ = TexturePage::addPicture(image);
    }
    if (!texture_) return;
    const Rect area = getImageRect();
    QuadCommand quad;
    // Bottom left, bottom right, top left, top right: the order the renderer's index pattern needs
    // to form two triangles without crossing.
    const Vec2 corners[4] = {{area.getMinX(), area.getMinY()}, {area.getMaxX(), area.getMinY()},
                             {area.getMinX(), area.getMaxY()}, {area.getMaxX(), area.getMaxY()}};
    const float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
    // The bottom corners take the picture's last row, h, because its rows are stored from the top.
    const Vec2 uvs[4] = {texture_->texCoord(0.f, h), texture_->texCoord(w, h), texture_->texCoord(0.f, 0.f),
                         texture_->texCoord(w, 0.f)};
    // The node's colour and opacity tint the finished picture, so changing them doesn't need a new
    // one. The tint is premultiplied to match the pixels.
    const Color4B color = premultipliedColor(displayedColor_, displayedOpacity_);
    for (int i = 0; i < 4; ++i) {
        quad.verts[i].pos = transform.apply(corners[i]);
        quad.verts[i].color = color;
        quad.verts[i].u = uvs[i].x;
        quad.verts[i].v = uvs[i].y;
    }
    // The renderer compares this pointer when it joins quads, so neighbouring labels that return
    // the same texture can share a draw call.
    quad.texture = texture_->getDrawTexture();
    quad.blend = blend_;
    queue.addQuad(quad);
}

} // namespace eng
