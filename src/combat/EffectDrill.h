#pragma once

#include "src/objects/DataObject.h"

// The puff shown where the player digs: it plays one animation and goes.
class EffectDrill : public DataObject {
public:
    static eng::RefPtr<EffectDrill> createWithKey(const AnimationKey& key);

protected:
    EffectDrill() = default;
    bool initByKey(const AnimationKey& key);
};
