/*
 * Loads pictures into textures, at once or through a queue, and keeps them by resolved path. A
 * queued picture travels as a Job from pending_ to finished_: the worker reads and decodes the
 * file, then processAsyncResults makes the texture, caches it and runs the callback. mutex_ guards
 * the two queues and stopping_. textures_ and key_ have no lock, so they are for the main thread
 * alone.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TexturePage.h"

namespace eng {

// One asynchronous request. What decoding needs is copied in when the picture is asked for, so the
// worker reads neither key_ nor textures_. A single unique_ptr owns it, so just one thread has it
// at a time.
struct TextureCache::Job {
    std::string name;     // as asked for, for messages
    std::string fullPath; // cache key; empty when the file wasn't found
    TextureKey key{};
    bool sizeOnly = false;  // see Texture2D::keepsSizeOnly, asked on the main thread
    std::function<void(Texture2D*)> done;
    RefPtr<Texture2D> cached;  // already in the cache when asked for
    Image image;
    std::string error;
};

namespace {

// Reads one file: decoded to premultiplied pixels, or with `sizeOnly` its
// size from the header and no pixels. False with the fault.
bool loadPicture(const std::string& fullPath, const TextureKey& key, bool sizeOnly, Image& image, std::string& error)
{
    std::optional<std::string> bytes = FileUtils::getInstance()->getContents(fullPath);
    if (!bytes) {
        error = "can't be read";
        return false;
    }
    if (sizeOnly) return ImageCodec::readSize(*bytes, image.width, image.height, error);
    if (!ImageCodec::decode(*bytes, key, image, error)) return false;
    // Both the direct and the queued path decode through here, so the colours are multiplied
    // exactly once.
    ImageCodec::premultiplyAlpha(image);
    return true;
}

// The texture of what loadPicture read.
RefPtr<Texture2D> textureOf(const Image& image, bool sizeOnly)
{
    return sizeOnly ? Texture2D::createSizeOnly(image.width, image.height) : TexturePage::addPicture(image);
}

// Without threads (the browser) the pictures asked for ahead decode on the
// main thread, between frames.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HAS_WORKER_THREAD = false;
#else
constexpr bool HAS_WORKER_THREAD = true;
#endif

} // namespace

TextureCache* TextureCache::getInstance()
{
    static TextureCache instance;
    return &instance;
}

// stopping_ is set under the lock so the worker can't miss it between testing and waiting. The
// join lets a decode in progress end before the members it uses are destroyed; jobs still queued
// are dropped without their callbacks.
TextureCache::~TextureCache()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// A path that doesn't resolve is returned as it came, so a lookup with it normally just misses.
std::string TextureCache::keyFor(const std::string& path) const
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        logError("texture " + path + ": file not found");
        return nullptr;
    }
    auto it = textures_.find(full);
    if (it != textures_.end()) return it->second.get();

    const bool sizeOnly = Texture2D::keepsSizeOnly();
    Image image;
    if (!load(path, sizeOnly, image)) return nullptr;
    RefPtr<Texture2D> texture = textureOf(image, sizeOnly);
    if (!texture) return nullptr;
    // The path as asked for, not the resolved one: releaseTextures compares it with an asset
    // folder and restore loads from it. The first spelling used for a file stays.
    texture->source_ = path;
    textures_[full] = texture;
    return texture.get();
}

bool TextureCache::loadImage(const std::string& path, Image& image) const
{
    return load(path, false, image);
}

bool TextureCache::loadSize(const std::string& path, int& width, int& height) const
{
    Image image;
    // width and height stay untouched when this fails.
    if (!load(path, true, image)) return false;
    width = image.width;
    height = image.height;
    return true;
}

bool TextureCache::load(const std::string& path, bool sizeOnly, Image& image) const
{
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // This text stands only when the path doesn't resolve; the || then skips loadPicture.
    std::string error = "file not found";
    if (full.empty() || !loadPicture(full, key_, sizeOnly, image, error)) {
        logError("texture " + path + ": " + error);
        return false;
    }
    return true;
}

// The callback never runs inside this call, even for a cached or missing picture; it waits for
// processAsyncResults.
void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> done)
{
    auto job = std::make_unique<Job>();
    job->name = path;
    job->fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    job->key = key_;
    job->sizeOnly = Texture2D::keepsSizeOnly();
    job->done = std::move(done);
    if (job->fullPath.empty()) {
        job->error = "file not found";
    } else if (auto it = textures_.find(job->fullPath); it != textures_.end()) {
        // The reference keeps the texture alive if it is removed from the cache before the
        // callback.
        job->cached = it->second;
    }

    std::lock_guard<std::mutex> lock(mutex_);
    // Nothing to decode, so the job skips pending_. It can overtake pictures asked for earlier, so
    // callbacks needn't come in the order of the requests.
    if (!job->error.empty() || job->cached) {
        finished_.push_back(std::move(job));
        anyFinished_.store(true, std::memory_order_release);
        return;
    }
    pending_.push_back(std::move(job));
    if (!HAS_WORKER_THREAD) return;
    // The thread starts with the first job that needs it and can't take that job until the lock
    // here is released.
    if (!worker_.joinable()) worker_ = std::thread(&TextureCache::workerLoop, this);
    wake_.notify_one();
}

// processAsyncResults knows a failure only by a non-empty error, so a failed load without a
// message gets one here.
void TextureCache::decode(Job& job)
{
    if (!loadPicture(job.fullPath, job.key, job.sizeOnly, job.image, job.error) && job.error.empty())
        job.error = "can't be decoded";
}

void TextureCache::workerLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The condition is tested before sleeping, so a job queued before the wait began isn't
        // missed, and a spurious wake-up goes back to sleep.
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (stopping_) return;
        std::unique_ptr<Job> job = std::move(pending_.front());
        pending_.pop_front();
        // Decoding runs unlocked, so the main thread can queue and collect pictures meanwhile.
        lock.unlock();
        decode(*job);
        lock.lock();
        finished_.push_back(std::move(job));
        anyFinished_.store(true, std::memory_order_release);
    }
}

void TextureCache::processAsyncResults()
{
    if (!HAS_WORKER_THREAD && !pending_.empty()) {
        // One picture a frame, so the frames go on while a land loads.
        decode(*pending_.front());
        finished_.push_back(std::move(pending_.front()));
        pending_.pop_front();
        anyFinished_.store(true, std::memory_order_relaxed);
    }
    if (!anyFinished_.load(std::memory_order_acquire)) return;
    std::deque<std::unique_ptr<Job>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole queue lets the callbacks run without the lock. One that calls
        // addImageAsync would otherwise lock mutex_ a second time on this thread. What it adds is
        // delivered by a later call.
        ready.swap(finished_);
        anyFinished_.store(false, std::memory_order_relaxed);
    }
    for (std::unique_ptr<Job>& job : ready) {
        Texture2D* texture = nullptr;
        if (!job->error.empty()) {
            logError("texture " + job->name + ": " + job->error);
        } else if (job->cached) {
            texture = job->cached.get();
        } else if (auto it = textures_.find(job->fullPath); it != textures_.end()) {
            // A file asked for twice before the first result arrives is decoded twice; the second
            // job finds the first one's texture here and its own pixels are dropped.
            texture = it->second.get();
        } else if (RefPtr<Texture2D> made = textureOf(job->image, job->sizeOnly)) {
            made->source_ = job->name;
            textures_[job->fullPath] = made;
            texture = made.get();
        }
        if (job->done) job->done(texture);
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const
{
    auto it = textures_.find(keyFor(path));
    return it == textures_.end() ? nullptr : it->second.get();
}

// Drops the cache's reference only. Holders of others keep the old texture, while the next
// addImage reads the file into a new one.
void TextureCache::removeTextureForKey(const std::string& path)
{
    textures_.erase(keyFor(path));
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

int TextureCache::releaseTextures(const std::string& folder)
{
    int released = 0;
    for (auto& [path, texture] : textures_) {
        // A plain prefix test, which is why folder ends in '/': "ui/shop/" matches "ui/shop/a.png"
        // but not "ui/shop2/a.png". Pictures already released are passed over and not counted
        // again.
        if (texture->source_.compare(0, folder.size(), folder) != 0 || texture->released_) continue;
        texture->releasePixels();
        // Adds 1 only if the pixels really went; headless, released_ stays false and adds 0.
        released += texture->released_;
    }
    return released;
}

void TextureCache::restore(Texture2D& texture) const
{
    // Cleared before reading, so a file that fails isn't read again at each draw.
    texture.released_ = false;
    Image image;
    if (!load(texture.source_, false, image)) return;
    // Texture coordinates and sprite frame rectangles rest on the old size, so a file whose size
    // has changed is refused.
    if (image.width != texture.width_ || image.height != texture.height_) {
        logError("texture " + texture.source_ + ": now " + std::to_string(image.width) + "x" +
                 std::to_string(image.height) + ", was " + std::to_string(texture.width_) + "x" +
                 std::to_string(texture.height_));
        return;
    }
    TexturePage::store(texture, image);
}

// Applies to loads from now on; queued jobs keep the key they copied.
void TextureCache::setTextureKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3)
{
    key_ = {k0, k1, k2, k3};
}

} // namespace eng
