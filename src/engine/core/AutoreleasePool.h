#pragma once

#include <vector>

namespace engine {

class Ref;

/// Collects objects whose first reference was handed over with `Ref::autorelease()` and releases
/// them when drained. Pools form a stack: the bottom one is the main loop's pool, drained once
/// per frame; a scoped pool (constructed on the stack) catches autoreleases until it is
/// destroyed, which drains it. Main thread only.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    /// The pool on top of the stack (the main loop's pool when no scoped pool is open).
    static AutoreleasePool& current();
    /// The bottom pool, created on first use and never destroyed.
    static AutoreleasePool& mainPool();

    void addObject(Ref* object);
    /// Releases every object added so far. Objects autoreleased while draining are kept for the
    /// next drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    struct MainTag {};
    explicit AutoreleasePool(MainTag);

    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

}  // namespace engine
