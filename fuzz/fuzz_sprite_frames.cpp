// Sprite-frame lists (texture-packer property lists) over the fixture atlas.
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "fuzz/FuzzSupport.h"

// Loads each input as a frame list beside a real atlas picture, which is copied into the scratch
// folder once, on the first input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = [] {
        auto atlas = eng::FileUtils::readFile(QUARVO_FIXTURES "/render/atlas.png");
        if (!atlas) fuzzFault("no fixture atlas");
        writeScratchFile(scratchFolder() + "atlas.png", *atlas);
        eng::FileUtils::getInstance()->setAssetRoot(scratchFolder());
        eng::FileUtils::getInstance()->setSearchPaths({});
        return scratchFolder() + "frames.plist";
    }();
    writeScratchFile(path, inputText(data, size));
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
    // Both caches are shared by the whole process, so they are emptied to keep one input's frames
    // and textures from affecting the next.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
