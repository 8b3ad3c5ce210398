/*
 * Shakes a node by keeping two positions: `rest`, where it would stand unshaken, and `lastSet`,
 * where it was last put. Any gap between the node and `lastSet` is another's move and goes into
 * `rest` before the next offset or the final return.
 */
#include "src/framework/CShake.h"

#include "engine/base/Random.h"
#include "engine/scene/Node.h"

#include <cmath>

CShake::CShake(float duration, float strengthX, float strengthY)
    : eng::ActionInterval(duration), strengthX(strengthX), strengthY(strengthY)
{
}

eng::RefPtr<CShake> CShake::create(float duration, float strengthX, float strengthY)
{
    return eng::RefPtr<CShake>(new CShake(duration, strengthX, strengthY));
}

eng::RefPtr<CShake> CShake::create(float duration, float strength)
{
    return create(duration, strength, strength);
}

float CShake::fgRangeRand(float low, float high)
{
    // lrand48 gives 0 to 2^31 - 1, so `unit` runs from 0 to just under 1. With low equal to high,
    // as for a strength of 0, the result is that value.
    constexpr double TWO_TO_MINUS_31 = 1.0 / 2147483648.0;
    const double unit = double(eng::Rand48::shared().lrand48()) * TWO_TO_MINUS_31;
    const float drawn = float(unit * double(high - low) + double(low));
    // Rounding to float may reach high itself; the range stays open there.
    return drawn >= high && high > low ? std::nextafter(high, low) : drawn;
}

void CShake::startWithTarget(eng::Node* target)
{
    eng::ActionInterval::startWithTarget(target);
    lastSet = target->getPosition();
    rest = lastSet;
}

void CShake::update(float)
{
    const float dx = fgRangeRand(-strengthX, strengthX);
    const float dy = fgRangeRand(-strengthY, strengthY);
    // With rest at 100 and lastSet at 103, a node found at 113 was moved by 10, so rest becomes
    // 110.
    rest = rest + (target_->getPosition() - lastSet);
    lastSet = rest + eng::Vec2(dx, dy);
    target_->setPosition(lastSet);
}

void CShake::stop()
{
    if (target_) {
        // Keep what others moved since the last shake.
        rest = rest + (target_->getPosition() - lastSet);
        target_->setPosition(rest);
    }
    eng::ActionInterval::stop();
}
