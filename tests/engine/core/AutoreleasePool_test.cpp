#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"

namespace {

// Autoreleases a new probe from its destructor, as a node releasing its children might.
struct Chain : engine::Ref {
    static int alive;
    int depth;
    explicit Chain(int d) : depth(d) { ++alive; }
    ~Chain() override {
        --alive;
        if (depth > 0) (new Chain(depth - 1))->autorelease();
    }
};
int Chain::alive = 0;

}  // namespace

TEST(AutoreleasePool, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    engine::AutoreleasePool pool;
    (new Chain(2))->autorelease();
    pool.clear();
    EXPECT_EQ(Chain::alive, 1);
    EXPECT_EQ(pool.size(), 1u);
    pool.clear();
    pool.clear();
    EXPECT_EQ(Chain::alive, 0);
}

TEST(AutoreleasePool, ScopedPoolsCatchAutoreleasesUntilTheyEnd) {
    engine::AutoreleasePool& main = engine::AutoreleasePool::mainPool();
    const std::size_t before = main.size();
    {
        engine::AutoreleasePool inner;
        EXPECT_EQ(&engine::AutoreleasePool::current(), &inner);
        (new Chain(0))->autorelease();
        EXPECT_EQ(Chain::alive, 1);
    }
    EXPECT_EQ(Chain::alive, 0);
    EXPECT_EQ(&engine::AutoreleasePool::current(), &main);
    EXPECT_EQ(main.size(), before);
}
