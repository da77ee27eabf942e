#pragma once

#include <any>

#include "services/ActionCallback.h"
#include "services/ActionEnums.h"

class ActionEventDispatcher;

// The game's only way onto the event bus. Each call finds the dispatcher; without one it does
// nothing and answers nullptr.
class ActionExtension {
public:
    static ActionEventDispatcher* RegisterActionEvent(ActionEnums::ActionID actionID, const ActionCallback& callback);
    static ActionEventDispatcher* RemoveActionEvent(ActionEnums::ActionID actionID, const ActionCallback& callback);
    static ActionEventDispatcher* PostActionEvent(ActionEnums::ActionID actionID, const std::any& param = {});
};
