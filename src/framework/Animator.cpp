/*
 * Builds the interface motions from engine actions: a delay, then the steps in sequence. A single
 * motion sets the node's starting state at the call and leaves running the action to the caller;
 * the staggered forms run it themselves. Place and height are read when the motion is built, so a
 * node must already stand at its final place, with its size known.
 */
#include "src/framework/Animator.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"

using namespace eng;

namespace {

// The landing: wide and flat in 0.18 s, back to scale 1 in 0.12 s, 0.3 s in all.
RefPtr<ActionInterval> squash()
{
    return Sequence::create(EaseQuarticOut::create(ScaleTo::create(0.18f, 1.07f, 0.83f).get()),
                            EaseQuarticIn::create(ScaleTo::create(0.12f, 1.f).get()));
}

// Up by h with a stretch, eased out as a whole.
RefPtr<ActionInterval> hop(float up, float stretch, float h)
{
    // Both callers pick `stretch` so that the scaling ends with the climb: 0.25 + 0.05 = 0.3 and
    // 0.23 + 0.05 = 0.28. A longer stretch would lengthen the whole hop.
    RefPtr<ActionInterval> together =
        Spawn::create(MoveBy::create(up, Vec2(0.f, h)),
                      Sequence::create(ScaleTo::create(stretch, 0.85f, 1.15f), ScaleTo::create(0.05f, 1.f)));
    return EaseExponentialOut::create(together.get());
}

// Half the content height, whole points.
float hopHeight(const Node* node)
{
    // The cast drops the fraction: a height of 75 gives 37.
    return float(int(node->getContentSize().height * 0.5f));
}

float windowHeight()
{
    return Director::getInstance()->getDesignResolutionSize().height;
}

RefPtr<ActionInterval> after(float delay, FiniteTimeActions motion)
{
    // The delay is added even when it is 0, so the list always has a first action.
    motion.insert(motion.begin(), DelayTime::create(delay));
    return Sequence::create(std::move(motion));
}

} // namespace

RefPtr<ActionInterval> Animator::pumpIn(Node* node, float delay)
{
    // Scaling works about the anchor, so the node grows from its middle. The anchor is not put
    // back afterwards.
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setScale(0.f);
    return after(delay, {ScaleTo::create(0.2f, 1.15f), ScaleTo::create(0.08f, 0.94f), ScaleTo::create(0.08f, 1.f)});
}

RefPtr<ActionInterval> Animator::turning(Node* node, float delay)
{
    // Running the x scale to -1 and back mirrors the node twice, 0.1 s a flip. The easing wraps
    // all ten flips, not each one, so the turning gathers speed and then slows. Nothing on the
    // node changes at the call.
    RefPtr<ActionInterval> flip = Sequence::create(ScaleTo::create(0.05f, -1.f, 1.f), ScaleTo::create(0.05f, 1.f, 1.f));
    RefPtr<ActionInterval> flips = Repeat::create(flip.get(), 10);
    return after(delay, {EaseCubicInOut::create(flips.get())});
}

RefPtr<ActionInterval> Animator::fadeOut(Node* node, float delay)
{
    node->setOpacity(255);
    node->setScale(1.f);
    return after(delay, {FadeTo::create(0.4f, 0)});
}

RefPtr<ActionInterval> Animator::flyUp(Node* node, float delay)
{
    node->setOpacity(255);
    node->setScale(1.f);
    node->setAnchorPoint(Vec2(0.5f, 1.f));
    // Read before the node is moved away, since this is where the motion has to end.
    const Vec2 home = node->getPosition();
    // Starts below home by 1.4 times the distance from home to the window's top: in a window 1000
    // high, a home at 500 gives 500 - 500 × 1.4 = -200. With the anchor on the top edge, the whole
    // node then hangs below that point.
    node->setPosition(home.x, home.y - (windowHeight() - home.y) * 1.4f);
    return after(delay, {EaseIn::create(MoveTo::create(0.4f, home).get(), 5.f), squash()});
}

RefPtr<ActionInterval> Animator::jumpIn(Node* node, float delay)
{
    node->setScale(0.f);
    node->setOpacity(255);
    node->setAnchorPoint(Vec2(0.5f, 0.f));
    const float h = hopHeight(node);
    // The moves are relative, h up and h down, so the node lands where it stood. The hop's scaling
    // starts from the 0 set above, which makes the node grow as it climbs.
    return after(delay, {hop(0.3f, 0.25f, h), EaseExponentialIn::create(MoveBy::create(0.2f, Vec2(0.f, -h)).get()),
                         squash()});
}

RefPtr<ActionInterval> Animator::jumpOut(Node* node, float delay)
{
    node->setScale(1.f);
    node->setOpacity(255);
    node->setAnchorPoint(Vec2(0.5f, 0.f));
    const float h = hopHeight(node);
    // Shrinking and falling share the same 0.2 s. The node is left at scale 0 but still in its
    // parent, so whoever shows it again must restore the scale.
    RefPtr<ActionInterval> away = Spawn::create(
        ScaleTo::create(0.2f, 0.f), EaseExponentialIn::create(MoveBy::create(0.2f, Vec2(0.f, -h)).get()));
    return after(delay, {squash(), hop(0.28f, 0.23f, h), away});
}

RefPtr<ActionInterval> Animator::mark(Node* node, float delay)
{
    node->setScale(1.5f);
    node->setOpacity(0);
    return after(delay, {Spawn::create(ScaleTo::create(0.3f, 1.f), FadeTo::create(0.3f, 255))});
}

RefPtr<ActionInterval> Animator::dropDown(Node* node, std::function<void()> callback, float delay)
{
    node->setOpacity(255);
    node->setScale(1.f);
    node->setAnchorPoint(Vec2(0.5f, 0.f));
    const Vec2 home = node->getPosition();
    // The mirror of flyUp: in a window 1000 high, a home at 500 gives a start at 500 + 500 × 1.4 =
    // 1200, and the anchor on the bottom edge keeps the whole node above that.
    node->setPosition(home.x, home.y + (windowHeight() - home.y) * 1.4f);
    FiniteTimeActions motion{EaseIn::create(MoveTo::create(0.3f, home).get(), 5.f)};
    // Placed between the fall and the squash, so it fires on landing, 0.3 s after the delay ends.
    if (callback) motion.emplace_back(CallFunc::create(std::move(callback)));
    motion.emplace_back(squash());
    return after(delay, std::move(motion));
}

// Takes motions of the plain (node, delay) form, which is why dropDown, with its callback, has a
// loop of its own. No entry of `nodes` may be null.
void Animator::stagger(Motion motion, float step, const Nodes& nodes, float lead)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node* node = nodes[i];
        // Building the motion resets the node now, before the lead has run. With a step of 0.1 and
        // a lead of 0.5, the third node starts moving after 0.5 + 0.2 = 0.7 s.
        RefPtr<ActionInterval> own = motion(node, step * float(i));
        node->runAction(Sequence::create(DelayTime::create(lead), own).get());
    }
}

void Animator::multiPumpIn(float step, const Nodes& nodes, float lead)
{
    stagger(&Animator::pumpIn, step, nodes, lead);
}

void Animator::multiTurning(float step, const Nodes& nodes, float lead)
{
    stagger(&Animator::turning, step, nodes, lead);
}

void Animator::multiFadeOut(float step, const Nodes& nodes, float lead)
{
    stagger(&Animator::fadeOut, step, nodes, lead);
}

void Animator::multiFlyUp(float step, const Nodes& nodes, float lead)
{
    stagger(&Animator::flyUp, step, nodes, lead);
}

void Animator::multiJumpIn(float step, const Nodes& nodes, float lead)
{
    stagger(&Animator::jumpIn, step, nodes, lead);
}

void Animator::multiJumpOut(float step, const Nodes& nodes, float lead)
{
    stagger(&Animator::jumpOut, step, nodes, lead);
}

void Animator::multiMark(float step, const Nodes& nodes, float lead)
{
    stagger(&Animator::mark, step, nodes, lead);
}

void Animator::multiDropDown(float step, const Nodes& nodes, const std::function<void()>& callback)
{
    // The callback runs once per node, at each landing, not once for the group.
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->runAction(dropDown(nodes[i], callback, step * float(i)).get());
}

void Animator::multiJumpIn(float step, std::initializer_list<Node*> nodes)
{
    Nodes listed;
    for (Node* node : nodes) {
        if (!node) break;
        listed.push_back(node);
    }
    for (size_t i = 0; i < listed.size(); ++i) listed[i]->runAction(jumpIn(listed[i], step * float(i)).get());
}
