#pragma once

#include "engine/render/Texture2D.h"

#include <array>
#include <cstdint>
#include <string>

namespace eng {

// 128-bit key of the enciphered textures, four 32-bit words.
using TextureKey = std::array<uint32_t, 4>;

// The enciphered compressed texture format ("QTEX"). All numbers little-endian:
//
//   offset  size  field
//        0     4  magic "QTEX"
//        4     1  version, 1
//        5     3  zero
//        8     4  width in pixels (1..8192)
//       12     4  height in pixels (1..8192)
//       16     8  nonce
//       24     4  payload size in bytes (the rest of the file)
//       28     4  CRC-32 of the deciphered payload
//       32     -  payload: zlib stream of width*height RGBA pixels (straight
//                 alpha, rows top first), enciphered with XTEA (32 cycles)
//                 in counter mode: keystream block i = XTEA(key, nonce + i),
//                 the 64-bit counter split into low word, high word.
//
// A wrong key or a damaged file fails the checksum or the inflate.
namespace TextureCipher {

constexpr size_t HEADER_SIZE = 32;
constexpr int MAX_SIDE = 8192;

bool hasMagic(const std::string& bytes);

// The fixed fields of a file, checked against the file's length.
struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t nonce = 0;
    uint32_t checksum = 0;
};
// The header alone, without deciphering; false with a description of the
// fault in `error` (short, another version, a bad size, a payload of another
// length than the file's rest).
bool readHeader(const std::string& bytes, Header& out, std::string& error);
// Enciphers straight-alpha pixels. The nonce is taken from the content, so
// the same picture and key give the same file.
std::string encode(const Image& image, const TextureKey& key);
// Straight-alpha pixels; false with a description of the fault in `error`.
bool decode(const std::string& bytes, const TextureKey& key, Image& out, std::string& error);

} // namespace TextureCipher

} // namespace eng
