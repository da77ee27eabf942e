/*
 * Forwards register, remove and post calls to the dispatcher that FindInstance returns, so callers
 * need not hold it themselves. Without a dispatcher the call does nothing and returns null, so a
 * caller that chains on the result has to check it first.
 */
#include "services/ActionExtension.h"

#include "services/ActionEventDispatcher.h"

ActionEventDispatcher* ActionExtension::RegisterActionEvent(ActionEnums::ActionID actionID,
                                                            const ActionCallback& callback) {
    ActionEventDispatcher* bus = ActionEventDispatcher::FindInstance();
    return bus ? bus->RegisterEvent(actionID, callback) : nullptr;
}

ActionEventDispatcher* ActionExtension::RemoveActionEvent(ActionEnums::ActionID actionID,
                                                          const ActionCallback& callback) {
    ActionEventDispatcher* bus = ActionEventDispatcher::FindInstance();
    return bus ? bus->RemoveEvent(actionID, callback) : nullptr;
}

ActionEventDispatcher* ActionExtension::PostActionEvent(ActionEnums::ActionID actionID, const std::any& param) {
    ActionEventDispatcher* bus = ActionEventDispatcher::FindInstance();
    return bus ? bus->PostEvent(actionID, param) : nullptr;
}
