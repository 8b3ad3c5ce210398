#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <functional>
#include <initializer_list>
#include <vector>

// The interface's shared motions. Each single motion changes some of the
// node's properties at once (hiding or resetting it) and returns the action
// that plays the motion after `delay` seconds; the caller runs it on that
// node. The staggered forms run the motion on every node of a list, node i
// starting `step` × i seconds after the first (after a common `lead`), and
// reset every node at the call.
class Animator {
public:
    using Nodes = std::vector<eng::Node*>;

    // Grows from nothing past full size and settles: 0.36 s.
    static eng::RefPtr<eng::ActionInterval> pumpIn(eng::Node* node, float delay);
    // Ten horizontal flip-flops, eased in and out: 1.0 s.
    static eng::RefPtr<eng::ActionInterval> turning(eng::Node* node, float delay);
    // Fades from full opacity to nothing: 0.4 s.
    static eng::RefPtr<eng::ActionInterval> fadeOut(eng::Node* node, float delay);
    // Rises from below the window back to its place, then squashes: 0.7 s.
    static eng::RefPtr<eng::ActionInterval> flyUp(eng::Node* node, float delay);
    // Hops up out of nothing, comes down and squashes: 0.8 s.
    static eng::RefPtr<eng::ActionInterval> jumpIn(eng::Node* node, float delay);
    // Squashes, hops and shrinks to nothing on the way down: 0.78 s.
    static eng::RefPtr<eng::ActionInterval> jumpOut(eng::Node* node, float delay);
    // From invisible and half as large again to normal: 0.3 s.
    static eng::RefPtr<eng::ActionInterval> mark(eng::Node* node, float delay);
    // Falls from above the window back to its place, calls `callback` (when
    // not empty), then squashes: 0.6 s.
    static eng::RefPtr<eng::ActionInterval> dropDown(eng::Node* node, std::function<void()> callback, float delay);

    static void multiPumpIn(float step, const Nodes& nodes, float lead);
    static void multiTurning(float step, const Nodes& nodes, float lead);
    static void multiFadeOut(float step, const Nodes& nodes, float lead);
    static void multiFlyUp(float step, const Nodes& nodes, float lead);
    static void multiJumpIn(float step, const Nodes& nodes, float lead);
    static void multiJumpOut(float step, const Nodes& nodes, float lead);
    static void multiMark(float step, const Nodes& nodes, float lead);
    // Each node gets its own copy of `callback`; no lead.
    static void multiDropDown(float step, const Nodes& nodes, const std::function<void()>& callback);
    // The nodes listed, up to the first null one if any; no lead.
    static void multiJumpIn(float step, std::initializer_list<eng::Node*> nodes);

private:
    using Motion = eng::RefPtr<eng::ActionInterval> (*)(eng::Node*, float);
    static void stagger(Motion motion, float step, const Nodes& nodes, float lead);
};
