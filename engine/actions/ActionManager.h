#pragma once

#include "engine/actions/Action.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace eng {

class Node;

// Steps the running actions once per frame (the scheduler calls update()
// before any other per-frame work). Targets are stepped in the order they
// first got an action, each target's actions in the order they were added.
// An action added during update() takes its first step in the next frame.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target;
        std::vector<RefPtr<Action>> actions;  // null where removed during update
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void remove(Entry& entry, size_t index);
    template <class Pred>
    void dropPending(Pred pred);
    void sweep();

    std::vector<Entry> entries_;
    std::vector<std::pair<RefPtr<Action>, Node*>> pending_;
    std::unordered_set<const Node*> paused_;
    bool updating_ = false;
};

} // namespace eng
