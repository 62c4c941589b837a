#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {
namespace {

std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() {
    mainPool();  // the main pool always sits at the bottom of the stack
    poolStack().push_back(this);
}

AutoreleasePool::AutoreleasePool(MainTag) { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    clear();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

AutoreleasePool& AutoreleasePool::mainPool() {
    // Never destroyed: objects may still be autoreleased during static destruction.
    static AutoreleasePool* pool = new AutoreleasePool(MainTag{});
    return *pool;
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        return mainPool();
    }
    return *stack.back();
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    // Swap first: releasing may delete objects whose destructors autorelease others.
    m_draining.swap(m_objects);
    for (Ref* object : m_draining) {
        object->release();
    }
    m_draining.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
