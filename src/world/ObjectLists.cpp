/*
 * Keeps two parallel vectors per object code: the owning list and the entries of the awake
 * objects, both sorted by a rising order number, so a binary search finds an object in either.
 * Removing or sleeping leaves a null hole in the awake vector, and walk() closes the holes once
 * its pass over that code ends.
 */
#include "src/world/ObjectLists.h"

#include <algorithm>

ObjectLists::~ObjectLists()
{
    clear();
}

void ObjectLists::append(DataObject* object)
{
    const uint32_t code = object->getKey().getObjectCode();
    object->lists_ = this;
    object->listOrder_ = nextOrder_++;
    lists_[code].emplace_back(object);
    awake_[code].push_back({object->listOrder_, object});
}

void ObjectLists::remove(DataObject& object)
{
    if (object.lists_ != this) return;
    const uint32_t code = object.getKey().getObjectCode();
    const uint64_t order = object.listOrder_;
    auto entry = entryFrom(awake_[code], order);
    if (entry != awake_[code].end() && entry->order == order) {
        // Emptied rather than erased, so the entries a running walk() has yet to reach stay at
        // their indexes.
        entry->object = nullptr;
        holed_[code] = true;
    }
    ObjectList& list = lists_[code];
    auto place = std::lower_bound(list.begin(), list.end(), order, [](const eng::RefPtr<DataObject>& listed, uint64_t o) {
        return listed->listOrder_ < o;
    });
    // After the search, which compares listOrder_, and before the erase, which may destroy the
    // object.
    object.lists_ = nullptr;
    object.listOrder_ = 0;
    if (place != list.end() && place->get() == &object) list.erase(place);  // may be the last hold on it
}

void ObjectLists::clear()
{
    for (uint32_t code = 0; code < uint32_t(COUNT); ++code) {
        for (const eng::RefPtr<DataObject>& object : lists_[code]) {
            object->lists_ = nullptr;
            object->listOrder_ = 0;
        }
        lists_[code].clear();
        awake_[code].clear();
        holed_[code] = false;
    }
}

void ObjectLists::woke(DataObject& object)
{
    AwakeList& awake = awake_[object.getKey().getObjectCode()];
    auto entry = entryFrom(awake, object.listOrder_);
    // An entry of this order is a hole walk() has not closed yet. Otherwise the object goes in by
    // order: 5 lands between 3 and 7.
    if (entry != awake.end() && entry->order == object.listOrder_)
        entry->object = &object;
    else
        awake.insert(entry, {object.listOrder_, &object});
}

ObjectLists::AwakeList::iterator ObjectLists::entryFrom(AwakeList& awake, uint64_t order)
{
    return std::lower_bound(awake.begin(), awake.end(), order,
                            [](const Awake& entry, uint64_t o) { return entry.order < o; });
}

void ObjectLists::closeHoles(uint32_t code)
{
    std::erase_if(awake_[code], [](const Awake& entry) { return !entry.object; });
    holed_[code] = false;
}
