#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace eng {

// A boxed integer, handed around as a reference-counted "sender".
class Integer : public Ref {
public:
    explicit Integer(int v) : value_(v) {}
    static RefPtr<Integer> create(int v) { return makeRef<Integer>(v); }
    int getValue() const { return value_; }

private:
    int value_;
};

// An ordered array holding one reference per element.
class RefArray : public Ref {
public:
    static RefPtr<RefArray> create() { return makeRef<RefArray>(); }
    void add(Ref* r) { items_.emplace_back(r); }
    size_t count() const { return items_.size(); }
    Ref* at(size_t i) const { return items_[i].get(); }
    void clear() { items_.clear(); }

private:
    std::vector<RefPtr<Ref>> items_;
};

} // namespace eng
