#pragma once

#include <cstdint>
#include <typeinfo>

#include "core/GameIds.h"

// Event ids of the bus. The values are fixed. The payload each id carries is its row of the
// table ActionPayload below; the typed calls (ActionExtension::Post<Id>, ActionCallback::Bind<Id>,
// ActionEventDispatcher::Subscribe<Id>) check it at compile time, and the bus reports an untyped
// post whose payload is not the listed type.
struct ActionEnums {
    enum class ActionID : std::int32_t {
        None = 0,
        RefreshInventoryCount = 1,
        UpgradeItemCell = 2,
        RefreshCoin = 3,
        RefreshDiamond = 4,
        RefreshAds = 5,
        AddDiamondUI = 6,
        AddCoinUI = 7,
        RefreshAbility = 8,
        RefreshGear = 9,
        RefreshBoost = 10,
        EquipItem = 11,
        EnemyKilled = 12,
        HeroDefeated = 13,
        ItemCrafted = 14,
        ItemMerged = 15,
        ItemDeleted = 16,
        BalanceChanged = 17,
        OfflineCollected = 18,
        LevelReached = 19,
    };
};

// An item or box of one inventory: its kind and level.
struct ItemEvent {
    TabInventoryId kind = TabInventoryId::Weapons;
    int level = 0;
};

// A change of a balance as it was made: a positive amount was earned, a negative one spent.
struct BalanceChange {
    Currency::CurrencyId currency = Currency::CurrencyId::Coins;
    int amount = 0;
};

// The payload type of each event id (void: the event carries nothing). An id without a row
// does not compile with the typed calls, nor in ActionPayloadType.
template <ActionEnums::ActionID Id>
struct ActionPayload;
template <ActionEnums::ActionID Id>
using ActionPayloadT = typename ActionPayload<Id>::type;

#define TESSARY_ACTION_PAYLOAD(ID, TYPE)               \
    template <>                                        \
    struct ActionPayload<ActionEnums::ActionID::ID> {  \
        using type = TYPE;                             \
    }
TESSARY_ACTION_PAYLOAD(None, void);
TESSARY_ACTION_PAYLOAD(RefreshInventoryCount, TabInventoryId);  // the inventory that changed
TESSARY_ACTION_PAYLOAD(UpgradeItemCell, void);
TESSARY_ACTION_PAYLOAD(RefreshCoin, void);
TESSARY_ACTION_PAYLOAD(RefreshDiamond, void);
TESSARY_ACTION_PAYLOAD(RefreshAds, void);
TESSARY_ACTION_PAYLOAD(AddDiamondUI, int);  // the amount to add to the shown counter
TESSARY_ACTION_PAYLOAD(AddCoinUI, int);     // the amount to add to the shown counter
TESSARY_ACTION_PAYLOAD(RefreshAbility, int);  // the AbilityEnum::AbilityId bought
TESSARY_ACTION_PAYLOAD(RefreshGear, int);     // the GearEnum::GearId bought
TESSARY_ACTION_PAYLOAD(RefreshBoost, int);    // the BoostEnum::BoostId started or ended
TESSARY_ACTION_PAYLOAD(EquipItem, int);       // the TabInventoryId of the slot that changed, as an int
TESSARY_ACTION_PAYLOAD(EnemyKilled, bool);    // true when the enemy was the level's boss
TESSARY_ACTION_PAYLOAD(HeroDefeated, bool);   // true when the hero fell to a boss
TESSARY_ACTION_PAYLOAD(ItemCrafted, ItemEvent);  // the box made
TESSARY_ACTION_PAYLOAD(ItemMerged, ItemEvent);   // the item the merge made
TESSARY_ACTION_PAYLOAD(ItemDeleted, ItemEvent);  // the item dropped on the delete icon
TESSARY_ACTION_PAYLOAD(BalanceChanged, BalanceChange);
TESSARY_ACTION_PAYLOAD(OfflineCollected, int);  // the seconds of absence paid
TESSARY_ACTION_PAYLOAD(LevelReached, int);      // the new battle level
#undef TESSARY_ACTION_PAYLOAD

// The payload type of a runtime id (typeid(void) for none, and for an id outside the enum).
const std::type_info& ActionPayloadType(ActionEnums::ActionID id);
