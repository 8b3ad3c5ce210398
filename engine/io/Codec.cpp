/*
 * Turns packed bytes from asset files back into plain ones, either as base64 text or as zlib, gzip
 * or zstd streams. Base64 runs through a lookup table built at compile time, four characters at a
 * time. Both decompressors are told the size to expect and allocate one byte more, so that a
 * stream that runs long shows up as a fault instead of being cut off. The functions share no
 * state, and each one hands its result back only after the whole input has passed its checks.
 */
#include "engine/io/Codec.h"

#include <zlib.h>
#include <zstd.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

namespace eng {

namespace {

constexpr int kNotBase64 = -1;
constexpr int kSpace = -2;
constexpr int kPad = -3;

// Gives each of the 256 byte values its sextet (0 to 63) or one of the negative marks above, so
// the decoder needs a single lookup per character. Indexes go through uint8_t because a plain char
// may be negative.
constexpr std::array<int8_t, 256> makeBase64Table()
{
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = kNotBase64;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[uint8_t(alphabet[i])] = int8_t(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) t[uint8_t(c)] = kSpace;
    t[uint8_t('=')] = kPad;
    return t;
}

constexpr auto kBase64 = makeBase64Table();

} // namespace

std::optional<std::string> decodeBase64(std::string_view text, std::string& error)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int filled = 0;   // sextets in the current group
    int padding = 0;  // '=' seen so far
    for (char c : text) {
        int v = kBase64[uint8_t(c)];
        if (v == kSpace) continue;
        if (v == kNotBase64) {
            error = "bad base64 (character " + std::to_string(int(uint8_t(c))) + ")";
            return std::nullopt;
        }
        if (v == kPad) {
            // Padding may start only after two or three sextets, and may only fill the group up to
            // four. "TQ==" counts 2+1, then 2+2 and passes; a third '=' makes 5 and fails, as does
            // '=' right after a complete group, where filled is 0.
            if (filled < 2 || ++padding + filled > 4) {
                error = "bad base64 (misplaced '=')";
                return std::nullopt;
            }
            continue;
        }
        if (padding > 0) {
            error = "bad base64 (data after '=')";
            return std::nullopt;
        }
        group = (group << 6) | uint32_t(v);
        if (++filled == 4) {
            // The group holds 24 bits, and the casts to char keep just the low byte of each shift.
            out.push_back(char(group >> 16));
            out.push_back(char(group >> 8));
            out.push_back(char(group));
            group = 0;
            filled = 0;
        }
    }
    if (filled == 0) return out;
    // Padding is required: "TQ" without its "==" adds up to 2 and is refused.
    if (filled + padding != 4) {
        error = "bad base64 (length not a multiple of 4)";
        return std::nullopt;
    }
    // Moves a short group to where a full one would have its bits. For "TQ==" the sextets 19 and
    // 16 make 1232, shifted by 12 that is 0x4D0000, and the top byte is 'M'.
    group <<= 6 * (4 - filled);
    out.push_back(char(group >> 16));
    if (filled == 3) out.push_back(char(group >> 8));
    return out;
}

std::optional<std::string> inflateExact(std::string_view packed, size_t size, std::string& error)
{
    // zlib counts in uInt. The size itself must stay below the maximum because the output buffer
    // is one byte larger.
    if (packed.size() > std::numeric_limits<uInt>::max() || size >= std::numeric_limits<uInt>::max()) {
        error = "compressed data too large";
        return std::nullopt;
    }
    z_stream zs{};
    // 15 is the largest window; adding 32 makes zlib detect a zlib or gzip header by itself.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        error = "zlib could not start";
        return std::nullopt;
    }
    // One spare byte tells "too long" from "exactly right".
    std::string out(size + 1, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = uInt(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    int ret = inflate(&zs, Z_FINISH);
    // Everything the verdict below needs is copied out before inflateEnd releases the stream's
    // state.
    size_t produced = zs.total_out;
    bool trailing = zs.avail_in > 0;
    bool outputFull = zs.avail_out == 0;
    std::string zlibMessage = zs.msg ? zs.msg : "";
    inflateEnd(&zs);

    if (ret == Z_STREAM_END) {
        if (produced != size) {
            error = "decompressed data is " + std::to_string(produced) + " bytes, expected " + std::to_string(size);
        } else if (trailing) {
            error = "bytes after the end of the compressed data";
        } else {
            out.resize(size);
            return out;
        }
    } else if (ret == Z_BUF_ERROR && outputFull) {
        // With Z_FINISH, zlib reports Z_BUF_ERROR both when the output is full and when the input
        // runs out, so the full buffer is what tells the two apart.
        error = "decompressed data is longer than the expected " + std::to_string(size) + " bytes";
    } else if (ret == Z_BUF_ERROR) {
        error = "compressed data is truncated";
    } else {
        error = "bad compressed data" + (zlibMessage.empty() ? std::string() : " (" + zlibMessage + ")");
    }
    return std::nullopt;
}

std::optional<std::string> unzstdExact(std::string_view packed, size_t size, std::string& error)
{
    // The deleter frees the context on each of the early returns below.
    std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> ctx(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (!ctx) {
        error = "zstd could not start";
        return std::nullopt;
    }
    std::string out(size + 1, '\0');
    ZSTD_inBuffer in{packed.data(), packed.size(), 0};
    ZSTD_outBuffer dst{out.data(), out.size(), 0};
    for (;;) {
        size_t r = ZSTD_decompressStream(ctx.get(), &dst, &in);
        if (ZSTD_isError(r)) {
            error = std::string("bad zstd data (") + ZSTD_getErrorName(r) + ")";
            return std::nullopt;
        }
        // Has to come before the truncation test: once past it, at least the spare byte is still
        // free, so a decoder that stopped did so for lack of input.
        if (dst.pos > size) {
            error = "decompressed data is longer than the expected " + std::to_string(size) + " bytes";
            return std::nullopt;
        }
        if (r == 0) break;  // frame complete
        // Room left in the output means the decoder wants more input.
        if (in.pos == in.size) {
            error = "compressed data is truncated";
            return std::nullopt;
        }
    }
    if (in.pos != in.size) {
        error = "bytes after the end of the compressed data";
        return std::nullopt;
    }
    if (dst.pos != size) {
        error = "decompressed data is " + std::to_string(dst.pos) + " bytes, expected " + std::to_string(size);
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

} // namespace eng
