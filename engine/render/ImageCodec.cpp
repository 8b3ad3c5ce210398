/*
 * Recognises picture data by its first bytes and turns it into tightly packed RGBA, or writes such
 * pixels out as PNG. decode runs readSize first, so PNG and JPEG data passes the structure and
 * size checks before SDL_image unpacks it; enciphered data goes to TextureCipher instead. Failures
 * return false with a text in error. premultiplyAlpha is a separate step to run once per image, as
 * a second pass would darken the colours again.
 */
#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstring>
#include <mutex>

namespace eng::ImageCodec {

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The caller must have checked that the bytes exist. The cast to uint8_t keeps a signed char above
// 0x7F from setting the upper bits. Bytes 00 00 01 2C read as 300.
uint32_t bigEndian(const std::string& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

bool isPng(const std::string& b)
{
    return b.size() >= 8 && std::memcmp(b.data(), PNG_SIGNATURE, 8) == 0;
}

bool isJpeg(const std::string& b)
{
    return b.size() >= 3 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8 && uint8_t(b[2]) == 0xFF;
}

// Walks the chunks (lengths, CRCs, IHDR first, IEND last) and takes the
// size from IHDR. Damage is caught here, before the decoder sees it.
bool pngSize(const std::string& b, uint32_t& w, uint32_t& h, std::string& error)
{
    size_t at = 8;
    bool first = true;
    // Every chunk has 12 bytes besides its data: length, type and checksum, 4 each. The condition
    // also keeps the subtraction in the length check below from wrapping around.
    while (at + 12 <= b.size()) {
        const uint32_t length = bigEndian(b, at, 4);
        const std::string type = b.substr(at + 4, 4);
        if (length > b.size() - at - 12) {
            error = "PNG data is truncated (chunk " + type + " runs past the end)";
            return false;
        }
        const auto* bytes = reinterpret_cast<const Bytef*>(b.data() + at + 4);
        // The checksum covers type and data but not the length field. For an IHDR at offset 8 with
        // 13 data bytes, 17 bytes from offset 12 are summed and compared with the value at 29; the
        // next chunk starts at 33.
        if (uint32_t(crc32(crc32(0L, Z_NULL, 0), bytes, uInt(length + 4))) != bigEndian(b, at + 8 + length, 4)) {
            error = "PNG chunk " + type + " is damaged (CRC mismatch)";
            return false;
        }
        if (first) {
            if (type != "IHDR" || length != 13) {
                error = "PNG data does not start with an IHDR chunk";
                return false;
            }
            w = bigEndian(b, at + 8, 4);
            h = bigEndian(b, at + 12, 4);
            first = false;
        }
        if (type == "IEND") return true;
        at += 12 + length;
    }
    error = first ? "PNG data does not start with an IHDR chunk" : "PNG data is truncated (no IEND chunk)";
    return false;
}

// Size from the first start-of-frame segment; also checks the end marker,
// since the JPEG decoder pads a truncated file instead of failing.
bool jpegSize(const std::string& b, uint32_t& w, uint32_t& h, std::string& error)
{
    size_t end = b.size();
    while (end > 2 && b[end - 1] == '\0') --end;  // padding after the end marker
    if (end < 4 || uint8_t(b[end - 2]) != 0xFF || uint8_t(b[end - 1]) != 0xD9) {
        error = "JPEG data has no end marker (truncated)";
        return false;
    }
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF) break;
        const uint8_t marker = uint8_t(b[at + 1]);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker, so less than 2 is invalid and
        // the step to the next segment is 2 + length.
        const size_t length = bigEndian(b, at + 2, 2);
        if (length < 2) break;
        // C4, C8 and CC lie inside the frame header range but mark other segments, such as Huffman
        // tables (C4).
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // One precision byte follows the length, then height before width, so 9 bytes from the
            // marker are needed.
            if (at + 9 > b.size() || length < 7) break;
            h = bigEndian(b, at + 5, 2);
            w = bigEndian(b, at + 7, 2);
            return true;
        }
        if (marker == 0xDA) break;  // scan data before any frame header
        at += 2 + length;
    }
    error = "JPEG data has no readable frame header";
    return false;
}

// Compares unsigned values before readSize casts them to int, so a PNG side such as 4000000000 is
// refused instead of turning negative.
bool checkSide(uint32_t w, uint32_t h, std::string& error)
{
    if (w == 0 || h == 0 || w > uint32_t(TextureCipher::MAX_SIDE) || h > uint32_t(TextureCipher::MAX_SIDE)) {
        error = "bad size " + std::to_string(w) + "x" + std::to_string(h) + " (1 to " +
                std::to_string(TextureCipher::MAX_SIDE) + " pixels a side)";
        return false;
    }
    return true;
}

// The loader of that one format: SDL_image's own guess by content could take
// a PNG or JPEG that holds "<svg" for another format, past the size check.
bool decodeWithSdl(const std::string& bytes, const char* type, SDL_Surface* (*load)(SDL_RWops*), Image& out,
                   std::string& error)
{
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

    // The stream reads the bytes in place without a copy, so they must stay alive until it is
    // closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? load(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        error = std::string(type) + " data can't be decoded: " + SDL_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("can't convert the picture to RGBA: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(rgba->w) * rgba->h * 4);
    const size_t row = size_t(rgba->w) * 4;
    // Surface rows can be padded (pitch above width * 4), so they are copied one by one into the
    // packed image.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + row * y, static_cast<const uint8_t*>(rgba->pixels) + size_t(rgba->pitch) * y, row);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

bool decode(const std::string& bytes, const TextureKey& key, Image& out, std::string& error)
{
    if (TextureCipher::hasMagic(bytes)) return TextureCipher::decode(bytes, key, out, error);
    int width = 0, height = 0;
    // Called for its checks; the size itself isn't used here. Once it succeeds, data that isn't
    // PNG can only be JPEG.
    if (!readSize(bytes, width, height, error)) return false;
    if (isPng(bytes)) return decodeWithSdl(bytes, "PNG", IMG_LoadPNG_RW, out, error);
    return decodeWithSdl(bytes, "JPG", IMG_LoadJPG_RW, out, error);
}

bool readSize(const std::string& bytes, int& width, int& height, std::string& error)
{
    uint32_t w = 0, h = 0;
    if (TextureCipher::hasMagic(bytes)) {
        TextureCipher::Header header;
        if (!TextureCipher::readHeader(bytes, header, error)) return false;
        w = header.width;
        h = header.height;
    } else if (isPng(bytes)) {
        if (!pngSize(bytes, w, h, error) || !checkSide(w, h, error)) return false;
    } else if (isJpeg(bytes)) {
        if (!jpegSize(bytes, w, h, error) || !checkSide(w, h, error)) return false;
    } else {
        error = bytes.empty() ? "file is empty" : "not a PNG, JPEG or enciphered texture";
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

void premultiplyAlpha(Image& image)
{
    uint8_t* p = image.rgba.data();
    for (size_t i = 0, n = image.rgba.size(); i + 3 < n; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: colour 201 at alpha 129 gives (25929 + 127) / 255 = 102,
        // where plain division gives 101. At alpha 255 the formula would change nothing, hence the
        // skip above.
        p[i] = uint8_t((p[i] * a + 127) / 255);
        p[i + 1] = uint8_t((p[i + 1] * a + 127) / 255);
        p[i + 2] = uint8_t((p[i + 2] * a + 127) / 255);
    }
}

bool savePng(const Image& image, const std::string& path, std::string& error)
{
    // SDL takes the dimensions on faith, so a buffer shorter than they claim would be read past
    // its end.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4) {
        error = "no pixels to write";
        return false;
    }
    // The surface borrows the image's pixels, and freeing it leaves them alone. The const_cast is
    // there only because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace eng::ImageCodec
