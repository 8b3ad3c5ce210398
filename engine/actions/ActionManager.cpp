/*
 * Steps the actions of the targets that are not paused, keeping one entry per target with its
 * actions in the order they were added. A step may add or remove actions, so while updating_ is
 * set the lists keep their shape: new actions wait in pending_ and removed ones leave a null slot.
 * After the pass, update() sweeps out null slots and empty entries, then files the waiting
 * actions, which get their first step in the next update.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

ActionManager::Entry* ActionManager::find(const Node* target)
{
    for (Entry& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const
{
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    // Pauses the target as a whole, its other actions included.
    if (paused) pauseTarget(target);
    // Started at once even if it has to wait in pending_, so update() files it later without
    // starting it again.
    action->startWithTarget(target);
    if (updating_) {
        pending_.emplace_back(action, target);
        return;
    }
    Entry* e = find(target);
    if (!e) e = &entries_.emplace_back(Entry{target, {}});
    e->actions.emplace_back(action);
}

void ActionManager::remove(Entry& entry, size_t index)
{
    // Holds the action past its removal from the list, so that stop() still has an object to run
    // on.
    RefPtr<Action> a = entry.actions[index];
    // Erasing would shift the actions under the loop in update(): with [A, B, C], dropping A at
    // index 0 moves B there, and the loop would go on to index 1 and skip B.
    if (updating_)
        entry.actions[index] = nullptr;
    else
        entry.actions.erase(entry.actions.begin() + std::ptrdiff_t(index));
    a->stop();
}

template <class Pred>
void ActionManager::dropPending(Pred pred)
{
    // Runs backwards, so an erase shifts only elements already tested.
    for (size_t i = pending_.size(); i-- > 0;)
        if (pred(pending_[i])) {
            RefPtr<Action> a = pending_[i].first;
            pending_.erase(pending_.begin() + std::ptrdiff_t(i));
            a->stop();
        }
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    dropPending([&](const auto& p) { return p.first.get() == action; });
    for (Entry& e : entries_)
        for (size_t i = 0; i < e.actions.size(); ++i)
            if (e.actions[i].get() == action) {
                remove(e, i);
                sweep();
                return;
            }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Entry* e = find(target))
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i] && e->actions[i]->getTag() == tag) {
                remove(*e, i);
                sweep();
                return;
            }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    dropPending([&](const auto& p) { return p.second == target && p.first->getTag() == tag; });
    if (Entry* e = find(target)) {
        // Backwards for the same reason: outside an update, remove() erases the slot.
        for (size_t i = e->actions.size(); i-- > 0;)
            if (e->actions[i] && e->actions[i]->getTag() == tag) remove(*e, i);
        sweep();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    dropPending([&](const auto& p) { return p.second == target; });
    if (Entry* e = find(target)) {
        for (size_t i = e->actions.size(); i-- > 0;)
            if (e->actions[i]) remove(*e, i);
        sweep();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Entry* e = find(target))
        for (const auto& a : e->actions)
            if (a && a->getTag() == tag) return a.get();
    // Finds actions added during the current update too, after those already filed.
    for (const auto& p : pending_)
        if (p.second == target && p.first->getTag() == tag) return p.first.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    size_t n = 0;
    // Null slots left by removals during an update are not counted.
    if (const Entry* e = find(target))
        n += size_t(std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return bool(a); }));
    n += size_t(std::count_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.second == target; }));
    return n;
}

void ActionManager::pauseTarget(Node* target)
{
    paused_.insert(target);
}

void ActionManager::resumeTarget(Node* target)
{
    paused_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    return paused_.count(target) != 0;
}

void ActionManager::update(float dt)
{
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (isTargetPaused(entries_[i].target)) continue;
        // Keeps the target alive while its actions run: one may remove it.
        RefPtr<Node> keep(entries_[i].target);
        for (size_t j = 0; j < entries_[i].actions.size(); ++j) {
            RefPtr<Action> a = entries_[i].actions[j];
            if (!a) continue;
            a->step(dt);
            // The step may have removed its own action, which nulls the slot; comparing it avoids
            // a second stop().
            if (a->isDone() && entries_[i].actions[j] == a) remove(entries_[i], j);
            // A step can pause its own target, and the actions after it must then wait.
            if (isTargetPaused(entries_[i].target)) break;
        }
    }
    // Must be cleared before sweep(), which returns at once while it is set.
    updating_ = false;
    sweep();
    auto added = std::move(pending_);
    pending_.clear();
    for (auto& [action, target] : added) {
        Entry* e = find(target);
        if (!e) e = &entries_.emplace_back(Entry{target, {}});
        e->actions.push_back(std::move(action));
    }
}

void ActionManager::sweep()
{
    if (updating_) return;
    for (Entry& e : entries_) std::erase_if(e.actions, [](const RefPtr<Action>& a) { return !a; });
    std::erase_if(entries_, [](const Entry& e) { return e.actions.empty(); });
}

} // namespace eng
