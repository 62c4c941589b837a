#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"

using engine::NotificationCenter;

namespace {

struct Payload : engine::Ref {
    int value = 0;
    bool init(int v) {
        value = v;
        return true;
    }
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const void* target : {kA, kB, kC}) center()->removeAllObservers(target);
    }
    static NotificationCenter* center() { return NotificationCenter::getInstance(); }

    // Distinct observer identities.
    static inline const int kIdentities[3] = {};
    static constexpr const void* kA = &kIdentities[0];
    static constexpr const void* kB = &kIdentities[1];
    static constexpr const void* kC = &kIdentities[2];
    std::vector<std::string> m_calls;
};

}  // namespace

TEST_F(NotificationCenterTest, ObserversHearTheirNameInRegistrationOrderWithTheObject) {
    engine::AutoreleasePool pool;
    Payload* payload = engine::createObject<Payload>(7);
    int seen = 0;
    center()->addObserver(kA, "msg_x", [&](engine::Ref* o) { m_calls.push_back("A"); seen = static_cast<Payload*>(o)->value; });
    center()->addObserver(kB, "msg_x", [&](engine::Ref*) { m_calls.push_back("B"); });
    center()->addObserver(kC, "msg_y", [&](engine::Ref*) { m_calls.push_back("C"); });

    center()->postNotification("msg_x", payload);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(seen, 7);
}

TEST_F(NotificationCenterTest, ASenderFilterPassesOnlyThatSenderOrPostsWithoutObject) {
    engine::AutoreleasePool pool;
    Payload* mine = engine::createObject<Payload>(1);
    Payload* other = engine::createObject<Payload>(2);
    center()->addObserver(kA, "msg_x", [&](engine::Ref*) { m_calls.push_back("A"); }, mine);

    center()->postNotification("msg_x", other);
    center()->postNotification("msg_x", mine);
    center()->postNotification("msg_x");
    EXPECT_EQ(m_calls.size(), 2u);
}

TEST_F(NotificationCenterTest, HandlersMayAddRemoveAndPostDuringAPost) {
    center()->addObserver(kA, "msg_x", [&](engine::Ref*) {
        m_calls.push_back("A");
        center()->removeObserver(kB, "msg_x");  // B registered after A: must not be called now
        center()->addObserver(kC, "msg_x", [&](engine::Ref*) { m_calls.push_back("C"); });
        center()->postNotification("msg_y");
    });
    center()->addObserver(kB, "msg_x", [&](engine::Ref*) { m_calls.push_back("B"); });
    center()->addObserver(kA, "msg_y", [&](engine::Ref*) {
        m_calls.push_back("y");
        center()->removeAllObservers(kA);  // removes the handler that is running
    });

    center()->postNotification("msg_x");
    EXPECT_EQ(m_calls, (std::vector<std::string>{"A", "y"}));

    m_calls.clear();
    center()->postNotification("msg_x");  // only C is left
    EXPECT_EQ(m_calls, (std::vector<std::string>{"C"}));
}

TEST_F(NotificationCenterTest, RemoveAllObserversOfATargetLeavesOthers) {
    center()->addObserver(kA, "msg_x", [&](engine::Ref*) { m_calls.push_back("A"); });
    center()->addObserver(kA, "msg_y", [&](engine::Ref*) { m_calls.push_back("A"); });
    center()->addObserver(kB, "msg_x", [&](engine::Ref*) { m_calls.push_back("B"); });

    EXPECT_EQ(center()->removeAllObservers(kA), 2);
    center()->postNotification("msg_x");
    center()->postNotification("msg_y");
    EXPECT_EQ(m_calls, (std::vector<std::string>{"B"}));
    EXPECT_FALSE(center()->hasObserver(kA, "msg_x"));
}

TEST_F(NotificationCenterTest, ThePostedObjectStaysAliveWhileHandlersRun) {
    auto* payload = new Payload();  // count 1, owned here
    center()->addObserver(kA, "msg_x", [&](engine::Ref* o) {
        payload->release();  // the owner lets go during the broadcast
        m_calls.push_back(std::to_string(static_cast<Payload*>(o)->getReferenceCount()));
    });
    center()->postNotification("msg_x", payload);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"1"}));
}
