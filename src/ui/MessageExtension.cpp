/*
 * Passes message requests on to the UIMessage panel and picks the text for a full inventory tab or
 * a price that cannot be paid. The panel is looked up again on each call and no pointer is kept,
 * so nothing here depends on when the panel is created or destroyed. The two text pickers go
 * through the plain-text DisplayMessage, so they share its short-lived plate, where a new message
 * replaces the one still showing.
 */
#include "ui/MessageExtension.h"

#include "texts/AppLanguages.h"
#include "ui/UIMessage.h"

void MessageExtension::DisplayMessage(const std::string& message) {
    if (UIMessage* m = UIMessage::FindInstance()) m->DisplayMessage(message);
}

// The panel ignores this while a card is fully shown, so new values need a CloseMessage first.
// block_change is a fraction, which the panel multiplies by 100.
void MessageExtension::DisplayMessage(const engine::Sprite* icon, int lvl, const std::string& ability,
                                      float block_change, int def, int min_damage, int max_damage, int hp) {
    if (UIMessage* m = UIMessage::FindInstance()) {
        m->DisplayMessage(icon, lvl, ability, block_change, def, min_damage, max_damage, hp);
    }
}

void MessageExtension::DisplayItemCard(const engine::Sprite* icon, const ItemCardContent& content) {
    if (UIMessage* m = UIMessage::FindInstance()) m->DisplayItemCard(icon, content);
}

void MessageExtension::CloseMessage() {
    if (UIMessage* m = UIMessage::FindInstance()) m->CloseMessage();
}

bool MessageExtension::IsEnabledInformationEquipment() {
    UIMessage* m = UIMessage::FindInstance();
    return m == nullptr || m->IsEnabledInformation();
}

void MessageExtension::EnableWarningBoss() {
    if (UIMessage* m = UIMessage::FindInstance()) m->EnableWarningBoss();
}

void MessageExtension::MessageFullInventory(TabInventoryId id) {
    switch (id) {
        case TabInventoryId::Weapons: DisplayMessage(AppLanguages::Text_Not_Space_Weapon); break;
        case TabInventoryId::Armor: DisplayMessage(AppLanguages::Text_Not_Space_Armor); break;
        case TabInventoryId::Shield: DisplayMessage(AppLanguages::Text_Not_Space_Shield); break;
        case TabInventoryId::Trinket: DisplayMessage(AppLanguages::Text_Not_Space_Trinket); break;
        default: DisplayMessage(AppLanguages::Text_Unknown); break;
    }
}

// UIMessage::OnCreated hands this to AppManager as its currency message. Ads gets a text about
// availability, not about a short balance.
void MessageExtension::MessageNotCurrency(Currency::CurrencyId currencyId) {
    switch (currencyId) {
        case Currency::CurrencyId::Ads: DisplayMessage(AppLanguages::Text_Ad_Not_Available); break;
        case Currency::CurrencyId::Gems: DisplayMessage(AppLanguages::Text_Not_Enough_Gem); break;
        case Currency::CurrencyId::Coins: DisplayMessage(AppLanguages::Text_Not_Enough_Coin); break;
        default: DisplayMessage(AppLanguages::Text_Unknown); break;
    }
}
