#include "src/combat/Roller.h"

eng::RefPtr<Roller> Roller::create()
{
    eng::RefPtr<Roller> roller(new Roller());
    return roller->initEnemy(AnimationKey::ROLLER_KEY, SPEED, false) ? roller : nullptr;
}

void Roller::inputUpdate()
{
    // Even odds of going on before a side turn is tried.
    if (!isActing()) roam(2, frontDir);
}
