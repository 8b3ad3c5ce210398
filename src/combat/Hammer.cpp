/*
 * Drives on in its facing while that way is open and otherwise leaves the turn to turnAnyWay.
 */
#include "src/combat/Hammer.h"

eng::RefPtr<Hammer> Hammer::create()
{
    eng::RefPtr<Hammer> hammer(new Hammer());
    return hammer->initEnemy(AnimationKey::HAMMER_KEY, SPEED, true) ? hammer : nullptr;
}

void Hammer::inputUpdate()
{
    if (isActing()) return;
    if (isMovable(facing))
        move(facing, MOVE);
    else
        turnAnyWay();
}
