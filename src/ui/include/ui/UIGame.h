#pragma once

#include <functional>

#include "core/GameIds.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "services/Singleton.h"

class UITop;
class PlayPanel;
namespace engine { class Image; }

// What the root asks of the bottom bar, which is built from a module above the interface shell.
class CraftBoxPanel {
public:
    virtual ~CraftBoxPanel() = default;
    virtual engine::Vec3 GetPositionCraftBox() const = 0;
    virtual bool IsHaveItemCraftAvailable() const = 0;
};

// What the root asks of the equipment bags panel, likewise built above the shell.
class EquipmentBagsPanel {
public:
    virtual ~EquipmentBagsPanel() = default;
    virtual engine::Vec3 GetBagPosition(TabInventoryId id) const = 0;
};

// The root of the game screen's panels and the full-screen fade. Other parts ask it where things
// are on screen (the counters that sparks fly to, the boss button the tutorial points at).
class UIGame : public Singleton<UIGame> {
public:
    // Scene data.
    engine::Ref<UITop> ui_top;
    engine::Ref<engine::Component> ui_bottom;  // the bottom bar (craft button, dialog buttons)
    engine::Ref<engine::Component> ui_mid;     // the equipment bags panel
    engine::Ref<PlayPanel> ui_play;           // the play panel (level bar, boss button)
    engine::Ref<engine::Image> image_transition;

    static constexpr float kFadeSeconds = 0.35f;

    // Fades to black and back; on_started runs at the darkest moment.
    void DoTransition(std::function<void()> on_started);
    // Fades to black and stays black; onCompleted runs when black.
    void DoBlackScreen(std::function<void()> onCompleted);
    engine::Vec3 GetDiamondIconPosition() const;
    engine::Vec3 GetGoldIconPosition() const;
    bool IsBossEnabled() const;
    engine::Vec3 GetPositionIconBoss() const;
    void InteractPauseGame() {}

    // The bottom bar and the bags panel; each is held with its component's liveness.
    template <class Panel>
    void SetBottom(Panel* panel) {
        ui_bottom = engine::Ref<engine::Component>(panel);
        bottom_ = panel;
    }
    template <class Panel>
    void SetMid(Panel* panel) {
        ui_mid = engine::Ref<engine::Component>(panel);
        mid_ = panel;
    }
    // The craft button's progress image (the tutorial points at it); (0, 0, 0) without a bar.
    engine::Vec3 GetPositionCraftBox() const;
    // Whether the bottom bar has at least one craft waiting.
    bool IsHaveCraftItemAvailable() const;
    // The world position of a bag of the middle panel; (0, 0, 0) without a panel.
    engine::Vec3 GetBagEquipmentPosition(TabInventoryId tab_id) const;

private:
    const CraftBoxPanel* Bottom() const { return ui_bottom ? bottom_ : nullptr; }
    const EquipmentBagsPanel* Mid() const { return ui_mid ? mid_ : nullptr; }
    void FadeTo(float alpha, std::function<void()> done);

    const CraftBoxPanel* bottom_ = nullptr;
    const EquipmentBagsPanel* mid_ = nullptr;
};
