#pragma once

#include "src/objects/CAnimation.h"
#include "src/objects/ObjectKeys.h"

#include <unordered_map>
#include <vector>

using AnimationList = std::vector<eng::RefPtr<CAnimation>>;

// Every animation of the game, read once from the sprite-frame lists
// "res/avatar/TYPE_id_variant.plist" and found by key afterwards.
class AnimationManager {
public:
    // The first call reads every frame list of the game.
    static AnimationManager* getInstance();
    static AnimationManager* _instance;

    // Registers the key's frames with the sprite-frame cache and builds its
    // animations, one per animation number, in ascending order; a key
    // already loaded keeps the animations it has.
    void loadAnimationDataFromFile(const AnimationKey& key);
    // The key's animations. A key that was never loaded ends the program.
    const AnimationList& getAnimations(const AnimationKey& key) const;
    // Every key the game plays, in loading order.
    static const std::vector<AnimationKey>& gameAnimationKeys();

private:
    AnimationManager() = default;
    void loadGameAnimations();
    void setTiming(const AnimationKey& key, size_t index, int32_t speed, int32_t repeat);

    std::unordered_map<AnimationKey, AnimationList, AnimationKeyHash> animations_;
};
