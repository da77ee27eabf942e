#pragma once

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/ActionEnums.h"

// One subscriber of the event bus. It is identified by its target object and its method, so a
// callback built later from the same object and method is equal to the earlier one and removes
// it. A callback bound to a component knows when that component has been destroyed, and the bus
// then skips it instead of calling into a dead object.
class ActionCallback {
public:
    using Param = std::any;

    ActionCallback() = default;

    template <class C>
    static ActionCallback Bind(C* target, void (C::*method)(const Param&)) {
        ActionCallback cb = Identify(target, method);
        cb.invoke_ = [target, method](const Param& p) { (target->*method)(p); };
        return cb;
    }

    // A handler that ignores the parameter.
    template <class C>
    static ActionCallback Bind(C* target, void (C::*method)()) {
        ActionCallback cb = Identify(target, method);
        cb.invoke_ = [target, method](const Param&) { (target->*method)(); };
        return cb;
    }

    // A handler of event Id taking the payload the table ActionPayload lists for it (or nothing
    // for an event that carries nothing); equal to an untyped Bind of the same method.
    template <ActionEnums::ActionID Id, class C, class Arg>
    static ActionCallback Bind(C* target, void (C::*method)(const Arg&)) {
        static_assert(std::is_same_v<Arg, ActionPayloadT<Id>>,
                      "the handler's parameter is not the payload ActionEnums.h lists for this event");
        ActionCallback cb = Identify(target, method);
        // A post with another payload was reported by the bus; the handler is not called with it.
        cb.invoke_ = [target, method](const Param& p) {
            if (const Arg* v = std::any_cast<Arg>(&p)) (target->*method)(*v);
        };
        return cb;
    }
    template <ActionEnums::ActionID Id, class C>
    static ActionCallback Bind(C* target, void (C::*method)()) {
        static_assert(std::is_void_v<ActionPayloadT<Id>>,
                      "this event carries a payload: the handler takes it (see ActionEnums.h)");
        return Bind(target, method);
    }

    // A free function or static method; identified by its address.
    static ActionCallback Function(void (*fn)(const Param&)) {
        ActionCallback cb;
        cb.kind_ = &typeid(fn);
        static_assert(sizeof(fn) <= sizeof(cb.method_));
        std::memcpy(cb.method_.data(), &fn, sizeof(fn));
        cb.invoke_ = [fn](const Param& p) { fn(p); };
        return cb;
    }

    bool empty() const { return !invoke_; }

    // False once the component it was bound to has been destroyed.
    bool IsAlive() const { return !empty() && (!tracked_ || static_cast<bool>(life_)); }

    void operator()(const Param& p) const {
        if (IsAlive()) invoke_(p);
    }

    bool operator==(const ActionCallback& other) const {
        return target_ == other.target_ && kind_ == other.kind_ && method_ == other.method_;
    }

private:
    template <class C, class M>
    static ActionCallback Identify(C* target, M method) {
        ActionCallback cb;
        cb.target_ = target;
        cb.kind_ = &typeid(M);
        static_assert(sizeof(M) <= sizeof(cb.method_), "member pointer larger than expected");
        std::memcpy(cb.method_.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<engine::Component, C>) {
            cb.life_ = engine::Ref<engine::Component>(static_cast<engine::Component*>(target));
            cb.tracked_ = true;
        }
        return cb;
    }

    const void* target_ = nullptr;
    const std::type_info* kind_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::function<void(const Param&)> invoke_;
    engine::Ref<engine::Component> life_;
    bool tracked_ = false;
};
