/*
 * Covers three kinds of singleton: components that register when their object becomes active,
 * scene singletons that also persist, and a plain object created on first use. Small test classes
 * count hook calls, and Spawn creates their objects in a controlled order. Destruction takes
 * effect at the end of a frame, so tests step the world before checking teardown.
 */
#include <gtest/gtest.h>

#include "HeadlessWorld.h"
#include "engine/GameObject.h"
#include "services/CSingleton.h"
#include "services/SceneSingleton.h"
#include "services/Singleton.h"

namespace {

class TestService : public Singleton<TestService> {
public:
    int created = 0;
    // Static because it is read after the object itself is gone, whereas created is counted for
    // each object.
    static inline int tornDown = 0;

protected:
    void OnCreated() override { ++created; }
    void OnDestroyed() override { ++tornDown; }
};

class PersistentService : public Singleton<PersistentService> {};

class PaymentPanel : public SceneSingleton<PaymentPanel> {
public:
    static inline int hooks = 0;
protected:
    void OnCreated() override { ++hooks; }
};

class Counter : public CSingleton<Counter> {
public:
    int value = 0;
};

// Keeps the object inactive until the persistence flag is set, since registration and the move to
// the persistent scene happen on activation. The flag is assigned only for types derived from
// Singleton<T>; for others the argument has no effect.
template <class T>
T* Spawn(const char* name, bool persistent = false) {
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);
    T* component = go->AddComponent<T>();
    if constexpr (std::is_base_of_v<Singleton<T>, T>) component->_IsPersistent = persistent;
    go->SetActive(true);
    return component;
}

TEST(SingletonTest, DuplicateDestroysItsOwnObjectAndTheFirstStaysRegistered) {
    engine::testing::HeadlessWorld world;
    TestService* first = Spawn<TestService>("first");
    ASSERT_EQ(TestService::Instance(), first);

    EXPECT_EQ(first->created, 1);
    // The static count carries over from earlier tests, so it is cleared before the duplicate
    // appears.
    TestService::tornDown = 0;

    TestService* second = Spawn<TestService>("second");
    EXPECT_TRUE(second->gameObject()->IsDestroyed());
    EXPECT_EQ(second->created, 0) << "a refused duplicate never runs the subclass's start-up";
    world.Step(1);  // the duplicate's OnDestroy runs at the end of the frame
    EXPECT_EQ(TestService::tornDown, 0) << "nor its teardown";

    EXPECT_EQ(TestService::Instance(), first);
    EXPECT_EQ(TestService::FindInstance(), first);
    engine::Destroy(first->gameObject());
    world.Step(1);
    EXPECT_EQ(TestService::tornDown, 1);
    EXPECT_EQ(TestService::Instance(), nullptr);
}

// After the first object is destroyed the slot must be free again, so that a later object
// registers instead of being refused as a duplicate.
TEST(SingletonTest, DestroyingTheInstanceUnregistersAndFindInstanceSearchesTheScene) {
    engine::testing::HeadlessWorld world;
    EXPECT_EQ(TestService::FindInstance(), nullptr) << "nothing in the scene";

    TestService* first = Spawn<TestService>("first");
    engine::Destroy(first->gameObject());
    world.Step(1);
    EXPECT_EQ(TestService::Instance(), nullptr);

    TestService* next = Spawn<TestService>("next");
    EXPECT_EQ(TestService::FindInstance(), next);
}

TEST(SingletonTest, PersistentInstanceMovesToThePersistentScene) {
    engine::testing::HeadlessWorld world;
    PersistentService* service = Spawn<PersistentService>("persistent", /*persistent=*/true);
    EXPECT_EQ(service->gameObject()->sceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(PersistentService::Instance(), service);
}

// The panel reaches the persistent scene although Spawn was not asked for it. One hook call for
// two objects shows that the refused copy skips its start-up.
TEST(SingletonTest, SceneSingletonRunsItsHookOnceAndRejectsLaterObjects) {
    engine::testing::HeadlessWorld world;
    PaymentPanel::hooks = 0;
    auto* first = Spawn<PaymentPanel>("panel");
    auto* second = Spawn<PaymentPanel>("panel copy");
    EXPECT_EQ(PaymentPanel::Instance(), first);
    EXPECT_TRUE(second->gameObject()->IsDestroyed());
    EXPECT_EQ(PaymentPanel::hooks, 1);
    EXPECT_EQ(first->gameObject()->sceneName(), "DontDestroyOnLoad");
}

// Each call returns the same object, so the 7 written through one call is read back through
// another.
TEST(SingletonTest, PlainSingletonIsCreatedOnceOnFirstUse) {
    Counter::Instance().value = 7;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 7);
}

}  // namespace
