#pragma once

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCipher.h"

#include <string>

namespace eng {

// Picture files to pixels and back.
namespace ImageCodec {

// PNG, JPEG or the enciphered format (told apart by their first bytes) to
// straight-alpha RGBA. False with a description of the fault in `error`;
// sides above TextureCipher::MAX_SIDE are refused before decoding.
bool decode(const std::string& bytes, const TextureKey& key, Image& out, std::string& error);
// The size decode would give, from the header alone: PNG chunks walked and
// their checksums checked, JPEG markers up to the frame header and the end
// marker, the enciphered header's fields (the key is not tried). False with
// the fault in `error`, as decode.
bool readSize(const std::string& bytes, int& width, int& height, std::string& error);
// Straight alpha to premultiplied, in place.
void premultiplyAlpha(Image& image);
// Writes straight-alpha pixels as a PNG file.
bool savePng(const Image& image, const std::string& path, std::string& error);

} // namespace ImageCodec

} // namespace eng
