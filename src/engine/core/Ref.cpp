#include "engine/core/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace engine {

namespace {

std::atomic<long> s_liveCount{0};

}  // namespace

Ref::Ref() { s_liveCount.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { s_liveCount.fetch_sub(1, std::memory_order_relaxed); }

long Ref::getLiveCount() { return s_liveCount.load(std::memory_order_relaxed); }

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain of a released object");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release of a released object");
    if (--m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

}  // namespace engine
