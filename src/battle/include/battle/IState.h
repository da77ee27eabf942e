#pragma once

template <class T>
class StateMachine;

// One state of a StateMachine<T>. Every step is empty here; states override what they need.
// `machine` and `param` point at the machine that owns this state and at the machine's owner;
// both outlive the state, so plain pointers are safe.
template <class T>
class IState {
public:
    virtual ~IState() = default;

    StateMachine<T>* machine = nullptr;
    T* param = nullptr;

    // Once, when added to a machine.
    virtual void OnInit() {}
    // When the state becomes current.
    virtual void Start() {}
    // Each frame while current.
    virtual void UpdateState() {}
    // After each frame while current.
    virtual void LateUpdateState() {}
    // When the state stops being current.
    virtual void End() {}
};
