#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

namespace eng {

// Intrusive reference count. Objects start with one reference owned by the
// RefPtr that makeRef hands out.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release()
    {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    int getReferenceCount() const { return refCount_; }

private:
    int refCount_ = 0;
};

// Holds one reference to a Ref-derived object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args)
{
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

// The usual factory shape: construct, run init(args...), hand out or drop.
template <class T, class... Args>
RefPtr<T> createWith(Args&&... args)
{
    RefPtr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) return nullptr;
    return p;
}

template <class T, class U>
RefPtr<T> refCast(const RefPtr<U>& p)
{
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

} // namespace eng
