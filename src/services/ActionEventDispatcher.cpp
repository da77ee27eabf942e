/*
 * Delivers events to the callbacks registered under an event id, in the order they were
 * registered. A map holds one shared callback list per id. Registering and removing never edit a
 * list in place but put a changed copy into the map, so a post that is under way keeps walking the
 * list it began with. Posting also compares the payload's type with the one declared for the id.
 * Register, remove, post and clear return the dispatcher, so calls can be chained.
 */
#include "services/ActionEventDispatcher.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace {
int Key(ActionEnums::ActionID id) { return static_cast<int>(id); }
}  // namespace

const std::type_info& ActionPayloadType(ActionEnums::ActionID id) {
    using ID = ActionEnums::ActionID;
    // No default: a new id without a case here is a compiler warning (an error in our builds).
    switch (id) {
        case ID::None: return typeid(ActionPayloadT<ID::None>);
        case ID::RefreshInventoryCount: return typeid(ActionPayloadT<ID::RefreshInventoryCount>);
        case ID::UpgradeItemCell: return typeid(ActionPayloadT<ID::UpgradeItemCell>);
        case ID::RefreshCoin: return typeid(ActionPayloadT<ID::RefreshCoin>);
        case ID::RefreshDiamond: return typeid(ActionPayloadT<ID::RefreshDiamond>);
        case ID::RefreshAds: return typeid(ActionPayloadT<ID::RefreshAds>);
        case ID::AddDiamondUI: return typeid(ActionPayloadT<ID::AddDiamondUI>);
        case ID::AddCoinUI: return typeid(ActionPayloadT<ID::AddCoinUI>);
        case ID::RefreshAbility: return typeid(ActionPayloadT<ID::RefreshAbility>);
        case ID::RefreshGear: return typeid(ActionPayloadT<ID::RefreshGear>);
        case ID::RefreshBoost: return typeid(ActionPayloadT<ID::RefreshBoost>);
        case ID::EquipItem: return typeid(ActionPayloadT<ID::EquipItem>);
        case ID::EnemyKilled: return typeid(ActionPayloadT<ID::EnemyKilled>);
        case ID::HeroDefeated: return typeid(ActionPayloadT<ID::HeroDefeated>);
        case ID::ItemCrafted: return typeid(ActionPayloadT<ID::ItemCrafted>);
        case ID::ItemMerged: return typeid(ActionPayloadT<ID::ItemMerged>);
        case ID::ItemDeleted: return typeid(ActionPayloadT<ID::ItemDeleted>);
        case ID::BalanceChanged: return typeid(ActionPayloadT<ID::BalanceChanged>);
        case ID::OfflineCollected: return typeid(ActionPayloadT<ID::OfflineCollected>);
        case ID::LevelReached: return typeid(ActionPayloadT<ID::LevelReached>);
    }
    // Reached only by a number cast to an id that has no case above; no std::any that holds a
    // value reports this type.
    return typeid(void);
}

ActionEventDispatcher* ActionEventDispatcher::RegisterEvent(ActionEnums::ActionID actionID,
                                                            const ActionCallback& action) {
    auto found = _PoolEvent.find(Key(actionID));
    paramOut = found != _PoolEvent.end() ? found->second : nullptr;
    // Copy first, then append: a post may be iterating the old list, and a push_back into it could
    // reallocate under that loop. Registering an equal callback twice keeps both entries, so it
    // runs twice per post.
    auto combined = paramOut ? std::make_shared<std::vector<ActionCallback>>(*paramOut)
                             : std::make_shared<std::vector<ActionCallback>>();
    combined->push_back(action);
    paramOut = std::move(combined);
    _PoolEvent[Key(actionID)] = paramOut;
    return this;
}

ActionEventDispatcher* ActionEventDispatcher::RemoveEvent(ActionEnums::ActionID actionID,
                                                          const ActionCallback& action) {
    auto found = _PoolEvent.find(Key(actionID));
    if (found == _PoolEvent.end()) return this;
    paramOut = found->second;
    auto remaining = paramOut ? std::make_shared<std::vector<ActionCallback>>(*paramOut)
                              : std::make_shared<std::vector<ActionCallback>>();
    // Searches from the back, so of several equal registrations the newest goes and the older ones
    // keep their places. One call removes one entry at most.
    auto last = std::find(remaining->rbegin(), remaining->rend(), action);
    // erase needs a forward iterator, and base() of a reverse iterator points one element past it,
    // hence the std::next before base().
    if (last != remaining->rend()) remaining->erase(std::next(last).base());
    paramOut = std::move(remaining);
    // The entry stays in the map even when its list is now empty; the next post of this id erases
    // it.
    found->second = paramOut;
    return this;
}

ActionEventDispatcher* ActionEventDispatcher::PostEvent(ActionEnums::ActionID actionID, const std::any& param) {
    // The type must match exactly, with no conversion: an int posted for an id declared with a
    // bool counts as a mismatch. A mismatch is logged and the post continues.
    if (param.type() != ActionPayloadType(actionID)) {
        engine::LogError("ActionEventDispatcher: event " + std::to_string(Key(actionID)) + " posted with a " +
                         param.type().name() + " payload, not the " + ActionPayloadType(actionID).name() +
                         " of ActionEnums.h");
    }
    auto found = _PoolEvent.find(Key(actionID));
    if (found == _PoolEvent.end()) return this;
    paramOut = found->second;
    if (!paramOut || paramOut->empty()) {
        _PoolEvent.erase(found);
        return this;
    }
    // Hold the list locally: a subscriber may change the map (or post again) while it runs.
    CallList running = paramOut;
    for (const ActionCallback& callback : *running) {
        // Asked right before each call, because an earlier callback of the same post may have
        // ended the life of a later one's target. A callback removed during the post is still in
        // this list and runs if alive; one added during it waits for the next post.
        if (callback.IsAlive()) callback(param);
    }
    return this;
}

ActionEventDispatcher* ActionEventDispatcher::Clear() {
    _PoolEvent.clear();
    paramOut.reset();
    return this;
}

bool ActionEventDispatcher::HasEntry(ActionEnums::ActionID actionID) const {
    // Can be true with no subscribers left, between the removal of the last one and the next post;
    // SubscriberCount gives 0 then.
    return _PoolEvent.count(Key(actionID)) != 0;
}

std::size_t ActionEventDispatcher::SubscriberCount(ActionEnums::ActionID actionID) const {
    auto found = _PoolEvent.find(Key(actionID));
    return found == _PoolEvent.end() || !found->second ? 0 : found->second->size();
}
