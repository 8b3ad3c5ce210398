#pragma once

#include "src/objects/DataObject.h"

// Destruction plays the object's last animation (id 1); when it has played,
// the object leaves play.
inline void vanishWithLastAnimation(DataObject& object)
{
    object.setHasVanishAnimation(true);
    object.setOnAnimationFinishCallback([&object](int id) {
        if (id == 1) object.cleanByEffect();
    });
}
