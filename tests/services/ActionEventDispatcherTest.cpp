/*
 * Pins down how the event bus treats its subscriber lists: order, duplicates, removal, destroyed
 * targets and changes made during a post. Listeners append a line to a shared log on each call, so
 * a test compares the whole log and sees both who ran and in what order. Some tests go through the
 * ActionExtension facade and others straight to the dispatcher. The last one runs the facade with
 * no dispatcher at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "engine/GameObject.h"
#include "services/ActionEventDispatcher.h"
#include "services/ActionExtension.h"

namespace {

using ID = ActionEnums::ActionID;

// The log that all listeners write to. It points at a vector owned by the running test, so it must
// be set before the first post and cleared before that vector dies.
std::vector<std::string>* g_calls = nullptr;

// The tag after the name tells which method ran and whether a parameter came along; seen counts
// OnCoin alone.
class Listener : public engine::Component {
public:
    std::string name;
    int seen = 0;
    void OnCoin(const std::any& p) {
        ++seen;
        g_calls->push_back(name + (p.has_value() ? ":value" : ":none"));
    }
    void OnPlain() { g_calls->push_back(name + ":plain"); }
    // Builds a new callback on each call. Removal still works because callbacks compare by target
    // object and method, not by identity.
    ActionCallback Coin() { return ActionCallback::Bind(this, &Listener::OnCoin); }
};

// Subscribes a late listener from inside a post.
class Recruiter : public engine::Component {
public:
    Listener* late = nullptr;
    // Runs while the bus is going through the RefreshCoin list and adds to that same list. Each
    // further run would subscribe the late listener once more.
    void OnCoin(const std::any&) {
        g_calls->push_back("recruiter");
        ActionExtension::RegisterActionEvent(ID::RefreshCoin, late->Coin());
    }
};

class BusTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        auto* go = engine::GameObject::Create("bus");
        bus = go->AddComponent<ActionEventDispatcher>();
    }
    // The calls vector is destroyed before the world, since members go in reverse order, so the
    // pointer is dropped while both still exist.
    void TearDown() override { g_calls = nullptr; }
    Listener* MakeListener(const std::string& name) {
        auto* l = engine::GameObject::Create(name)->AddComponent<Listener>();
        l->name = name;
        return l;
    }

    engine::testing::HeadlessWorld world;
    std::vector<std::string> calls;
    ActionEventDispatcher* bus = nullptr;
};

TEST_F(BusTest, SubscribersRunInSubscriptionOrderWithTheParameter) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    ActionExtension::RegisterActionEvent(ID::RefreshCoin, a->Coin());
    ActionExtension::RegisterActionEvent(ID::RefreshCoin, b->Coin());
    // Posting returns the dispatcher, and without a parameter the listeners see an empty value,
    // hence ":none".
    EXPECT_EQ(ActionExtension::PostActionEvent(ID::RefreshCoin), bus);
    ActionExtension::PostActionEvent(ID::AddCoinUI, 5);  // nobody listens: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string>{"a:none", "b:none"}));
}

// Removal empties the list but leaves the entry for the action in place; the next post finds it
// empty and drops it.
TEST_F(BusTest, RemovingTheOnlySubscriberKeepsAnEmptyEntryUntilTheNextPost) {
    Listener* a = MakeListener("a");
    bus->RegisterEvent(ID::RefreshGear, a->Coin());
    bus->RemoveEvent(ID::RefreshGear, a->Coin());  // an equal callback built later
    EXPECT_TRUE(bus->HasEntry(ID::RefreshGear));
    EXPECT_EQ(bus->SubscriberCount(ID::RefreshGear), 0u);
    bus->PostEvent(ID::RefreshGear, 1);
    EXPECT_FALSE(bus->HasEntry(ID::RefreshGear));
    EXPECT_TRUE(calls.empty());
}

TEST_F(BusTest, DoubleSubscriptionRunsTwiceAndOneRemovalLeavesOne) {
    Listener* a = MakeListener("a");
    // RegisterEvent returns the dispatcher, which allows chaining. The same callback is now in the
    // list twice, so one post raises seen to 2, and after one removal the next post adds just 1.
    bus->RegisterEvent(ID::RefreshCoin, a->Coin())->RegisterEvent(ID::RefreshCoin, a->Coin());
    bus->PostEvent(ID::RefreshCoin);
    EXPECT_EQ(a->seen, 2);
    bus->RemoveEvent(ID::RefreshCoin, a->Coin());
    bus->PostEvent(ID::RefreshCoin);
    EXPECT_EQ(a->seen, 3);
}

TEST_F(BusTest, RemovalMatchesTargetAndMethodAndTakesTheLastOccurrence) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    bus->RegisterEvent(ID::RefreshCoin, a->Coin());
    bus->RegisterEvent(ID::RefreshCoin, ActionCallback::Bind(a, &Listener::OnPlain));
    bus->RegisterEvent(ID::RefreshCoin, b->Coin());
    bus->RegisterEvent(ID::RefreshCoin, a->Coin());
    // Same method on another object, or another method of the same object: not equal.
    EXPECT_FALSE(a->Coin() == b->Coin());
    EXPECT_FALSE(a->Coin() == ActionCallback::Bind(a, &Listener::OnPlain));
    // The list is a coin, a plain, b coin, a coin. Taking the last match leaves "a:none" in front;
    // taking the first would have moved it behind b.
    bus->RemoveEvent(ID::RefreshCoin, a->Coin());
    bus->PostEvent(ID::RefreshCoin);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:none", "a:plain", "b:none"}));
}

TEST_F(BusTest, DestroyedSubscriberIsSkipped) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    bus->RegisterEvent(ID::EquipItem, a->Coin());
    bus->RegisterEvent(ID::EquipItem, b->Coin());
    // The subscription is deliberately not removed, so the bus itself has to notice that the
    // target is gone and still reach b after it.
    engine::Destroy(a->gameObject());
    world.Step(1);  // a's memory is gone now; the bus must not call into it
    bus->PostEvent(ID::EquipItem, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:value"}));
}

TEST_F(BusTest, SubscribingDuringAPostCountsFromTheNextPost) {
    auto* recruiter = engine::GameObject::Create("recruiter")->AddComponent<Recruiter>();
    recruiter->late = MakeListener("late");
    bus->RegisterEvent(ID::RefreshCoin, ActionCallback::Bind(recruiter, &Recruiter::OnCoin));
    bus->PostEvent(ID::RefreshCoin);
    EXPECT_EQ(calls, (std::vector<std::string>{"recruiter"}));
    calls.clear();
    // Without this the second post would run the recruiter again, and the log would not show the
    // late listener alone.
    bus->RemoveEvent(ID::RefreshCoin, ActionCallback::Bind(recruiter, &Recruiter::OnCoin));
    bus->PostEvent(ID::RefreshCoin);
    EXPECT_EQ(calls, (std::vector<std::string>{"late:none"}));
}

TEST_F(BusTest, ClearDropsEverySubscription) {
    Listener* a = MakeListener("a");
    bus->RegisterEvent(ID::RefreshCoin, a->Coin());
    bus->Clear();
    bus->PostEvent(ID::RefreshCoin);
    EXPECT_EQ(a->seen, 0);
}

// Uses no fixture because BusTest would create a dispatcher. Each facade call must return null
// instead of failing.
TEST(BusWithoutDispatcherTest, FacadeDoesNothingAndAnswersNull) {
    engine::testing::HeadlessWorld world;
    std::vector<std::string> calls;
    g_calls = &calls;
    auto* a = engine::GameObject::Create("a")->AddComponent<Listener>();
    EXPECT_EQ(ActionExtension::RegisterActionEvent(ID::RefreshCoin, a->Coin()), nullptr);
    EXPECT_EQ(ActionExtension::PostActionEvent(ID::RefreshCoin), nullptr);
    EXPECT_EQ(ActionExtension::RemoveActionEvent(ID::RefreshCoin, a->Coin()), nullptr);
    EXPECT_TRUE(calls.empty());
    // The log is a local of this test, so the shared pointer may not outlive it.
    g_calls = nullptr;
}

}  // namespace
