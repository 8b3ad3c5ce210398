/*
 * Packs RGBA pixels into an enciphered byte string and unpacks them again. encode compresses,
 * takes nonce and checksum from the compressed bytes, and enciphers them last; decode reverses
 * this by reading the header, applying the keystream, comparing the checksum and inflating. The
 * header itself stays in the clear, so readHeader gives the size without a key.
 */
#include "engine/render/TextureCipher.h"

#include "engine/io/Codec.h"

#include <zlib.h>

#include <cstring>

namespace eng::TextureCipher {

namespace {

constexpr char MAGIC[4] = {'Q', 'T', 'E', 'X'};
constexpr uint8_t VERSION = 1;

// Writes the low byte first whatever the machine's byte order: 0x01020304 is stored as 04 03 02
// 01. The string must already reach at + 4.
void putU32(std::string& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
}

uint32_t getU32(const std::string& in, size_t at)
{
    uint32_t v = 0;
    // The uint8_t cast stops sign extension: where char is signed, a byte 0xFF would otherwise
    // widen to 0xFFFFFFFF and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[at + i])) << (8 * i);
    return v;
}

uint64_t getU64(const std::string& in, size_t at)
{
    return uint64_t(getU32(in, at)) | (uint64_t(getU32(in, at + 4)) << 32);
}

// Enciphers one 64-bit block in place. Each round changes v0 first and then v1 from the new v0, so
// the order of the two lines matters. No inverse is needed, as the result only serves as
// keystream.
void xteaEncipher(uint32_t v[2], const TextureKey& key)
{
    constexpr uint32_t delta = 0x9E3779B9u;
    uint32_t v0 = v[0], v1 = v[1], sum = 0;
    for (int i = 0; i < 32; ++i) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
        sum += delta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
    }
    v[0] = v0;
    v[1] = v1;
}

// Counter mode: the same call enciphers and deciphers.
void applyKeystream(char* data, size_t size, const TextureKey& key, uint64_t nonce)
{
    // Each 8-byte block has its own counter value. 20 bytes take blocks 0 to 2, and the last uses
    // just 4 of its keystream bytes.
    for (size_t block = 0; block * 8 < size; ++block) {
        uint64_t counter = nonce + block;
        uint32_t v[2] = {uint32_t(counter), uint32_t(counter >> 32)};
        xteaEncipher(v, key);
        size_t base = block * 8;
        // Keystream bytes go low byte first: i = 5 takes v[1] shifted right by 8.
        for (size_t i = 0; i < 8 && base + i < size; ++i)
            data[base + i] = char(uint8_t(data[base + i]) ^ uint8_t(v[i / 4] >> (8 * (i % 4))));
    }
}

uint32_t crc(const std::string& data, size_t from)
{
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data() + from),
                          uInt(data.size() - from)));
}

// FNV-1a over the compressed pixels.
uint64_t contentNonce(const std::string& data, size_t from)
{
    // A nonce from the content makes the same compressed bytes encode alike under one key, while
    // other content practically always gets another keystream. With a fixed nonce, all pictures
    // under a key would share one.
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = from; i < data.size(); ++i) {
        h ^= uint8_t(data[i]);
        h *= 0x100000001b3ull;
    }
    return h;
}

} // namespace

bool hasMagic(const std::string& bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), MAGIC, 4) == 0;
}

std::string encode(const Image& image, const TextureKey& key)
{
    const size_t raw = image.rgba.size();
    // bound starts as zlib's worst case, which sizes the buffer; compress2 then sets it to the
    // real length, and the buffer is cut to that.
    uLongf bound = compressBound(uLong(raw));
    std::string out(HEADER_SIZE + bound, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data() + HEADER_SIZE), &bound,
              reinterpret_cast<const Bytef*>(image.rgba.data()), uLong(raw), Z_BEST_COMPRESSION);
    out.resize(HEADER_SIZE + bound);

    const uint64_t nonce = contentNonce(out, HEADER_SIZE);
    std::memcpy(out.data(), MAGIC, 4);
    // Bytes 5 to 7 keep the zeros of the initial fill.
    out[4] = char(VERSION);
    putU32(out, 8, uint32_t(image.width));
    putU32(out, 12, uint32_t(image.height));
    putU32(out, 16, uint32_t(nonce));
    putU32(out, 20, uint32_t(nonce >> 32));
    putU32(out, 24, uint32_t(bound));
    putU32(out, 28, crc(out, HEADER_SIZE));
    // Has to come last: nonce and checksum describe the bytes before enciphering, and decode
    // compares the checksum after deciphering.
    applyKeystream(out.data() + HEADER_SIZE, bound, key, nonce);
    return out;
}

bool readHeader(const std::string& bytes, Header& out, std::string& error)
{
    if (bytes.size() < HEADER_SIZE || !hasMagic(bytes)) {
        error = "not an enciphered texture (header missing or short)";
        return false;
    }
    if (uint8_t(bytes[4]) != VERSION) {
        error = "unsupported enciphered texture version " + std::to_string(uint8_t(bytes[4]));
        return false;
    }
    const uint32_t width = getU32(bytes, 8), height = getU32(bytes, 12);
    // Comparing unsigned values refuses a huge stored side instead of taking it as negative, and
    // bounds the pixel count decode computes.
    if (width == 0 || height == 0 || width > uint32_t(MAX_SIDE) || height > uint32_t(MAX_SIDE)) {
        error = "bad size " + std::to_string(width) + "x" + std::to_string(height) + " (1 to " +
                std::to_string(MAX_SIDE) + " pixels a side)";
        return false;
    }
    const uint32_t payload = getU32(bytes, 24);
    const size_t have = bytes.size() - HEADER_SIZE;
    // The length must match exactly: with 100 bytes announced, 90 present is truncated and 110 is
    // trailing data.
    if (payload != have) {
        error = "payload of " + std::to_string(payload) + " bytes expected, " + std::to_string(have) +
                " present (" + (have < payload ? "truncated" : "trailing data") + ")";
        return false;
    }
    out.width = width;
    out.height = height;
    out.nonce = getU64(bytes, 16);
    out.checksum = getU32(bytes, 28);
    return true;
}

bool decode(const std::string& bytes, const TextureKey& key, Image& out, std::string& error)
{
    Header header;
    if (!readHeader(bytes, header, error)) return false;
    const size_t have = bytes.size() - HEADER_SIZE;
    std::string plain = bytes;
    applyKeystream(plain.data() + HEADER_SIZE, have, key, header.nonce);
    // Checked before inflating, so a wrong key is reported as such and not as damaged pixel data.
    if (crc(plain, HEADER_SIZE) != header.checksum) {
        error = "checksum mismatch (wrong texture key or damaged file)";
        return false;
    }

    std::string inflateError;
    // The expected size comes from the header, 24 bytes for 2x3 pixels, and the multiplication
    // runs in size_t.
    const std::optional<std::string> pixels =
        inflateExact(std::string_view(plain).substr(HEADER_SIZE), size_t(header.width) * header.height * 4, inflateError);
    if (!pixels) {
        error = "damaged pixel data (" + inflateError + ")";
        return false;
    }
    // out is written only once everything has succeeded; readHeader's limit makes the casts to int
    // fit.
    out.width = int(header.width);
    out.height = int(header.height);
    out.rgba.assign(pixels->begin(), pixels->end());
    return true;
}

} // namespace eng::TextureCipher
