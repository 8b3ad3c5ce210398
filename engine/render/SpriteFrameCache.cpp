/*
 * Turns a texture-packer property list into named sprite frames kept in one map. A load parses the
 * whole list into FrameEntry values, then checks them against the texture, and only then writes to
 * frames_, so a list that fails leaves the map as it was. An alias is one more key to the same
 * SpriteFrame object, and a name already present is replaced by the later load. The map holds
 * references, and no lock guards it.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace eng {

namespace {

// Reads the numbers of a text like "{{1,2},{3,4}}" into `out`; false unless
// it holds exactly `count` finite numbers and nothing else but braces,
// commas and blanks.
bool readNumbers(const std::string& text, float* out, int count)
{
    // Braces are skipped, not matched, so "1,2" reads the same as "{1,2}".
    int n = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // end == p means strtof found no number here, as at a letter. The n == count test comes
        // before the write and keeps it inside out: with count 2, "{1,2,3}" fails at the 3.
        if (end == p || !std::isfinite(v) || n == count) return false;
        out[n++] = v;
        p = end;
    }
    // Too few numbers fail here: "{5}" with count 2 ends with n at 1.
    return n == count;
}

// One parsed frame, waiting for the check against the texture before it becomes a SpriteFrame.
struct FrameEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// Reads typed fields of one frame dictionary. Each getter returns false once it has recorded a
// message, so calls chained with && stop at the first fault and error() tells that one. It keeps
// references to the name and the dictionary, so it must not outlive them.
class FrameReader {
public:
    FrameReader(const std::string& frameName, const PlistValue& dict) : name_(frameName), dict_(dict) {}

    bool rect(const char* key, Rect& out)
    {
        float v[4];
        if (!numbers(key, v, 4)) return false;
        out = Rect(v[0], v[1], v[2], v[3]);
        return true;
    }
    bool vec(const char* key, Vec2& out)
    {
        float v[2];
        if (!numbers(key, v, 2)) return false;
        out = Vec2(v[0], v[1]);
        return true;
    }
    bool size(const char* key, Size& out)
    {
        float v[2];
        if (!numbers(key, v, 2)) return false;
        out = Size(v[0], v[1]);
        return true;
    }
    // A missing flag reads as false.
    bool flag(const char* key, bool& out)
    {
        const PlistValue* v = dict_.find(key);
        // out is left untouched, so the false comes from FrameEntry's default.
        if (!v) return true;
        if (v->type != PlistValue::Type::BOOLEAN) return fail(key, "is not true or false");
        out = v->boolean;
        return true;
    }
    // A missing list is no fault and adds nothing; strings found are appended to out.
    bool strings(const char* key, std::vector<std::string>& out)
    {
        const PlistValue* v = dict_.find(key);
        if (!v) return true;
        if (v->type != PlistValue::Type::ARRAY) return fail(key, "is not an array");
        for (const PlistValue& item : v->array) {
            if (item.type != PlistValue::Type::STRING) return fail(key, "holds a non-string");
            out.push_back(item.text);
        }
        return true;
    }
    const std::string& error() const { return error_; }

private:
    bool numbers(const char* key, float* out, int count)
    {
        const PlistValue* v = dict_.find(key);
        if (!v) return fail(key, "is missing");
        if (v->type != PlistValue::Type::STRING || !readNumbers(v->text, out, count))
            return fail(key, "is not " + std::string(count == 4 ? "\"{{x,y},{w,h}}\"" : "\"{a,b}\""));
        return true;
    }
    // Returns false so that a getter can record the fault and leave in one statement. A missing
    // offset of a.png gives: frame "a.png": offset is missing.
    bool fail(const char* key, const std::string& what)
    {
        error_ = "frame \"" + name_ + "\": " + key + " " + what;
        return false;
    }

    const std::string& name_;
    const PlistValue& dict_;
    std::string error_;
};

// Takes any format but 2 as format 3, so the caller must let only those two through. The formats
// differ in key names, and only format 3 reads aliases.
bool readFrame(const std::string& name, const PlistValue& dict, int format, FrameEntry& out, std::string& error)
{
    out.name = name;
    FrameReader r(name, dict);
    bool ok;
    if (format == 2) {
        ok = r.rect("frame", out.rect) && r.vec("offset", out.offset) && r.flag("rotated", out.rotated) &&
             r.size("sourceSize", out.originalSize);
    } else {
        // spriteSize repeats the size of textureRect.
        ok = r.rect("textureRect", out.rect) && r.vec("spriteOffset", out.offset) &&
             r.flag("textureRotated", out.rotated) && r.size("spriteSourceSize", out.originalSize) &&
             r.strings("aliases", out.aliases);
    }
    if (!ok) {
        error = r.error();
        return false;
    }
    // Only sizes are checked for sign here. An offset may be negative, and the origin is checked
    // later together with the texture's bounds.
    if (out.rect.size.width < 0 || out.rect.size.height < 0 || out.originalSize.width < 0 ||
        out.originalSize.height < 0) {
        error = "frame \"" + name + "\": negative size";
        return false;
    }
    return true;
}

// Keeps the slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and "a.plist"
// gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, std::vector<std::string>* names)
{
    auto fail = [&](const std::string& what) {
        logError("sprite frames " + plistPath + ": " + what);
        return false;
    };
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(plistPath);
    if (full.empty()) return fail("file not found");
    std::optional<std::string> text = files->getContents(full, FileUtils::MAX_TEXT_SIZE);
    if (!text) return fail("can't be read");

    PlistValue root;
    std::string error;
    if (!parsePropertyList(*text, root, error)) return fail(error);
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) return fail("no \"frames\" dictionary");
    const PlistValue* metadata = root.find("metadata");
    if (!metadata || !metadata->isDict()) return fail("no \"metadata\" dictionary");
    const PlistValue* format = metadata->find("format");
    if (!format || format->type != PlistValue::Type::INTEGER) return fail("metadata has no integer \"format\"");
    // This check also makes the later cast of the number to int exact.
    if (format->number != 2 && format->number != 3)
        return fail("format " + format->text + " is not supported (2 and 3 are)");
    const PlistValue* textureName = metadata->find("textureFileName");
    if (!textureName || textureName->type != PlistValue::Type::STRING || textureName->text.empty())
        return fail("metadata has no \"textureFileName\"");

    // Every frame is parsed before the texture is loaded, so a malformed list costs no texture.
    std::vector<FrameEntry> entries;
    entries.reserve(frames->dict.size());
    for (const auto& [name, dict] : frames->dict) {
        if (!dict.isDict()) return fail("frame \"" + name + "\" is not a dictionary");
        FrameEntry entry;
        if (!readFrame(name, dict, int(format->number), entry, error)) return fail(error);
        entries.push_back(std::move(entry));
    }

    // The texture is looked up beside the resolved plist: "res/ui/a.plist" naming "a.png" gives
    // "res/ui/a.png".
    const std::string texturePath = folderOf(full) + textureName->text;
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) return fail("texture " + textureName->text + " can't be loaded");
    const float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    for (const FrameEntry& e : entries) {
        // The rectangle holds the unrotated size, so a rotated frame covers swapped sides in the
        // atlas. A rotated 40x20 frame takes 20 across and 40 down; at x 90 of a texture 100 wide
        // it would reach 110 and be refused.
        const float w = e.rotated ? e.rect.size.height : e.rect.size.width;
        const float h = e.rotated ? e.rect.size.width : e.rect.size.height;
        if (e.rect.origin.x < 0 || e.rect.origin.y < 0 || e.rect.origin.x + w > texW || e.rect.origin.y + h > texH)
            return fail("frame \"" + e.name + "\" lies outside the " + std::to_string(int(texW)) + "x" +
                        std::to_string(int(texH)) + " texture");
    }

    // All checks have passed, and no step below returns false, so the list goes in whole. Names
    // are appended to what the caller's vector already holds.
    for (const FrameEntry& e : entries) {
        RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, e.rect, e.rotated, e.offset, e.originalSize);
        frames_[e.name] = frame;
        for (const std::string& alias : e.aliases) frames_[alias] = frame;
        if (names) names->push_back(e.name);
    }
    return true;
}

// A null frame is ignored and leaves an existing entry of that name in place.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame) frames_[name] = frame;
}

// Null for an unknown name. The pointer is borrowed: a caller that keeps it past a removal or a
// replacement needs a reference of its own.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// Removes this one key; the frame stays reachable under its other names.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
}

} // namespace eng
