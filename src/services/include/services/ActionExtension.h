#pragma once

#include <any>

#include "services/ActionCallback.h"
#include "services/ActionEnums.h"
#include "services/ActionEventDispatcher.h"

// The game's only way onto the event bus. Each call finds the dispatcher; without one it does
// nothing and answers nullptr.
class ActionExtension {
public:
    static ActionEventDispatcher* RegisterActionEvent(ActionEnums::ActionID actionID, const ActionCallback& callback);
    static ActionEventDispatcher* RemoveActionEvent(ActionEnums::ActionID actionID, const ActionCallback& callback);
    static ActionEventDispatcher* PostActionEvent(ActionEnums::ActionID actionID, const std::any& param = {});

    // The typed forms (see ActionEventDispatcher::Post / Subscribe).
    template <ActionEnums::ActionID Id, class... P>
    static ActionEventDispatcher* Post(const P&... payload) {
        ActionEventDispatcher* bus = ActionEventDispatcher::FindInstance();
        return bus ? bus->Post<Id>(payload...) : nullptr;
    }
    template <ActionEnums::ActionID Id, class C, class M>
    static ActionEventDispatcher* Subscribe(C* target, M method) {
        ActionEventDispatcher* bus = ActionEventDispatcher::FindInstance();
        return bus ? bus->Subscribe<Id>(target, method) : nullptr;
    }
    template <ActionEnums::ActionID Id, class C, class M>
    static ActionEventDispatcher* Unsubscribe(C* target, M method) {
        ActionEventDispatcher* bus = ActionEventDispatcher::FindInstance();
        return bus ? bus->Unsubscribe<Id>(target, method) : nullptr;
    }
};
