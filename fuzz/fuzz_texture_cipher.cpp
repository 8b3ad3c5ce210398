// The enciphered texture format, read with the build's key.
#include "engine/render/TextureCipher.h"
#include "fuzz/FuzzSupport.h"

// Decoding must either fill the picture or give an error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const eng::TextureKey key{QUARVO_TEXTURE_KEY};
    eng::Image image;
    std::string error;
    if (eng::TextureCipher::decode(inputText(data, size), key, image, error)) {
        // Four bytes a pixel: a 2 by 3 picture needs 24. Casting the width first makes the product
        // a size_t, beyond int's range.
        if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4)
            fuzzFault("a decoded picture whose pixels do not fill its sides");
    } else if (error.empty()) {
        fuzzFault("a refused texture with no error line");
    }
    return 0;
}
