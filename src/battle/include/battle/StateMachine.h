#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "battle/IState.h"

// A finite-state machine over an owner of type T: one stored instance per state class, at most
// one current state. The owner drives it with Update / LateUpdate.
template <class T>
class StateMachine {
public:
    explicit StateMachine(T* owner) : param(owner) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    T* param;
    std::vector<std::function<void()>> OnStateChanged;

    // Stores the state under its class (replacing an earlier one) and runs its OnInit.
    template <class S>
    S* AddState(std::unique_ptr<S> state) {
        S* raw = state.get();
        raw->machine = this;
        raw->param = param;
        raw->OnInit();
        std::unique_ptr<IState<T>>& slot = states[std::type_index(typeid(S))];
        // Keep a replaced state alive while it is current, so no step runs on a freed object.
        if (slot && slot.get() == currentState) retired.push_back(std::move(slot));
        slot = std::move(state);
        return raw;
    }

    // Makes the stored S current unless the current state already is an S. Returns the state
    // that is current afterwards (nullptr when no S was added).
    template <class S>
    S* ChangeState() {
        if (currentState != nullptr && typeid(*currentState) == typeid(S)) return static_cast<S*>(currentState);
        auto it = states.find(std::type_index(typeid(S)));
        if (it == states.end()) return nullptr;
        if (currentState != nullptr) currentState->End();
        previousState = currentState;
        currentState = it->second.get();
        currentState->Start();
        for (auto& callback : std::vector<std::function<void()>>(OnStateChanged))
            if (callback) callback();
        return static_cast<S*>(currentState);
    }

    // Ends the current state and starts `stateUpdate`, even when it is the same one.
    void UpdateCurrentState(IState<T>* stateUpdate) {
        if (currentState != nullptr) currentState->End();
        currentState = stateUpdate;
        if (currentState != nullptr) currentState->Start();
    }

    void Update() {
        if (currentState != nullptr) currentState->UpdateState();
    }
    void LateUpdate() {
        if (currentState != nullptr) currentState->LateUpdateState();
    }

    IState<T>* GetCurrentState() const { return currentState; }
    IState<T>* GetPreviousState() const { return previousState; }

    template <class S>
    S* GetState() const {
        auto it = states.find(std::type_index(typeid(S)));
        return it == states.end() ? nullptr : static_cast<S*>(it->second.get());
    }

private:
    IState<T>* currentState = nullptr;
    IState<T>* previousState = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<IState<T>>> states;
    std::vector<std::unique_ptr<IState<T>>> retired;
};
