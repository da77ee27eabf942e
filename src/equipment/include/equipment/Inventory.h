#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameIds.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "services/Singleton.h"

class EquipmentIcon;
class GiftBox;
class INode;
class UIInventory;
class UIMid;
namespace engine {
class Camera;
class Transform;
struct Sprite;
}  // namespace engine

// The four inventories below the battle: the loose items and closed craft boxes of each kind,
// the touch handling that drags, merges, swaps, equips and deletes items, and the mirror of
// every change in the save record. Only the current tab's objects are shown and touched.
class Inventory : public Singleton<Inventory> {
public:
    // --- Set in the scene -------------------------------------------------------------------
    // Half the size of an object's hit box, also the margin kept from the screen's side edges.
    float half_width_item_grid = 0.5f;
    float half_height_item_grid = 0.5f;
    engine::Ref<engine::Transform> transform_region_top_left;
    engine::Ref<engine::Transform> transform_region_bottom_right;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> transform_tab_weapon;
    engine::Ref<engine::Transform> transform_tab_armor;
    engine::Ref<engine::Transform> transform_tab_shield;
    engine::Ref<engine::Transform> transform_tab_trinket;
    std::shared_ptr<const EquipmentIcon> weapon_icons;
    std::shared_ptr<const EquipmentIcon> armor_icons;
    std::shared_ptr<const EquipmentIcon> shield_icons;
    std::shared_ptr<const EquipmentIcon> trinket_icons;
    engine::Ref<UIMid> _UiMid;              // found in the scene when left empty
    engine::Ref<UIInventory> _UiInventory;  // likewise

    // --- Runtime ----------------------------------------------------------------------------
    TabInventoryId tab_inventory_id = TabInventoryId::None;
    engine::Ref<engine::Transform> transform_tab;
    // The lists own nothing: the objects belong to the pools.
    std::vector<engine::Ref<INode>> weapons, armor, shield, trinket;
    std::vector<engine::Ref<INode>> weapons_box, armor_box, shield_box, trinket_box;
    engine::Ref<INode> nodeHold;
    engine::Ref<INode> target_node;
    engine::Vec3 begin_position{}, drag_position{}, offset_position{};
    engine::Vec3 position_region_top_left{}, position_region_bottom_right{};
    bool is_ready = false;
    bool is_touch_begin = false;
    bool is_touch_drag = false;
    bool isHoldItem = false;
    bool isFromBags = false;  // the held item came from the inventory, not from a slot
    bool is_update = false;

    // --- Operations -------------------------------------------------------------------------
    void SwitchTab(TabInventoryId id);
    TabInventoryId GetTabId() const { return tab_inventory_id; }
    // A loose item of `level` in inventory `id` at `position`; nullptr for an id outside 1-4 or
    // an empty pool (nothing is counted or saved then). Loading skips the pop and the save.
    INode* InstanceEquipmentIcon(int level, TabInventoryId id, engine::Vec3 position, bool is_load);
    GiftBox* InstanceBox(int level, TabInventoryId tab, engine::Vec3 position, bool is_load);
    // A craft box in the current inventory; false (nothing spent) with no tab, a full
    // inventory, or no box to be had from the pool.
    bool InstanceCraftItem();
    // A reward box of `level`: into the shown tab when it has room, else the first kind with
    // room (weapons, armor, shields, trinkets). False, and nothing made, when all are full.
    bool GiveBox(int level);
    // Whether the current inventory is full; shows its no-space message when it is.
    bool NoticeMaxEquipmentInInventory();
    // Take the object out of the runtime list and its level out of the saved list (only when
    // the object was in the list); the counter is left alone.
    void RemoveItemInTab(INode* item, TabInventoryId tab);
    void RemoveBoxInTab(INode* item, TabInventoryId tab);
    void DecreaseCountInventory(TabInventoryId id);
    engine::Vec3 GetRandomPosition() const;
    // A place of the drop region that keeps clear of the objects already in inventory `id`
    // (InventoryLayout); new, returned and loaded objects lie there.
    engine::Vec3 GetFreePosition(TabInventoryId id) const;
    // The object drawn on top at the point: boxes over items, a later object over an earlier one.
    INode* GetItemWithPosition(engine::Vec3 position, TabInventoryId id) const;
    // The same without `skip`: what a drop of the item in the finger lands on.
    INode* GetItemWithPosition(engine::Vec3 position, TabInventoryId id, const INode* skip) const {
        return ItemUnder(position, id, skip);
    }
    bool IsPositionInRangeGrid(engine::Vec3 position) const;
    INode* GetEquipments(int index, TabInventoryId id) const;
    bool IsTabFullItem() const;
    bool IsTabHaveItem() const;
    // A random loose item's position in the current tab, or Vector::Vector3Null.
    engine::Vec3 GetPositionAnItem() const;
    // The first pair of equal-level items of the current tab (list order), or empty.
    std::vector<engine::Vec3> GetRandomPositionTwoItemInTabWithSameLevel() const;
    void ForceUnboxInTab();
    // Merges `held` into `target` (two loose items of one level below the maximum, of inventory
    // `tab`) with the merge animation; touches wait meanwhile. `done` runs when the merged item
    // has popped back.
    void MergeItems(INode* held, INode* target, TabInventoryId tab, std::function<void()> done = {});
    // Changes whenever a list changes or another tab is shown: panels that show something of the
    // inventory look again only then.
    std::uint32_t lists_revision() const { return lists_revision_; }
    const engine::Sprite* GetWeaponIcon(int level) const;
    const engine::Sprite* GetArmorIcon(int level) const;
    const engine::Sprite* GetShieldIcon(int level) const;
    const engine::Sprite* GetTrinketIcon(int level) const;
    engine::Vec3 ConvertScreenTouchToPoint() const;
    engine::Vec3 ConvertTouchToPoint(engine::Vec2 touch_position) const;
    void SetUIEquipment(UIMid* ui);

    // The counter (items and boxes) and the capacity (base slots and gear slots) of a kind.
    static int Count(TabInventoryId id);
    // The kind's name in automation names and summaries ("weapon", "armor", "shield", "trinket").
    static const char* KindName(TabInventoryId id);
    // The highest item level of the kind in the configuration.
    static int MaxLevel(TabInventoryId id);
    static int Capacity(TabInventoryId id);
    // The runtime lists of a kind; nullptr for other ids.
    std::vector<engine::Ref<INode>>* Items(TabInventoryId id);
    std::vector<engine::Ref<INode>>* Boxes(TabInventoryId id);
    const std::vector<engine::Ref<INode>>* Items(TabInventoryId id) const;
    const std::vector<engine::Ref<INode>>* Boxes(TabInventoryId id) const;

    // Reports each press of the pointer (the tutorial listens); installed by the scene.
    static inline std::function<void()> on_tap_any_where;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Init();
    void InitEquipment();
    void InitBox();
    engine::Transform* TabParent(TabInventoryId id) const;
    INode* ItemUnder(engine::Vec3 point, TabInventoryId id, const INode* skip) const;
    static int* Counter(TabInventoryId id);
    UIMid* Mid();
    UIInventory* Tabs();

    void HandlePress();
    void HandleRelease();
    void HandleHold();
    void ShowCard(const INode& node);
    void DropHeld(INode* held, engine::Vec3 d);
    void Merge(INode* held, INode* target);
    void Swap(INode* held, INode* target);
    void PutBackIntoSlot(INode* item, TabInventoryId tab, int level);
    void TakeOutOfBag(TabInventoryId id);
    void Equip(TabInventoryId tab, int level);
    void PostCount(TabInventoryId tab) const;
    void PostEquip(TabInventoryId tab) const;
    void Release(INode* node, TabInventoryId tab);
    // After any change of a kind's lists: the script names and the drawing order follow them.
    void ListsChanged(TabInventoryId id);
    void RegisterSummary();

    // Script names currently given per kind (items, boxes), so shrinking lists clear theirs.
    int named_items_[5] = {0, 0, 0, 0, 0};
    int named_boxes_[5] = {0, 0, 0, 0, 0};
    bool card_shown_this_release_ = false;
    std::uint32_t lists_revision_ = 0;
};
