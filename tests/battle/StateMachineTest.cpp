/*
 * Checks the order in which a state machine calls its states, using states that only write each
 * call into a log kept by their owner. They reach that owner through param. Comparing whole logs
 * shows when and how often a call came, so a stray restart fails a test too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/StateMachine.h"

namespace {

struct Owner {
    std::vector<std::string> log;
};

// The letter is a template argument so that A and B are different types, since ChangeState picks a
// state by its type.
template <char Name>
struct Recording : IState<Owner> {
    void OnInit() override { param->log.push_back(std::string("init ") + Name); }
    void Start() override { param->log.push_back(std::string("start ") + Name); }
    void UpdateState() override { param->log.push_back(std::string("update ") + Name); }
    void LateUpdateState() override { param->log.push_back(std::string("late ") + Name); }
    void End() override { param->log.push_back(std::string("end ") + Name); }
};
using A = Recording<'A'>;
using B = Recording<'B'>;

TEST(StateMachine, ChangesEndTheOldAndStartTheNewOnce) {
    Owner owner;
    StateMachine<Owner> machine(&owner);
    int changes = 0;
    machine.OnStateChanged.push_back([&] { ++changes; });
    machine.AddState(std::make_unique<A>());
    machine.AddState(std::make_unique<B>());
    EXPECT_EQ(machine.GetCurrentState(), nullptr);

    A* a = machine.ChangeState<A>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(machine.ChangeState<A>(), a);  // already current: nothing ended or restarted
    machine.Update();
    machine.LateUpdate();
    machine.ChangeState<B>();
    EXPECT_EQ(machine.GetPreviousState(), a);
    // The step from no state to A counts as a change, the repeated request for A does not.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"init A", "init B", "start A", "update A", "late A", "end A", "start B"}));
}

TEST(StateMachine, UpdateCurrentStateRestartsEvenTheSameState) {
    Owner owner;
    StateMachine<Owner> machine(&owner);
    machine.AddState(std::make_unique<A>());
    A* a = machine.ChangeState<A>();
    // Drops the init and start entries, so the log holds only what the restart causes.
    owner.log.clear();
    machine.UpdateCurrentState(a);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"end A", "start A"}));
}

TEST(StateMachine, UnknownStateChangesNothing) {
    Owner owner;
    StateMachine<Owner> machine(&owner);
    machine.AddState(std::make_unique<A>());
    machine.ChangeState<A>();
    // B was never added: the caller gets null, and A stays current without being ended.
    EXPECT_EQ(machine.ChangeState<B>(), nullptr);
    EXPECT_NE(machine.GetCurrentState(), nullptr);
    EXPECT_EQ(owner.log.back(), "start A");
}

}  // namespace
