/*
 * Runs the craft clock and the buttons of the bottom bar. LateUpdate counts time_craft down and
 * turns a finished period into one stored craft, until max_item_craft is reached and is_ready
 * stops the clock. InteractCraftItem spends a stored craft on a box from Inventory and lets the
 * clock run again. The RefreshGear event changes the period through CraftCooldown, and Awake calls
 * the same handler once itself.
 */
#include "equipment/UIBottom.h"

#include <fmt/format.h>

#include "core/Contains.h"
#include "core/CraftCooldown.h"
#include "core/GameConfig.h"
#include "core/UserData.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "equipment/Inventory.h"
#include "services/ActionEventDispatcher.h"
#include "services/AudioEnums.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "ui/DialogExtension.h"
#include "ui/MessageExtension.h"

namespace {
// The pointer form of any_cast matches the exact type and gives nullptr otherwise, so both types
// are tried and a foreign payload ends as 0 instead of an exception.
int GearOf(const std::any& param) {
    if (const auto* id = std::any_cast<int>(&param)) return *id;
    if (const auto* id = std::any_cast<GearEnum::GearId>(&param)) return static_cast<int>(*id);
    return 0;
}
}  // namespace

void UIBottom::Awake() {
    const GameConfig& config = *GameConfig::Instance;
    time_craft = max_time_craft = config.max_time_craft;
    number_item_craft = 0;
    max_item_craft = config.maximum_item_craft;
    is_ready = true;
    RefreshLabel();
    if (auto* bus = ActionEventDispatcher::FindInstance()) {
        bus->RegisterEvent(ActionEnums::ActionID::RefreshGear, ActionCallback::Bind(this, &UIBottom::RefreshGear));
        registered = true;
    }
    // Called directly, so the saved gear takes effect at startup even when no dispatcher exists.
    RefreshGear(std::any(static_cast<int>(GearEnum::GearId::DecreaseCraftCoolDown)));
}

void UIBottom::OnDestroy() {
    if (!registered) return;
    if (auto* bus = ActionEventDispatcher::Instance()) {
        bus->RemoveEvent(ActionEnums::ActionID::RefreshGear, ActionCallback::Bind(this, &UIBottom::RefreshGear));
    }
}

void UIBottom::RefreshGear(const std::any& param) {
    const int gear = GearOf(param);
    if (gear != static_cast<int>(GearEnum::GearId::DecreaseCraftCoolDown)) return;
    max_time_craft = CraftCooldown::ApplySavedGear();
    // A shorter period also cuts the running wait: with 6 s left and a new period of 4 s, 4 s
    // remain. This keeps the fill ratio from exceeding 1.
    if (time_craft > max_time_craft) time_craft = max_time_craft;
}

void UIBottom::LateUpdate() {
    if (!is_ready) return;
    time_craft -= engine::Time::deltaTime();
    if (engine::Image* fill = image_craft_process.get()) {
        // The fill shows the time left, so 2.5 s of 10 s gives 0.25. The test avoids a division by
        // a zero period.
        fill->SetFillAmount(max_time_craft > 0.f ? time_craft / max_time_craft : 0.f);
    }
    if (time_craft < 0.f) {
        // The overshoot is dropped, so a long frame adds one craft at most.
        time_craft = max_time_craft;
        number_item_craft += 1;
        if (number_item_craft >= max_item_craft) is_ready = false;
        if (engine::Image* fill = image_craft_process.get()) fill->SetFillAmount(max_time_craft > 0.f ? 1.f : 0.f);
        RefreshLabel();
    }
}

void UIBottom::RefreshLabel() {
    if (engine::Text* text = text_number_craft_item.get()) {
        text->SetText(fmt::format("{}/{}", number_item_craft, max_item_craft));
    }
}

void UIBottom::InteractCraftItem() {
    if (number_item_craft == 0) {
        MessageExtension::DisplayMessage(AppLanguages::Text_not_have_item);
    } else if (Inventory* inventory = Inventory::FindInstance()) {
        // The full inventory shows its own message; a craft is spent only for a box made.
        if (!inventory->NoticeMaxEquipmentInInventory() && inventory->InstanceCraftItem()) {
            number_item_craft -= 1;
            // After a full stock the clock starts with a whole period, since time_craft was reset
            // when it stopped. Below a full stock it was already running and goes on undisturbed.
            is_ready = true;
            RefreshLabel();
            SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Craft_item);
        }
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

void UIBottom::InteractShop() { DialogExtension::ToggleDialog(DialogEnum::DialogId::Shop); }
void UIBottom::InteractGears() { DialogExtension::ToggleDialog(DialogEnum::DialogId::Gears); }
void UIBottom::InteractSkills() { DialogExtension::ToggleDialog(DialogEnum::DialogId::Skills); }
void UIBottom::InteractBoost() { DialogExtension::ToggleDialog(DialogEnum::DialogId::Boost); }

engine::Vec3 UIBottom::GetPositionCraftBox() const {
    engine::Image* image = image_craft_process.get();
    if (image == nullptr) return {};
    if (engine::RectTransform* rect = image->rectTransform()) return rect->worldCenter();
    return image->transform()->position();
}
