#pragma once

#include <new>
#include <utility>

namespace engine {

/// Reference-counted base of every engine object: nodes, textures, managers, message objects.
///
/// Ownership, in plain words:
/// - A new object starts with a count of 1, owned by the code that called `new`.
/// - `create()` functions (see `createObject`) hand that first reference to the current
///   autorelease pool. The main loop drains the pool once per frame, so an object returned by
///   `create()` lives until the end of the frame unless somebody retains it.
/// - `retain()` adds one reference; `release()` drops one and deletes the object at zero.
/// - A parent retains each child it is given and releases it when the child is removed, so a
///   detached node stays alive only while someone else still retains it.
/// - Singletons are created on first use and never released.
///
/// Reference counts are touched on the main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    /// Gives one reference to the current autorelease pool; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }
    /// Objects constructed and not yet deleted, in the whole process (singletons included).
    /// Counted atomically, as background loaders may construct objects.
    static long getLiveCount();

protected:
    Ref();

private:
    unsigned m_referenceCount = 1;
};

/// new + init(args...) + autorelease; null (and the object deleted) when init fails.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object != nullptr && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

/// Holds one reference to a Ref for as long as it lives (like a retained member).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) { if (m_object) m_object->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    ~RefPtr() { if (m_object) m_object->release(); }

    RefPtr& operator=(RefPtr other) noexcept { std::swap(m_object, other.m_object); return *this; }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

}  // namespace engine
