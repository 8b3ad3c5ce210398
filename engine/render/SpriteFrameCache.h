#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class SpriteFrame;

// Sprite frames by name, filled from texture-packer property lists.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Reads the plist (formats 2 and 3) and its texture; false and one logged
    // error naming the file on any fault. `names`, when given, receives the
    // names of the list's frames (no aliases), in the list's order.
    bool addSpriteFramesWithFile(const std::string& plistPath, std::vector<std::string>* names = nullptr);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace eng
