// Event<...>: order of calls, changes to the listener list during a raise, and listeners whose
// owner has been destroyed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace {

// Raises an Event<int> while its listener list changes and compares what ran with an exact
// expected sequence. Plain lambdas append strings to a list, while Listener components keep the
// values they receive, so subscriptions tied to an owner can be checked per object. The fixture
// needs an engine and a scene because owners are real components, and their destruction takes
// effect in engine.Step.
class Listener : public Component {
public:
    void OnPing(int value) { got.push_back(value); }
    std::vector<int> got;
};

// OnPing is inherited, so &DerivedListener::OnPing has the type of a Listener member pointer.
// Subscribing has to accept an owner whose type differs from the class in that pointer.
class DerivedListener : public Listener {};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    Engine engine;
    // Members are initialised in declaration order, so engine has to stay above this reference
    // into it.
    Scene& scene = engine.GetScene();
    Event<int> ping;
    std::vector<std::string> calls;
};

TEST_F(EventTest, RaisesToEveryListenerInSubscriptionOrder) {
    EXPECT_FALSE(ping.HasListeners());
    ping.Raise(0);  // nobody listens: nothing happens
    ping.Subscribe([this](int v) { calls.push_back("a" + std::to_string(v)); });
    ping.Subscribe([this](int v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(ping.HasListeners());
    ping.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(EventTest, ListenerAddedDuringARaiseIsFirstCalledByTheNextOne) {
    bool added = false;
    ping.Subscribe([&](int) {
        calls.push_back("a");
        if (added) return;
        added = true;
        ping.Subscribe([this](int) { calls.push_back("late"); });
    });
    ping.Raise(1);
    // The late listener joined while raise 1 was running and is left out of it; raise 2 then calls
    // it after the older one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    ping.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(EventTest, ListenerRemovedDuringARaiseIsNotCalledAgain) {
    struct Case {
        int actor;
        int victim;
        std::vector<std::string> expected;  // over two raises
    };
    // In the first row listener 2 is gone before its turn and never runs. In the last row listener
    // 0 has already run in the first raise, so its removal shows in the second: 0 1 2, then 1 2.
    const Case cases[] = {
        {0, 2, {"0", "1", "0", "1"}},       // an earlier listener removes a later one
        {1, 1, {"0", "1", "2", "0", "2"}},  // a listener removes itself
        {2, 0, {"0", "1", "2", "1", "2"}},  // a later listener removes an earlier one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.actor << " removes " << c.victim);
        Event<int> e;
        std::vector<std::string> seen;
        std::vector<Event<int>::Token> tokens;
        bool done = false;
        for (int i = 0; i < 3; ++i)
            tokens.push_back(e.Subscribe([&, i](int) {
                seen.push_back(std::to_string(i));
                // Without the flag, an actor that is still subscribed would remove the same token
                // again in the second raise.
                if (i != c.actor || done) return;
                done = true;
                e.Unsubscribe(tokens[static_cast<size_t>(c.victim)]);
            }));
        e.Raise(0);
        e.Raise(0);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(EventTest, RaiseFromInsideAHandlerReachesEveryListener) {
    ping.Subscribe([this](int v) {
        calls.push_back("a" + std::to_string(v));
        // The check on the value ends the recursion. The inner raise runs to completion first, so
        // a2 and b2 come before b1.
        if (v == 1) ping.Raise(2);
    });
    ping.Subscribe([this](int v) { calls.push_back("b" + std::to_string(v)); });
    ping.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(EventTest, UnsubscribesByComponentAndMethod) {
    GameObject* o = scene.CreateObject("o");
    Listener* l = o->AddComponent<Listener>();
    DerivedListener* d = o->AddComponent<DerivedListener>();
    ping.Subscribe(l, &Listener::OnPing);
    ping.Subscribe(d, &DerivedListener::OnPing);  // a method the owner inherits
    ping.Raise(1);
    // Removal matches the owner as well as the method, so the other component keeps its
    // subscription and still receives 2.
    ping.Unsubscribe(l, &Listener::OnPing);
    ping.Raise(2);
    ping.Unsubscribe(d, &DerivedListener::OnPing);
    ping.Raise(3);
    EXPECT_EQ(l->got, (std::vector<int>{1}));
    EXPECT_EQ(d->got, (std::vector<int>{1, 2}));
    EXPECT_FALSE(ping.HasListeners());
}

TEST_F(EventTest, ListenersOfADestroyedComponentAreSkipped) {
    GameObject* o = scene.CreateObject("o");
    Listener* l = o->AddComponent<Listener>();
    int ownedCalls = 0;
    ping.Subscribe(l, &Listener::OnPing);
    ping.Subscribe(l, [&ownedCalls](int) { ++ownedCalls; });
    scene.Destroy(o);
    ping.Raise(1);  // destruction waits for the end of the frame
    EXPECT_EQ(l->got, (std::vector<int>{1}));
    EXPECT_EQ(ownedCalls, 1);

    // The step ends the frame and frees the component, so l must not be read from here on.
    engine.Step(0.0f);
    EXPECT_FALSE(ping.HasListeners());
    int freeCalls = 0;
    ping.Subscribe([&freeCalls](int) { ++freeCalls; });
    ping.Raise(2);  // would touch freed memory if the dead listeners ran
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(freeCalls, 1);
}

TEST_F(EventTest, HandlerThatThrowsLeavesTheEventWorking) {
    bool thrown = false;
    ping.Subscribe([&](int) {
        calls.push_back("thrower");
        if (thrown) return;
        thrown = true;
        throw std::runtime_error("boom");
    });
    EXPECT_THROW(ping.Raise(1), std::runtime_error);
    // An event still stuck in its raising state after the exception would not call this listener
    // in the next raise.
    auto token = ping.Subscribe([this](int) { calls.push_back("later"); });
    ping.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower", "thrower", "later"}));
    ping.Unsubscribe(token);
    ping.Raise(3);
    EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
