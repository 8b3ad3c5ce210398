#pragma once

#include "engine/base/Ref.h"

class DataObject;

// Something run on a world object for a number of main-loop ticks, stepped
// once per tick by its owner: the common part of actions and effects.
template <class IdType, IdType DefaultId>
class TickCounted : public eng::Ref {
public:
    // t: the share of the ticks run so far, 1/n ... 1.
    virtual void update(float t) {}
    virtual void step()
    {
        ++loadedLoop_;
        update(float(loadedLoop_) / float(totalLoop_));
    }
    virtual bool isDone() const { return loadedLoop_ >= totalLoop_; }
    virtual void startWithOwner(DataObject* owner)
    {
        owner_ = owner;
        loadedLoop_ = 0;
    }
    virtual bool initWithTotalLoop(int totalLoop)
    {
        totalLoop_ = totalLoop;
        return true;
    }

    virtual IdType getId() const { return id_; }
    virtual void setId(IdType id) { id_ = id; }
    virtual int getTag() const { return tag_; }
    virtual void setTag(int tag) { tag_ = tag; }
    virtual int getTotalLoop() const { return totalLoop_; }
    virtual void setTotalLoop(int n) { totalLoop_ = n; }
    virtual int getLoadedLoop() const { return loadedLoop_; }
    virtual void setLoadedLoop(int n) { loadedLoop_ = n; }
    DataObject* getOwner() const { return owner_; }

protected:
    TickCounted() = default;

    DataObject* owner_ = nullptr;  // not owned
    IdType id_ = DefaultId;
    int tag_ = -1;
    int totalLoop_ = 0;
    int loadedLoop_ = 0;
};
