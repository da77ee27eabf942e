#pragma once

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "services/ActionCallback.h"
#include "services/ActionEnums.h"
#include "services/Singleton.h"

// The event bus: per action id, the subscribers in subscription order. Posting calls every
// subscriber synchronously before it returns. Main thread only.
class ActionEventDispatcher : public Singleton<ActionEventDispatcher> {
public:
    // One id's subscribers. Each change builds a new list, so a post that is running keeps the
    // list it started with and a subscribe or unsubscribe during a post counts from the next one.
    using CallList = std::shared_ptr<const std::vector<ActionCallback>>;

    ActionEventDispatcher* RegisterEvent(ActionEnums::ActionID actionID, const ActionCallback& action);
    // Removes the last subscription equal to `action`; an id whose list becomes empty keeps an
    // empty entry until its next post.
    ActionEventDispatcher* RemoveEvent(ActionEnums::ActionID actionID, const ActionCallback& action);
    ActionEventDispatcher* PostEvent(ActionEnums::ActionID actionID, const std::any& param = {});
    ActionEventDispatcher* Clear();

    // Read access for tests and tools: whether the id has an entry, and how many subscribers.
    bool HasEntry(ActionEnums::ActionID actionID) const;
    std::size_t SubscriberCount(ActionEnums::ActionID actionID) const;

private:
    std::map<int, CallList> _PoolEvent;
    // Scratch slot used as the lookup's output and as the working list of each operation.
    CallList paramOut;
};
