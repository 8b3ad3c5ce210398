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
// Straight alpha to premultiplied, in place.
void premultiplyAlpha(Image& image);
// Writes straight-alpha pixels as a PNG file.
bool savePng(const Image& image, const std::string& path, std::string& error);

} // namespace ImageCodec

} // namespace eng
