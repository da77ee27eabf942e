#pragma once

#include <string>

#include "core/GameIds.h"
#include "engine/Sprite.h"

struct ItemCardContent;

// How the game shows messages. Every call finds the message panel on its own and does nothing
// when the scene has none.
class MessageExtension {
public:
    MessageExtension() = delete;

    static void DisplayMessage(const std::string& message);
    static void DisplayMessage(const engine::Sprite* icon, int lvl, const std::string& ability, float block_change,
                               int def, int min_damage, int max_damage, int hp);
    // The captioned item card (ItemCardContent, UIMessage.h).
    static void DisplayItemCard(const engine::Sprite* icon, const ItemCardContent& content);
    static void CloseMessage();
    // True when the card is shown, and also when there is no message panel at all (so callers
    // do not try to show it).
    static bool IsEnabledInformationEquipment();
    static void EnableWarningBoss();
    // "No space for ..." of an inventory tab.
    static void MessageFullInventory(TabInventoryId id);
    // Why a price in this currency cannot be paid.
    static void MessageNotCurrency(Currency::CurrencyId currencyId);
};
