#pragma once

#include <any>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIGame.h"

namespace engine {
class Image;
class Text;
}

// The bottom bar: the craft button with its countdown (one craft becomes ready per cooldown, up
// to a maximum waiting) and the buttons of the shop, gear skill, hero skill and boost dialogs.
// The crafts waiting are not saved: every game scene starts with none and a full countdown.
class UIBottom : public engine::Component, public CraftBoxPanel {
public:
    // Scene data.
    engine::Ref<engine::Text> text_number_craft_item;
    engine::Ref<engine::Image> image_craft_process;

    // The craft button: spends a waiting craft when the inventory shown makes a box of it.
    void InteractCraftItem();
    // Toggle their dialogs, then the click.
    void InteractShop();
    void InteractGears();
    void InteractSkills();
    void InteractBoost();

    bool IsHaveItemCraftAvailable() const override { return number_item_craft > 0; }
    engine::Vec3 GetPositionCraftBox() const override;
    // RefreshGear: the craft gear (id 1) sets the cooldown; other gears are ignored.
    void RefreshGear(const std::any& param);

    // Read access for tests and the automation summary.
    int NumberItemCraft() const { return number_item_craft; }
    int MaxItemCraft() const { return max_item_craft; }
    float TimeCraft() const { return time_craft; }
    float MaxTimeCraft() const { return max_time_craft; }
    bool IsCountdownRunning() const { return is_ready; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void RefreshLabel();

    float time_craft = 0.f;
    float max_time_craft = 0.f;
    int number_item_craft = 0;
    int max_item_craft = 0;
    bool is_ready = false;
    bool registered = false;
};
