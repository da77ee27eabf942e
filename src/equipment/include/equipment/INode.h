#pragma once

#include <cstdint>
#include <vector>

#include "core/GameIds.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

struct Ability;
class FitSpriteRender;
namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

// An object lying in an inventory: a loose item of some level, or a closed craft box. Objects
// come from the global pools and go back to them; `index` tells two objects apart.
class INode : public engine::Component {
public:
    // Set in the object template: the renderer that draws the object (on a child, so that its
    // pops and fits never touch the object's own transform) and the fit of its sprite.
    engine::Ref<engine::SpriteRenderer> icon;
    engine::Ref<FitSpriteRender> fitSprite;

    int index = 0;
    // The resting place (world units); hit tests use it. A drag moves only the drawn position.
    engine::Vec3 position{};
    int level = 0;
    bool is_busy = false;

    virtual void Init(int level);
    virtual int GetMinDamage() const { return 0; }
    virtual int GetMaxDamage() const { return 0; }
    virtual int GetHp() const { return 0; }
    virtual float GetBlockChange() const { return 0.f; }
    virtual int GetDef() const { return 0; }
    // The abilities of the item's record; nullptr when it has none.
    virtual const std::vector<Ability>* GetAbility() const { return nullptr; }
    virtual void TouchBusy() {}
    virtual void ReturnToPools() {}
    // The kind of equipment (for a box, the inventory it lies in).
    virtual TabInventoryId Kind() const { return TabInventoryId::None; }

    void SetPosition(engine::Vec3 value) { position = value; }
    // Moves the drawn object only; `position` stays.
    void SetRendererPosition(engine::Vec3 value);
    void SetBusy(bool flag) { is_busy = flag; }
    int GetIndex() const { return index; }
    engine::Vec3 GetPosition() const { return position; }
    int GetLevel() const { return level; }
    bool IsBusy() const { return is_busy; }
    const engine::Sprite* GetIcon() const;
    void SetIcon(const engine::Sprite* sprite);
    // The put-down pop on the icon.
    void FxInit();
    // Draws the object over the interface (while it is held) or back in the inventory.
    void SetHeld(bool held);

    // Changes each time the object goes back to its pool, so an animation started on an earlier
    // use can tell that the object is no longer the one it moved.
    std::uint32_t generation() const { return generation_; }

    static constexpr const char* kLayer = "Inventory";
    static constexpr const char* kHeldLayer = "InventoryHeld";

protected:
    void Awake() override;
    void ReturnTo(int pool_id);

private:
    std::uint32_t generation_ = 0;
};
