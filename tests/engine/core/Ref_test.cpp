#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"

namespace {

struct Probe : engine::Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool ok = true) { return ok; }
};
int Probe::alive = 0;

}  // namespace

TEST(Ref, CreateHandsTheFirstReferenceToThePoolWhichReleasesItOnDrain) {
    engine::AutoreleasePool pool;
    Probe* kept = engine::createObject<Probe>();
    Probe* dropped = engine::createObject<Probe>();
    ASSERT_NE(kept, nullptr);
    kept->retain();
    EXPECT_EQ(Probe::alive, 2);
    pool.clear();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    (void)dropped;
    kept->release();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, CreateReturnsNullAndDeletesWhenInitFails) {
    EXPECT_EQ(engine::createObject<Probe>(false), nullptr);
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, LiveCountFollowsConstructionAndDeletion) {
    const long before = engine::Ref::getLiveCount();
    Probe* probe = new Probe();
    EXPECT_EQ(engine::Ref::getLiveCount(), before + 1);
    probe->retain();
    probe->release();
    EXPECT_EQ(engine::Ref::getLiveCount(), before + 1);
    probe->release();
    EXPECT_EQ(engine::Ref::getLiveCount(), before);
}
