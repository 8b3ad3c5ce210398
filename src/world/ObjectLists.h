#pragma once

#include "src/objects/DataObject.h"

#include <array>
#include <cstdint>
#include <vector>

using ObjectList = std::vector<eng::RefPtr<DataObject>>;

// The objects of a level, one list per object code, and beside each list
// the objects of it that are awake. A pass visits the awake ones alone, in
// list order; a sleeping object costs it nothing until it wakes.
class ObjectLists {
public:
    static constexpr int COUNT = 25;

    ObjectLists() = default;
    ~ObjectLists();
    ObjectLists(const ObjectLists&) = delete;
    ObjectLists& operator=(const ObjectLists&) = delete;

    const ObjectList& get(uint32_t code) const { return lists_[code]; }
    const std::array<ObjectList, COUNT>& all() const { return lists_; }

    // At the end of the list of its key's code, which must be below COUNT.
    void append(DataObject* object);
    // Out of its list; nothing when it is in none of these.
    void remove(DataObject& object);
    void clear();
    // The object has woken: it is visited again from the next pass on, or
    // in this one if the pass has not reached it yet.
    void woke(DataObject& object);

    // Visits every awake object once with `step`, which answers true when
    // the object is gone, list by list and in list order. Destroyed and gone
    // objects leave their list; one appended or woken ahead of the pass is
    // visited too, and one that falls asleep leaves the awake ones.
    template <class Step>
    void walk(Step step)
    {
        for (uint32_t code = 0; code < uint32_t(COUNT); ++code) walk(code, step);
    }

private:
    // An awake object, or a hole left where one fell asleep or was removed,
    // with the object's order in its list.
    struct Awake {
        uint64_t order;
        DataObject* object;
    };
    using AwakeList = std::vector<Awake>;

    template <class Step>
    void walk(uint32_t code, Step step);
    // The first entry of `awake` whose order is `order` or later.
    static AwakeList::iterator entryFrom(AwakeList& awake, uint64_t order);
    // Drops the holes of the awake list of `code`.
    void closeHoles(uint32_t code);

    std::array<ObjectList, COUNT> lists_;
    std::array<AwakeList, COUNT> awake_;
    std::array<bool, COUNT> holed_{};
    // The order the next appended object takes: orders rise along a list.
    uint64_t nextOrder_ = 1;
};

template <class Step>
void ObjectLists::walk(uint32_t code, Step step)
{
    AwakeList& awake = awake_[code];
    size_t k = 0;
    while (k < awake.size()) {
        DataObject* listed = awake[k].object;
        if (!listed) {
            ++k;
            continue;
        }
        const uint64_t order = awake[k].order;
        if (listed->isAsleep()) {
            awake[k].object = nullptr;
            holed_[code] = true;
            ++k;
            continue;
        }
        const eng::RefPtr<DataObject> object(listed);
        const bool gone = object->isDestroyed() || step(*object);
        if (gone) remove(*object);
        // Objects woken behind this one move it on: go on from the entry after it.
        if (k < awake.size() && awake[k].order == order)
            ++k;
        else
            k = size_t(entryFrom(awake, order + 1) - awake.begin());
    }
    if (holed_[code]) closeHoles(code);
}
