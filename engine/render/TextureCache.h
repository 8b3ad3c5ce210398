#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace eng {

class Texture2D;

// Textures by asset path. Loads PNG, JPEG and the enciphered format.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Null (and one logged error naming the file) when it can't be read.
    Texture2D* addImage(const std::string& path);
    // Decodes on a worker thread; the callback runs on the main thread from
    // a later frame (see processAsyncResults).
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> done);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Called once per frame by the Director.
    void processAsyncResults();

    // Key of the enciphered textures: four 32-bit words.
    void setTextureKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace eng
