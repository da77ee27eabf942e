/*
 * Runs the item inventory: it loads items and boxes from the user data, keeps them in one pair of
 * lists per kind, and turns touches into drags, merges, swaps, equips and deletions. Update reads
 * the press and release, HandleHold starts a drag, LateUpdate draws the held item, and
 * HandleRelease picks the outcome. Lists, counters and the saved data must change together, and
 * ListsChanged follows each change of a list. While an animation runs, is_ready is false and new
 * touches wait; its completion sets it again.
 */
#include "equipment/Inventory.h"

#include <any>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/UserData.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "equipment/DeleteUndo.h"
#include "equipment/EquipmentIcon.h"
#include "equipment/GiftBox.h"
#include "equipment/INode.h"
#include "equipment/InventoryLayout.h"
#include "equipment/ItemCard.h"
#include "equipment/UIInventory.h"
#include "equipment/UIMid.h"
#include "services/ActionEventDispatcher.h"
#include "services/ActionExtension.h"
#include "services/AudioEnums.h"
#include "services/Helper.h"
#include "services/PoolEnums.h"
#include "services/PoolGlobalExtension.h"
#include "services/SoundManagerExtension.h"
#include "services/Vector.h"
#include "texts/AppLanguages.h"
#include "ui/Dialog.h"
#include "ui/MessageExtension.h"

namespace {

constexpr float kDragThreshold = 0.1f;  // world units between press and hold before a drag
constexpr TabInventoryId kKinds[] = {TabInventoryId::Weapons, TabInventoryId::Armor, TabInventoryId::Shield,
                                     TabInventoryId::Trinket};

// Relies on the four kinds lying next to each other in the enum, with None outside that range.
bool IsKind(TabInventoryId id) { return id >= TabInventoryId::Weapons && id <= TabInventoryId::Trinket; }

Player* Hero() {
    GameManager* game = GameManager::FindInstance();
    return game ? game->GetPlayer() : nullptr;
}

void AddData(TabInventoryId tab, int level) {
    if (Player* hero = Hero()) hero->AddData(tab, level);
}

// Moves the drawing and leaves node->position alone. That field is the resting place, which a
// refused drop needs to send the item back.
void DrawAt(INode* node, engine::Vec3 at) {
    node->SetRendererPosition(engine::Vec3{at.x, at.y, 0.f});
}

// An object seen again in a completion: alive and still on the use the animation began with.
struct Held {
    engine::Ref<INode> ref;
    std::uint32_t generation = 0;
    explicit Held(INode* node) : ref(node), generation(node ? node->generation() : 0) {}
    // A pooled object stays alive after it is returned, so a live reference alone proves nothing.
    // ReturnTo raises the generation: a Held made at generation 4 gives null once the object has
    // gone back and stands at 5, even if it is in use again.
    INode* get() const {
        INode* node = ref.get();
        return node && node->generation() == generation ? node : nullptr;
    }
};

}  // namespace

const char* Inventory::KindName(TabInventoryId id) {
    switch (id) {
        case TabInventoryId::Weapons: return "weapon";
        case TabInventoryId::Armor: return "armor";
        case TabInventoryId::Shield: return "shield";
        case TabInventoryId::Trinket: return "trinket";
        case TabInventoryId::None: break;
    }
    return "none";
}

int Inventory::MaxLevel(TabInventoryId id) {
    const GameConfig& config = *GameConfig::Instance;
    switch (id) {
        case TabInventoryId::Weapons: return config.max_weapons_level;
        case TabInventoryId::Armor: return config.max_armor_level;
        case TabInventoryId::Shield: return config.max_shield_level;
        case TabInventoryId::Trinket: return config.max_trinket_level;
        case TabInventoryId::None: break;
    }
    return 0;
}

// --- Lifecycle ------------------------------------------------------------------------------

void Inventory::OnCreated() {
    // Init has to come first: it zeroes the counters that loading raises and sets the region in
    // which free places are sought. The tab is chosen last, since Init switches off all tab
    // parents and leaves no tab selected.
    Init();
    InitEquipment();
    InitBox();
    SwitchTab(TabInventoryId::Weapons);
    RegisterSummary();
}

void Inventory::OnDestroyed() { engine::Automation::UnregisterSummary("inventory"); }

void Inventory::Init() {
    tab_inventory_id = TabInventoryId::None;
    transform_tab.reset();
    is_ready = is_touch_begin = is_touch_drag = isHoldItem = isFromBags = is_update = false;
    nodeHold.reset();
    target_node.reset();
    for (TabInventoryId id : kKinds) {
        Items(id)->clear();
        Boxes(id)->clear();
        if (engine::Transform* parent = TabParent(id); parent && parent->gameObject()->activeSelf()) {
            parent->gameObject()->SetActive(false);
        }
        *Counter(id) = 0;
    }
    if (engine::Transform* tl = transform_region_top_left.get()) position_region_top_left = tl->position();
    if (engine::Transform* br = transform_region_bottom_right.get()) position_region_bottom_right = br->position();
    if (engine::Camera* cam = camera.get()) {
        // The region spans the visible width (the camera is centred on x = 0), less a margin.
        const float half_view = cam->aspect() * cam->orthographicSize();
        // Only x is replaced; y stays as the region markers gave it. With an aspect of 0.5, an
        // orthographic size of 5 and a half item width of 0.4, half_view is 2.5 and item centres
        // may lie between -2.1 and 2.1, so whole items stay in view.
        position_region_top_left.x = half_width_item_grid - half_view;
        position_region_bottom_right.x = half_view - half_width_item_grid;
    }
    is_ready = true;
}

void Inventory::InitEquipment() {
    UserData* user = UserData::Instance.get();
    if (user == nullptr) return;
    for (TabInventoryId id : {TabInventoryId::Weapons, TabInventoryId::Trinket, TabInventoryId::Shield,
                              TabInventoryId::Armor}) {
        // A copy: loading saves nothing, but the list must not be read while objects are made.
        const std::vector<int> levels = *user->GetEquipmentArrayLevel(id);
        for (int level : levels) {
            // Entries of zero or less are skipped. The load flag keeps the item from being written
            // to the user data a second time and leaves out the pop effect.
            if (level > 0) InstanceEquipmentIcon(level, id, GetFreePosition(id), true);
        }
    }
}

void Inventory::InitBox() {
    UserData* user = UserData::Instance.get();
    // Boxes come after the items, so GetFreePosition already sees the items' places when it looks
    // for room.
    if (user != nullptr) {
        for (TabInventoryId id : {TabInventoryId::Weapons, TabInventoryId::Trinket, TabInventoryId::Shield,
                                  TabInventoryId::Armor}) {
            const std::vector<int> levels = *user->GetBoxArrayLevel(id);
            for (int level : levels) {
                if (level > 0) InstanceBox(level, id, GetFreePosition(id), true);
            }
        }
    }
    // Runs even without user data, so that listeners get a count for each kind. This is also the
    // one naming and stacking that loading left out for each object.
    for (TabInventoryId id : {TabInventoryId::Shield, TabInventoryId::Armor, TabInventoryId::Weapons,
                              TabInventoryId::Trinket}) {
        ListsChanged(id);
        PostCount(id);
    }
}

// --- Lists, counters and lookups --------------------------------------------------------------

std::vector<engine::Ref<INode>>* Inventory::Items(TabInventoryId id) {
    // Gives null for None, so a caller that dereferences the result directly must have checked the
    // kind first.
    switch (id) {
        case TabInventoryId::Weapons: return &weapons;
        case TabInventoryId::Armor: return &armor;
        case TabInventoryId::Shield: return &shield;
        case TabInventoryId::Trinket: return &trinket;
        case TabInventoryId::None: break;
    }
    return nullptr;
}

std::vector<engine::Ref<INode>>* Inventory::Boxes(TabInventoryId id) {
    switch (id) {
        case TabInventoryId::Weapons: return &weapons_box;
        case TabInventoryId::Armor: return &armor_box;
        case TabInventoryId::Shield: return &shield_box;
        case TabInventoryId::Trinket: return &trinket_box;
        case TabInventoryId::None: break;
    }
    return nullptr;
}

const std::vector<engine::Ref<INode>>* Inventory::Items(TabInventoryId id) const {
    // The cast is harmless because the other overload just picks a member's address and changes
    // nothing.
    return const_cast<Inventory*>(this)->Items(id);
}

const std::vector<engine::Ref<INode>>* Inventory::Boxes(TabInventoryId id) const {
    return const_cast<Inventory*>(this)->Boxes(id);
}

int* Inventory::Counter(TabInventoryId id) {
    // The counters live in Contains, not in this object, which is why Init must reset them. Items
    // and boxes of a kind share one counter.
    switch (id) {
        case TabInventoryId::Weapons: return &Contains::Inventory_weapon_quantity;
        case TabInventoryId::Armor: return &Contains::Inventory_armor_quantity;
        case TabInventoryId::Shield: return &Contains::Inventory_shield_quantity;
        case TabInventoryId::Trinket: return &Contains::Inventory_trinket_quantity;
        case TabInventoryId::None: break;
    }
    return nullptr;
}

int Inventory::Count(TabInventoryId id) {
    const int* counter = Counter(id);
    return counter ? *counter : 0;
}

int Inventory::Capacity(TabInventoryId id) {
    const GameConfig& config = *GameConfig::Instance;
    switch (id) {
        // The limit is the configured size plus the places added later: 20 and 5 give 25. It is
        // compared with a count that includes unopened boxes.
        case TabInventoryId::Weapons: return config.max_weapons_in_inventory + Contains::Inventory_weapon_quantity_added;
        case TabInventoryId::Armor: return config.max_armor_in_inventory + Contains::Inventory_armor_quantity_added;
        case TabInventoryId::Shield: return config.max_shield_in_inventory + Contains::Inventory_shield_quantity_added;
        case TabInventoryId::Trinket:
            return config.max_trinket_in_inventory + Contains::Inventory_trinket_quantity_added;
        case TabInventoryId::None: break;
    }
    return 0;
}

engine::Transform* Inventory::TabParent(TabInventoryId id) const {
    switch (id) {
        case TabInventoryId::Weapons: return transform_tab_weapon.get();
        case TabInventoryId::Armor: return transform_tab_armor.get();
        case TabInventoryId::Shield: return transform_tab_shield.get();
        case TabInventoryId::Trinket: return transform_tab_trinket.get();
        case TabInventoryId::None: break;
    }
    return nullptr;
}

UIMid* Inventory::Mid() {
    // Looked up on first use and kept. The reference turns empty when the object is destroyed, so
    // the next call searches again.
    if (!_UiMid) _UiMid = engine::Ref<UIMid>(engine::FindObjectOfType<UIMid>());
    return _UiMid.get();
}

UIInventory* Inventory::Tabs() {
    if (!_UiInventory) _UiInventory = engine::Ref<UIInventory>(engine::FindObjectOfType<UIInventory>());
    return _UiInventory.get();
}

void Inventory::SetUIEquipment(UIMid* ui) {
    // An object that is already known and alive is kept; a later one does not replace it.
    if (!_UiMid) _UiMid = engine::Ref<UIMid>(ui);
}

void Inventory::SwitchTab(TabInventoryId id) {
    if (id == TabInventoryId::None) return;
    // Choosing the current tab again leaves its parent on instead of switching it off and on. On
    // the first call the old tab is None, whose parent is null.
    if (tab_inventory_id != id) {
        if (engine::Transform* old = TabParent(tab_inventory_id); old && old->gameObject()->activeSelf()) {
            old->gameObject()->SetActive(false);
        }
    }
    tab_inventory_id = id;
    ++lists_revision_;
    transform_tab = engine::Ref<engine::Transform>(TabParent(id));
    if (engine::Transform* parent = transform_tab.get(); parent && !parent->gameObject()->activeSelf()) {
        parent->gameObject()->SetActive(true);
    }
}

engine::Vec3 Inventory::GetRandomPosition() const {
    // The lower bound of y comes from the bottom right corner, as y grows upwards. Nothing checks
    // what already lies there, so the place may overlap an item.
    return engine::Vec3{engine::Random::Range(position_region_top_left.x, position_region_bottom_right.x),
                        engine::Random::Range(position_region_bottom_right.y, position_region_top_left.y), 0.f};
}

bool Inventory::IsPositionInRangeGrid(engine::Vec3 p) const {
    // The comparisons are strict, so a point exactly on the border counts as outside.
    return p.x > position_region_top_left.x && p.x < position_region_bottom_right.x &&
           p.y < position_region_top_left.y && p.y > position_region_bottom_right.y;
}

INode* Inventory::GetItemWithPosition(engine::Vec3 point, TabInventoryId id) const {
    return ItemUnder(point, id, nullptr);
}

INode* Inventory::ItemUnder(engine::Vec3 point, TabInventoryId id, const INode* skip) const {
    const auto* boxes = Boxes(id);
    const auto* items = Items(id);
    if (boxes == nullptr || items == nullptr) return nullptr;
    return InventoryLayout::TopAt(point, *boxes, *items, half_width_item_grid, half_height_item_grid, skip);
}

engine::Vec3 Inventory::GetFreePosition(TabInventoryId id) const {
    const auto* boxes = Boxes(id);
    const auto* items = Items(id);
    // Without a kind there are no lists to avoid, so any place in the region will do.
    if (boxes == nullptr || items == nullptr) return GetRandomPosition();
    const InventoryLayout::Region region{position_region_top_left.x, position_region_bottom_right.x,
                                         position_region_bottom_right.y, position_region_top_left.y};
    return InventoryLayout::FreePosition(region, half_width_item_grid, half_height_item_grid, *boxes, *items);
}

INode* Inventory::GetEquipments(int index, TabInventoryId id) const {
    const auto* items = Items(id);
    if (items == nullptr || index < 0 || index >= static_cast<int>(items->size())) return nullptr;
    return (*items)[static_cast<std::size_t>(index)].get();
}

bool Inventory::IsTabFullItem() const {
    // With no tab selected the answer is "full", so a caller that asks before adding something
    // will not add it.
    if (!IsKind(tab_inventory_id)) return true;
    return Count(tab_inventory_id) >= Capacity(tab_inventory_id);
}

bool Inventory::IsTabHaveItem() const {
    const auto* items = Items(tab_inventory_id);
    return items != nullptr && !items->empty();
}

engine::Vec3 Inventory::GetPositionAnItem() const {
    const auto* items = Items(tab_inventory_id);
    // Vector3Null stands for "no item" here, and again below when the picked reference is dead, so
    // callers must compare with it before using the place.
    if (items == nullptr || items->empty()) return Vector::Vector3Null;
    const int pick = engine::Random::Range(0, static_cast<int>(items->size()));
    INode* node = (*items)[static_cast<std::size_t>(pick)].get();
    return node ? node->position : Vector::Vector3Null;
}

std::vector<engine::Vec3> Inventory::GetRandomPositionTwoItemInTabWithSameLevel() const {
    const auto* items = Items(tab_inventory_id);
    if (items == nullptr) return {};
    // Takes the first pair in list order. For levels 1, 3, 2, 3 it returns the places of the
    // second and fourth items; without a pair the result is empty, so callers must check its size.
    for (std::size_t i = 0; i < items->size(); ++i) {
        const INode* first = (*items)[i].get();
        if (first == nullptr) continue;
        for (std::size_t j = i + 1; j < items->size(); ++j) {
            const INode* second = (*items)[j].get();
            if (second != nullptr && second->level == first->level) return {first->position, second->position};
        }
    }
    return {};
}

void Inventory::ForceUnboxInTab() {
    auto* boxes = Boxes(tab_inventory_id);
    if (boxes == nullptr) return;
    // Works on the front box each time because opening a box takes it out of this list; an index
    // or iterator would not survive that.
    while (!boxes->empty()) {
        const std::size_t before = boxes->size();
        INode* box = boxes->front().get();
        if (box == nullptr) {
            boxes->erase(boxes->begin());
            continue;
        }
        box->TouchBusy();
        // An unchanged size means the same box would be tried again without end, so the loop stops
        // and leaves the remaining boxes closed.
        if (boxes->size() >= before) break;  // the box could not open (no item in the pool)
    }
}

const engine::Sprite* Inventory::GetWeaponIcon(int level) const {
    return weapon_icons ? weapon_icons->GetIcon(level) : nullptr;
}
const engine::Sprite* Inventory::GetArmorIcon(int level) const {
    return armor_icons ? armor_icons->GetIcon(level) : nullptr;
}
const engine::Sprite* Inventory::GetShieldIcon(int level) const {
    return shield_icons ? shield_icons->GetIcon(level) : nullptr;
}
const engine::Sprite* Inventory::GetTrinketIcon(int level) const {
    return trinket_icons ? trinket_icons->GetIcon(level) : nullptr;
}

engine::Vec3 Inventory::ConvertScreenTouchToPoint() const {
    return ConvertTouchToPoint(engine::Pointer::screenPosition());
}

engine::Vec3 Inventory::ConvertTouchToPoint(engine::Vec2 touch_position) const {
    const engine::Camera* cam = camera.get();
    if (cam == nullptr) cam = engine::Camera::main();
    // Without any camera the screen coordinates are passed on as they are, not converted to world
    // units.
    if (cam == nullptr) return engine::Vec3{touch_position.x, touch_position.y, 0.f};
    const engine::Vec3 p = cam->ScreenToWorldPoint(touch_position);
    return engine::Vec3{p.x, p.y, 0.f};
}

// --- Creating and removing objects -------------------------------------------------------------

INode* Inventory::InstanceEquipmentIcon(int level, TabInventoryId id, engine::Vec3 position, bool is_load) {
    if (!IsKind(id)) return nullptr;
    // The item pools follow the same order as the kinds, two values higher: a kind of value 1
    // would use pool 3. Both enums must keep this offset when either changes.
    const auto pool = static_cast<PoolEnums::PoolGlobalId>(static_cast<int>(id) + 2);
    engine::Transform* t = PoolGlobalExtension::GetPool(pool, false);
    if (t == nullptr) return nullptr;
    INode* node = t->gameObject()->GetComponent<INode>();
    // A wrong object goes back to the pool before anything was counted, listed or saved, so a null
    // result leaves the inventory as it was.
    if (node == nullptr || node->Kind() != id) {
        PoolGlobalExtension::SetPool(pool, t);
        return nullptr;
    }
    // Passing false keeps the local scale of 1 that ReturnTo set. Keeping the world values instead
    // would change it under a scaled tab parent.
    t->SetParent(TabParent(id), false);
    // The count event is left to the callers, which often change the counter again before
    // listeners should see it.
    ++*Counter(id);
    node->Init(level);
    node->SetPosition(position);
    DrawAt(node, position);
    node->SetBusy(false);
    if (!is_load) node->FxInit();
    // Shown only after parent, level and place are set, so it does not flash up where its last use
    // ended.
    t->gameObject()->SetActive(true);
    Items(id)->emplace_back(node);
    if (!is_load) {
        if (UserData* user = UserData::Instance.get()) user->SetEquipment(level, id);
    }
    // Loading names and stacks each kind once at its end: per object it went over every
    // object made before (n * (n + 1) / 2 renames for n objects).
    if (!is_load) ListsChanged(id);
    return node;
}

GiftBox* Inventory::InstanceBox(int level, TabInventoryId tab, engine::Vec3 position, bool is_load) {
    if (!IsKind(tab)) return nullptr;
    engine::Transform* t = PoolGlobalExtension::GetPool(PoolEnums::PoolGlobalId::Box, false);
    if (t == nullptr) return nullptr;
    GiftBox* box = t->gameObject()->GetComponent<GiftBox>();
    if (box == nullptr) {
        PoolGlobalExtension::SetPool(PoolEnums::PoolGlobalId::Box, t);
        return nullptr;
    }
    t->SetParent(TabParent(tab), false);
    ++*Counter(tab);
    box->Init(level);
    box->SetPosition(position);
    DrawAt(box, position);
    // Being busy is what sets a box apart in touch handling: a press opens it at once, and an item
    // dropped on it neither merges nor swaps.
    box->SetBusy(true);
    box->SetTab(tab);
    if (!is_load) box->FxInit();
    t->gameObject()->SetActive(true);
    Boxes(tab)->emplace_back(box);
    if (!is_load) {
        if (UserData* user = UserData::Instance.get()) user->SetBox(level, tab);
    }
    if (!is_load) ListsChanged(tab);
    return box;
}

void Inventory::RemoveItemInTab(INode* item, TabInventoryId tab) {
    auto* items = Items(tab);
    if (items == nullptr || item == nullptr) return;
    for (auto it = items->begin(); it != items->end(); ++it) {
        // Only the list and the saved data are changed. The caller still has to return the object
        // to its pool and lower the counter.
        if (it->get() != item) continue;
        items->erase(it);
        // The saved list follows the runtime list, never more: an object removed twice takes
        // one level out of the save, not two.
        if (UserData* user = UserData::Instance.get()) user->RemoveEquipment(item->level, tab);
        ListsChanged(tab);
        // Must leave here, because the erase has made the iterator invalid.
        return;
    }
}

void Inventory::RemoveBoxInTab(INode* item, TabInventoryId tab) {
    auto* boxes = Boxes(tab);
    if (boxes == nullptr || item == nullptr) return;
    for (auto it = boxes->begin(); it != boxes->end(); ++it) {
        if (it->get() != item) continue;
        boxes->erase(it);
        if (UserData* user = UserData::Instance.get()) user->RemoveBox(item->level, tab);
        ListsChanged(tab);
        return;
    }
}

void Inventory::DecreaseCountInventory(TabInventoryId id) {
    // There is no lower limit, so call it exactly once for each object that leaves the inventory.
    if (int* counter = Counter(id)) --*counter;
}

bool Inventory::NoticeMaxEquipmentInInventory() {
    if (!IsKind(tab_inventory_id) || !IsTabFullItem()) return false;
    MessageExtension::MessageFullInventory(tab_inventory_id);
    return true;
}

bool Inventory::InstanceCraftItem() {
    // One copy of the tab is used throughout, so the box, the crafted event and the count all name
    // the same kind.
    const TabInventoryId tab = tab_inventory_id;
    if (!IsKind(tab) || Count(tab) >= Capacity(tab)) return false;
    // No box from the pool: nothing was made, so the waiting craft must not be spent.
    const int level = GameConfig::Instance->default_item_craft_level;
    if (InstanceBox(level, tab, GetFreePosition(tab), false) == nullptr) return false;
    ActionExtension::Post<ActionEnums::ActionID::ItemCrafted>(ItemEvent{tab, level});
    PostCount(tab);
    return true;
}

bool Inventory::GiveBox(int level) {
    // The open tab gets the first chance, then the fixed order. With a full armor tab open and
    // room among the weapons, the box goes to the weapons. The open tab occurs twice, which merely
    // skips it again when it is full.
    const TabInventoryId order[] = {tab_inventory_id, TabInventoryId::Weapons, TabInventoryId::Armor,
                                    TabInventoryId::Shield, TabInventoryId::Trinket};
    for (TabInventoryId tab : order) {
        if (!IsKind(tab) || Count(tab) >= Capacity(tab)) continue;
        // The other kinds would draw from the same box pool, so trying them after this failure is
        // pointless.
        if (InstanceBox(level, tab, GetRandomPosition(), false) == nullptr) return false;
        PostCount(tab);
        return true;
    }
    return false;
}

void Inventory::PostCount(TabInventoryId tab) const {
    if (auto* bus = ActionEventDispatcher::FindInstance())
        bus->PostEvent(ActionEnums::ActionID::RefreshInventoryCount, std::any(tab));
}

void Inventory::PostEquip(TabInventoryId tab) const {
    // The payload is an int here but a TabInventoryId in PostCount. std::any_cast needs the exact
    // type, so listeners of the two events must read them differently.
    if (auto* bus = ActionEventDispatcher::FindInstance())
        bus->PostEvent(ActionEnums::ActionID::EquipItem, std::any(static_cast<int>(tab)));
}

// Takes a loose item out of the inventory for good (deleted, equipped or back in its slot).
void Inventory::Release(INode* node, TabInventoryId tab) {
    // Removal comes first because it reads the item's level for the saved data, which has to
    // happen while the object is still on this use.
    RemoveItemInTab(node, tab);
    node->ReturnToPools();
    DecreaseCountInventory(tab);
}

void Inventory::Equip(TabInventoryId tab, int level) {
    // Writes the level to both the slot and the hero, which must agree. Callers send the equip
    // event themselves through PostEquip.
    if (UIMid* mid = Mid()) mid->SetEquipment(tab, level);
    AddData(tab, level);
}

// --- Touch handling ---------------------------------------------------------------------------

void Inventory::Update() {
    // A release the interface took (a tab, the hero-sheet button, the bottom bar) never reaches
    // the handling below, yet it closes the card as every other release does.
    if (engine::Input::GetPointerUp() && !engine::Pointer::GetUp()) MessageExtension::CloseMessage();
    if (!is_ready) return;
    if (engine::Pointer::GetDown() && !is_touch_begin) {
        // An open dialog keeps the touch from starting, yet the tap callback below still runs. A
        // press that opens a box returns before reaching it.
        if (!Dialog::IsEnabled) {
            begin_position = ConvertScreenTouchToPoint();
            INode* node = GetItemWithPosition(begin_position, tab_inventory_id);
            nodeHold = engine::Ref<INode>(node);
            if (node != nullptr && node->IsBusy()) {
                // A box opens on the press itself; that touch is not followed any further.
                nodeHold.reset();
                node->TouchBusy();
                return;
            }
            if (node != nullptr) {
                // Remembers where on the item the finger landed. Pressing at (1.2, 0.5) on an item
                // at (1, 0.4) gives (0.2, 0.1), so the item does not jump to the finger when the
                // drag begins.
                offset_position = begin_position - node->position;
                // isFromBags is true for an item that already lay in the inventory and false for
                // one dragged out of an equipment slot. Each way of ending a drag depends on it to
                // know where the item goes back to.
                isHoldItem = isFromBags = true;
            } else {
                offset_position = engine::Vec3{};
                isHoldItem = isFromBags = false;
            }
            is_touch_begin = true;
        }
        if (on_tap_any_where) on_tap_any_where();
    }
    // The release goes before the hold: it clears is_touch_begin, so the frame of the release
    // cannot start or continue a drag.
    if (engine::Pointer::GetUp()) HandleRelease();
    if (is_touch_begin) HandleHold();
}

void Inventory::ShowCard(const INode& node) {
    UIMid* mid = Mid();
    // Zero stands for nothing equipped, and is also used when the slots cannot be found.
    const int equipped = mid ? mid->GetLevelEquipment(node.Kind()) : 0;
    MessageExtension::DisplayItemCard(node.GetIcon(), ItemCard::Describe(node.Kind(), node.level, equipped));
}

void Inventory::HandleRelease() {
    bool card_shown = false;
    if (is_touch_begin) {
        const engine::Vec3 point = ConvertScreenTouchToPoint();
        INode* held = nodeHold.get();
        // After a drag the held item is in the finger, not under it: its resting place must not
        // hide an item it overlaps (a drop onto an overlapping twin would fly back unmerged).
        INode* target = ItemUnder(point, tab_inventory_id, is_touch_drag && isHoldItem ? held : nullptr);
        target_node = engine::Ref<INode>(target);
        // With the offset (0.2, 0.1), a release at (3.2, 2.1) puts the centre at (3, 2). When no
        // item was pressed the offset is zero and this is the finger's own position.
        const engine::Vec3 d = point - offset_position;  // where the held item's centre is
        begin_position = d;
        // A press and release on the same item without a drag is a tap and opens the card. If a
        // card is already open, card_shown stays false and the tap closes it instead.
        if (target != nullptr && !is_touch_drag && held != nullptr && target->GetIndex() == held->GetIndex()) {
            if (!MessageExtension::IsEnabledInformationEquipment()) {
                ShowCard(*target);
                card_shown = true;
            }
        } else if (!isHoldItem) {
            // Nothing is held, so a release over an equipment slot just opens the tab of that
            // kind.
            UIMid* mid = Mid();
            const TabInventoryId bag = mid ? mid->GetBagInventoryId(d) : TabInventoryId::None;
            if (bag != TabInventoryId::None) {
                SwitchTab(bag);
                if (UIInventory* tabs = Tabs()) tabs->SwitchTab(bag);
                SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
            }
        } else if (held != nullptr && (target == nullptr || target->IsBusy() || target == held)) {
            DropHeld(held, d);
        } else if (held != nullptr) {
            // The target is a different, loose item of the open tab. Equal levels merge, unequal
            // ones change places.
            if (target->level == held->level) {
                Merge(held, target);
            } else {
                Swap(held, target);
            }
        }
        // Cleared after the outcome was chosen, as the branches above still read these flags. The
        // animations they started go on by themselves.
        is_touch_begin = is_touch_drag = isHoldItem = false;
        is_update = false;
    }
    // Every release closes the card, except the one that has just opened it. A card still
    // popping in closes when its pop-in ends.
    if (!card_shown) MessageExtension::CloseMessage();
}

void Inventory::HandleHold() {
    drag_position = ConvertScreenTouchToPoint();
    if (!is_touch_drag) {
        // A drag starts when either axis reaches the threshold: 0.12 to the side is enough with no
        // vertical movement. Until then begin_position is still the point of the press.
        if (std::fabs(begin_position.x - drag_position.x) < kDragThreshold &&
            std::fabs(begin_position.y - drag_position.y) < kDragThreshold) {
            return;
        }
        // Set before the slot is looked up, so a drag that began on empty ground is examined once
        // and not again in each frame of the touch.
        is_touch_drag = true;
        if (!isHoldItem) {
            UIMid* mid = Mid();
            // Asks about the point of the press, not the present one, as the finger may have left
            // the slot by the time the threshold is reached.
            const TabInventoryId bag = mid ? mid->GetBagInventoryId(begin_position) : TabInventoryId::None;
            if (bag == TabInventoryId::None) return;
            TakeOutOfBag(bag);
        }
        // The held layer is drawn over the canvases, so the item stays visible while it passes
        // over the interface.
        if (INode* held = isHoldItem ? nodeHold.get() : nullptr) held->SetHeld(true);
        MessageExtension::CloseMessage();
    }
    if (isHoldItem) is_update = true;
}

void Inventory::LateUpdate() {
    if (!is_update) return;
    is_update = false;
    INode* held = nodeHold.get();
    if (held == nullptr) return;
    // From here on begin_position is the centre of the dragged item. The resting place in
    // held->position is not touched.
    begin_position = drag_position - offset_position;
    DrawAt(held, begin_position);
}

void Inventory::TakeOutOfBag(TabInventoryId id) {
    UIMid* mid = Mid();
    if (mid == nullptr) return;
    // The tab must change first: the new item hangs under that tab's parent, and the release
    // handling works on the open tab.
    SwitchTab(id);
    if (UIInventory* tabs = Tabs()) tabs->SwitchTab(id);
    const int level = mid->GetLevelEquipment(id);
    if (level <= 0) return;
    // The slot is emptied only once its item exists in the inventory.
    INode* node = InstanceEquipmentIcon(level, id, drag_position, false);
    if (node == nullptr) return;
    nodeHold = engine::Ref<INode>(node);
    mid->SetEquipment(id, 0);
    AddData(id, 0);
    // From now on the touch is handled like one that pressed an item, except that isFromBags sends
    // a refused drop back to the slot.
    isHoldItem = true;
    isFromBags = false;
    PostEquip(id);
}

// Ends a drag that hit no loose item. The region is tested first, then the delete place, then the
// slot of the item's kind; anything else, such as a drop on a box, sends the item back where it
// came from.
void Inventory::DropHeld(INode* held, engine::Vec3 d) {
    const TabInventoryId tab = tab_inventory_id;
    const int level = held->level;
    UIMid* mid = Mid();
    // The completions may run after this object or the item is gone, so they hold checked
    // references instead of raw pointers.
    engine::Ref<Inventory> self(this);
    Held node(held);
    if (IsPositionInRangeGrid(d) && !target_node) {
        // Put down where it was released.
        is_ready = false;
        held->SetPosition(d);
        DrawAt(held, d);
        held->SetHeld(false);
        nodeHold.reset();
        // An item taken out of a slot raised the counter without an event; now that it stays,
        // listeners must be told. An item merely moved changes no count.
        if (!isFromBags) PostCount(tab);
        engine::SpriteRenderer* renderer = held->icon.get();
        if (renderer == nullptr) {
            // Without a picture there is no pop whose completion could release the input, so it is
            // released here.
            is_ready = true;
            return;
        }
        Helper::FxPutNode(renderer->transform(), [self] {
            if (Inventory* inv = self.get()) inv->is_ready = true;
        });
    } else if (mid != nullptr && mid->IsTouchDeleteItem(d)) {
        ActionExtension::Post<ActionEnums::ActionID::ItemDeleted>(ItemEvent{tab, level});
        // Place and level are copied before Release hands the object to the pool, where its fields
        // may be set for another use.
        const engine::Vec3 was = held->position;
        Release(held, tab);
        nodeHold.reset();
        PostCount(tab);
        if (DeleteUndo* undo = DeleteUndo::FindInstance()) undo->Offer(tab, level, was);
    } else if (mid != nullptr && mid->IsTouchBagEquipment(tab, d)) {
        // The item goes into the slot; what the slot held comes back into the inventory.
        RemoveItemInTab(held, tab);
        held->ReturnToPools();
        nodeHold.reset();
        const int previous = mid->GetLevelEquipment(tab);
        // Must happen before Equip overwrites the slot. With a count of 5, the old item makes it 6
        // and the decrease below brings it back to 5; with an empty slot it ends at 4.
        if (previous >= 1) InstanceEquipmentIcon(previous, tab, GetFreePosition(tab), false);
        Equip(tab, level);
        DecreaseCountInventory(tab);
        PostCount(tab);
        SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Wear_Equipment);
        PostEquip(tab);
    } else if (isFromBags) {
        // Back to its place.
        is_ready = false;
        // held->position still holds the resting place, as dragging moved only the drawing. The
        // item keeps its held layer until it has landed.
        Helper::FxMoveNode(held->position, held->transform(), [self, node] {
            Inventory* inv = self.get();
            if (inv == nullptr) return;
            inv->is_ready = true;
            if (INode* n = node.get()) {
                DrawAt(n, n->position);
                n->SetHeld(false);
            }
            inv->nodeHold.reset();
        });
    } else {
        // Back into the slot it came from.
        is_ready = false;
        // Lists, counter and saved data drop the item before it flies, so it can no longer be
        // found as a target on the way.
        RemoveItemInTab(held, tab);
        DecreaseCountInventory(tab);
        PostCount(tab);
        const engine::Vec3 bag = mid != nullptr ? mid->GetBagPosition(tab) : held->position;
        Helper::FxMoveNode(bag, held->transform(), [self, node, tab, level] {
            Inventory* inv = self.get();
            if (inv == nullptr) return;
            inv->is_ready = true;
            if (INode* n = node.get()) n->ReturnToPools();
            // Runs even if the object has gone, using the captured level. The item is already out
            // of the lists, so skipping this would lose it.
            inv->Equip(tab, level);
            inv->nodeHold.reset();
            inv->PostEquip(tab);
        });
    }
}

void Inventory::PutBackIntoSlot(INode* item, TabInventoryId tab, int level) {
    // The object may be missing when the animation ends; the slot, the events and the counter are
    // brought up to date all the same.
    if (item != nullptr) {
        RemoveItemInTab(item, tab);
        item->ReturnToPools();
    }
    Equip(tab, level);
    PostEquip(tab);
    DecreaseCountInventory(tab);
    PostCount(tab);
}

void Inventory::Merge(INode* held, INode* target) {
    const TabInventoryId tab = tab_inventory_id;
    const int level = target->level;
    // Copied because the completion runs later, when the member may already describe another
    // touch.
    const bool from_bags = isFromBags;
    engine::Ref<Inventory> self(this);
    Held moving(held);
    // With a maximum of 10, two items of level 9 become one of 10, while two of level 10 are
    // refused and the held one returns.
    if (level >= MaxLevel(tab)) {
        MessageExtension::DisplayMessage(AppLanguages::Text_max_level_item);
        is_ready = false;
        target_node.reset();
        Helper::FxMoveNode(held->position, held->transform(), [self, moving, tab, level, from_bags] {
            Inventory* inv = self.get();
            if (inv == nullptr) return;
            inv->is_ready = true;
            INode* n = moving.get();
            if (from_bags) {
                if (n != nullptr) {
                    DrawAt(n, n->position);
                    n->SetHeld(false);
                }
            } else {
                // Taking the item out emptied the slot, so it must be filled again. The captured
                // level fits the held item too, since only equal levels get here.
                inv->PutBackIntoSlot(n, tab, level);
            }
            inv->nodeHold.reset();
        });
        return;
    }
    MergeItems(held, target, tab);
}

// Brings the held item to the target, consumes it and raises the target by one level. The optional
// done runs at the end, after the input has been released.
void Inventory::MergeItems(INode* held, INode* target, TabInventoryId tab, std::function<void()> done) {
    const int level = target->level;
    engine::Ref<Inventory> self(this);
    Held moving(held);
    is_ready = false;
    held->SetHeld(false);
    Held into(target);
    Helper::FxMergeTwo(target->position, held->transform(), target->transform(),
                       [self, moving, into, tab, level, done = std::move(done)] {
        Inventory* inv = self.get();
        if (inv == nullptr) return;
        if (INode* n = moving.get()) {
            // Takes one entry of the old level out of the saved list; the update further down
            // raises the other. Two items of level 3 thus leave first one 3, then one 4.
            inv->RemoveItemInTab(n, tab);
            n->ReturnToPools();
        }
        inv->nodeHold.reset();
        INode* t = into.get();
        if (t == nullptr) {
            inv->is_ready = true;
            if (done) done();
            return;
        }
        t->transform()->SetLocalScale({0.f, 0.f, 0.f});
        // The input stays locked until the target has grown back, so the item cannot be picked up
        // while it is still scaled down.
        engine::Tweens::Scale(t->transform(), 1.f, 0.1f).SetEase(engine::Ease::OutBack).OnComplete([self, done] {
            if (Inventory* i = self.get()) i->is_ready = true;
            if (done) done();
        });
        t->Init(level + 1);
        DrawAt(t, t->position);
        inv->target_node.reset();
        if (UserData* user = UserData::Instance.get()) user->UpdateEquipment(level, level + 1, tab);
        ActionExtension::Post<ActionEnums::ActionID::ItemMerged>(ItemEvent{tab, level + 1});
        // The list holds the same objects as after the removal above, but the target's level has
        // changed, so the revision must move again.
        inv->ListsChanged(tab);
        inv->DecreaseCountInventory(tab);
        inv->PostCount(tab);
        if (GameManager* game = GameManager::FindInstance()) game->InitFx(PoolEnums::PoolFxId::fx_merge, t->position);
        SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Merge);
    });
}

void Inventory::Swap(INode* held, INode* target) {
    const TabInventoryId tab = tab_inventory_id;
    const bool from_bags = isFromBags;
    is_ready = false;
    // Read before the next line overwrites it. If the held item rests at (1, 1) and the target at
    // (2, 0), the held one settles at (2, 0) and the target flies to (1, 1).
    const engine::Vec3 from = held->position;
    held->SetPosition(target->position);
    DrawAt(held, target->position);
    held->SetHeld(false);
    nodeHold.reset();
    engine::Ref<Inventory> self(this);
    Held other(target);
    Helper::FxMoveNode(from, target->transform(), [self, other, tab, from, from_bags] {
        Inventory* inv = self.get();
        if (inv == nullptr) return;
        if (INode* t = other.get()) {
            if (from_bags) {
                // The target takes over the resting place only on arrival; until then its position
                // still names the old one.
                t->SetPosition(from);
                DrawAt(t, from);
            } else {
                // The equipped item was dragged onto this one: the two change places.
                inv->PutBackIntoSlot(t, tab, t->level);
            }
        }
        inv->target_node.reset();
        inv->is_ready = true;
    });
}

// --- Automation -------------------------------------------------------------------------------

void Inventory::ListsChanged(TabInventoryId id) {
    if (!IsKind(id)) return;
    ++lists_revision_;
    InventoryLayout::Restack(*Boxes(id), *Items(id));
    const int k = static_cast<int>(id);
    const char* kind = KindName(id);
    auto rename = [&](const std::vector<engine::Ref<INode>>& list, const char* what, int& named) {
        const int size = static_cast<int>(list.size());
        // Runs to the longer of the old and new sizes. When three items become two, index 2 is
        // named with null, so the old name no longer points at the removed object.
        for (int i = 0; i < std::max(size, named); ++i) {
            INode* node = i < size ? list[static_cast<std::size_t>(i)].get() : nullptr;
            engine::Automation::NameObject(fmt::format("{}:{}:{}", what, kind, i), node ? node->gameObject() : nullptr);
        }
        named = size;
    };
    rename(*Items(id), "item", named_items_[k]);
    rename(*Boxes(id), "box", named_boxes_[k]);
}

void Inventory::RegisterSummary() {
    engine::Ref<Inventory> self(this);
    engine::Automation::RegisterSummary("inventory", [self] {
        nlohmann::json out = nlohmann::json::object();
        Inventory* inv = self.get();
        // The callback can outlive the inventory, so a missing one yields a null value instead of
        // a summary.
        if (inv == nullptr) return nlohmann::json();
        out["tab"] = KindName(inv->tab_inventory_id);
        for (TabInventoryId id : kKinds) {
            nlohmann::json kind = nlohmann::json::object();
            nlohmann::json items = nlohmann::json::array();
            nlohmann::json boxes = nlohmann::json::array();
            for (const auto& ref : *inv->Items(id))
                if (INode* n = ref.get()) items.push_back(n->level);
            for (const auto& ref : *inv->Boxes(id))
                if (INode* n = ref.get()) boxes.push_back(n->level);
            kind["items"] = items;
            kind["boxes"] = boxes;
            // Taken from the shared counter, not from the list lengths, so the two can be compared
            // from outside.
            kind["count"] = Count(id);
            kind["capacity"] = Capacity(id);
            out[KindName(id)] = kind;
        }
        return out;
    });
}
