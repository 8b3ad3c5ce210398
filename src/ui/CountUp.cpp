/*
 * Writes a whole number into the target label on each update and does nothing for other targets.
 */
#include "src/ui/CountUp.h"

#include <cmath>
#include <string>

eng::RefPtr<CountUp> CountUp::create(float duration, int from, int to)
{
    return eng::RefPtr<CountUp>(new CountUp(duration, from, to));
}

void CountUp::update(float t)
{
    auto* label = dynamic_cast<eng::Label*>(getTarget());
    if (!label) return;
    // From 0 to 50, t = 0.33 gives 16; the end value is set exactly.
    const int value = t >= 1.f ? to_ : from_ + int(std::floor(double(to_ - from_) * double(t)));
    label->setString(std::to_string(value));
}
