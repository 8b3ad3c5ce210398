#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace eng {

class Texture2D;
struct Image;

// Textures by asset path. Loads PNG, JPEG and the enciphered format (told
// apart by content, whatever the file is called). Textures are keyed by the
// resolved full path, so two spellings of one file share one texture.
class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();

    // Null (and one logged error naming the file) when it can't be read.
    // Headless (see Texture2D::keepsSizeOnly) only the picture's header is read.
    Texture2D* addImage(const std::string& path);
    // The picture's premultiplied pixels, decoded as addImage would but not
    // cached; false (and one logged error naming the file) when it can't be read.
    bool loadImage(const std::string& path, Image& image) const;
    // The picture's size from its header (see ImageCodec::readSize); false
    // (and one logged error naming the file) when it can't be read.
    bool loadSize(const std::string& path, int& width, int& height) const;
    // Decodes on a worker thread (without threads: in processAsyncResults,
    // one picture a frame); the callback runs on the main thread from a
    // later frame (see processAsyncResults), with null when the file can't
    // be read. Headless only the header is read.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> done);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // The cached pictures read from under `folder` (an asset path as addImage
    // takes, ending in '/') give up their pixels until they are next drawn
    // (see Texture2D::releasePixels): for the pictures of a screen that is
    // out of sight. Returns how many did; none headless.
    int releaseTextures(const std::string& folder);
    // Called once per frame by the Director.
    void processAsyncResults();

    // Key of the enciphered textures: four 32-bit words.
    void setTextureKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);

private:
    friend class Texture2D;
    struct Job;
    TextureCache() = default;
    // Reads the pixels of a released picture again (once: a file that
    // fails is logged and the picture draws nothing).
    void restore(Texture2D& texture) const;
    std::string keyFor(const std::string& path) const;
    // loadImage, or only the size with `sizeOnly`.
    bool load(const std::string& path, bool sizeOnly, Image& image) const;
    void workerLoop();
    static void decode(Job& job);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::array<uint32_t, 4> key_{};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> pending_;  // for the worker
    std::deque<std::unique_ptr<Job>> finished_;  // for the main thread
    // Whether finished_ holds a job: the frame's check takes no lock.
    std::atomic<bool> anyFinished_{false};
    std::thread worker_;
    bool stopping_ = false;
};

} // namespace eng
