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
    // Reports (as an error line) a payload that is not the type ActionEnums.h lists for the id.
    ActionEventDispatcher* PostEvent(ActionEnums::ActionID actionID, const std::any& param = {});

    // The typed forms: the payload's and the handler's types are checked at compile time.
    template <ActionEnums::ActionID Id, class... P>
    ActionEventDispatcher* Post(const P&... payload) {
        if constexpr (std::is_void_v<ActionPayloadT<Id>>) {
            static_assert(sizeof...(P) == 0, "this event carries nothing (see ActionEnums.h)");
            return PostEvent(Id);
        } else {
            static_assert(sizeof...(P) == 1 && (std::is_same_v<P, ActionPayloadT<Id>> && ...),
                          "the payload is not the type ActionEnums.h lists for this event");
            return PostEvent(Id, std::any(payload...));
        }
    }
    template <ActionEnums::ActionID Id, class C, class M>
    ActionEventDispatcher* Subscribe(C* target, M method) {
        return RegisterEvent(Id, ActionCallback::Bind<Id>(target, method));
    }
    template <ActionEnums::ActionID Id, class C, class M>
    ActionEventDispatcher* Unsubscribe(C* target, M method) {
        return RemoveEvent(Id, ActionCallback::Bind<Id>(target, method));
    }
    ActionEventDispatcher* Clear();

    // Read access for tests and tools: whether the id has an entry, and how many subscribers.
    bool HasEntry(ActionEnums::ActionID actionID) const;
    std::size_t SubscriberCount(ActionEnums::ActionID actionID) const;

private:
    std::map<int, CallList> _PoolEvent;
    // Scratch slot used as the lookup's output and as the working list of each operation.
    CallList paramOut;
};
