/*
 * Fills the character dialog each time it is enabled: first the four equipment icons from the
 * levels in UserData, then the stat texts from the static values of Player. The icons need only
 * the user data, while the texts need a running game with a player; without one the dialog is
 * disabled again before any text is written. Widgets that are not set are skipped by the helpers.
 */
#include "equipment/CharInformation.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "core/UserData.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/DialogExtension.h"

namespace {

// A level without a sprite disables the image, so a picture from an earlier level cannot stay
// visible.
void Show(engine::Image* image, const EquipmentIcon& icons, int level) {
    if (image == nullptr) return;
    const engine::Sprite* sprite = icons.GetIcon(level);
    image->SetSprite(sprite);
    image->SetEnabled(sprite != nullptr);  // an empty slot shows nothing
}

void Write(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->SetText(std::move(value));
}

// A whole number, halves away from zero.
long long Whole(float value) {
    const double rounded = std::round(static_cast<double>(value));
    return rounded == 0.0 ? 0 : static_cast<long long>(rounded);
}

// A fraction as a percentage: the single-precision product in general form (at most 7
// significant digits, no trailing zeros: 0.125 shows as 12.5%).
std::string Percent(float fraction) {
    return fmt::format("{:.7g}%", static_cast<double>(fraction * 100.f));
}

}  // namespace

void CharInformation::Enable() {
    DialogBase::Enable();
    const UserData* data = UserData::Instance.get();
    // Without user data each slot is drawn as level 0, the level an emptied slot is given.
    Show(weapon.get(), weapon_icon, data ? data->weapon_equipment_char_level : 0);
    Show(armor.get(), armor_icon, data ? data->armor_equipment_char_level : 0);
    Show(shield.get(), shield_icon, data ? data->shield_equipment_char_level : 0);
    Show(trinket.get(), trinket_icon, data ? data->trinket_equipment_char_level : 0);

    GameManager* game = GameManager::FindInstance();
    if (game == nullptr || game->GetPlayer() == nullptr) {
        DialogExtension::DisableDialog(DialogEnum::DialogId::CharInfor);
        // The return keeps Player's static values from being shown when no player exists to own
        // them.
        return;
    }
    Write(txt_dmg, fmt::format("{} - {}", Whole(Player::MIN_DAMAGE.Value()), Whole(Player::MAX_DAMAGE.Value())));
    Write(txt_def, Player::PHYSIC_DEFENSE.ToString());
    Write(txt_spd, fmt::format("{:.2f}", static_cast<double>(Player::SPD.Value())));
    Write(txt_block_change, Percent(Player::BLOCK_CHANGE.Value()));
    Write(txt_leech_life, Percent(Player::LEECH_LIFE.Value()));
    Write(txt_crit_rate, Percent(Player::CRITICAL_CHANGE.Value()));
    Write(txt_crit_damage, Percent(Player::CRITICAL_DAMAGE.Value()));
    Write(txt_hp, fmt::format("{:.1f} / {:.1f}", static_cast<double>(Player::CURRENT_HP),
                              static_cast<double>(Player::HP.Value())));
}

void CharInformation::InteractClose() { DialogExtension::CloseDialog(DialogEnum::DialogId::CharInfor); }
