// Pictures as the texture cache loads them: PNG, JPEG or the enciphered
// format, told apart by content.
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = [] {
        const uint32_t key[] = {QUARVO_TEXTURE_KEY};
        eng::TextureCache::getInstance()->setTextureKey(key[0], key[1], key[2], key[3]);
        return scratchFolder() + "picture";
    }();
    writeScratchFile(path, inputText(data, size));
    eng::Image image;
    if (eng::TextureCache::getInstance()->loadImage(path, image) &&
        (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4))
        fuzzFault("a loaded picture whose pixels do not fill its sides");
    return 0;
}
