/*
 * Registers the builders of the four item kinds, the gift box and two flip-book effects with
 * engine::Templates, so each object is put together in code under the parent it is given.
 * RegisterAll adds the sorting layers first, then maps each template name to a lambda around
 * MakeNode or MakeEffect.
 */
#include "equipment/EquipmentTemplates.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/AnimationClip.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Renderer2D.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "equipment/EArmor.h"
#include "equipment/EShield.h"
#include "equipment/ETrinket.h"
#include "equipment/EWeapons.h"
#include "equipment/GiftBox.h"
#include "equipment/InventoryLayout.h"
#include "services/FitSpriteRender.h"
#include "services/PoolFxComponent.h"
#include "services/PooledFlipBook.h"
#include "services/PoolGlobalComponent.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr int kItemOrder = InventoryLayout::kItemOrder;
constexpr int kBoxOrder = InventoryLayout::kBoxOrder;
constexpr int kFxOrder = InventoryLayout::kEffectOrder;

// An inventory object: the node on the object itself, the drawing on a child so that the pop
// of the icon and the merge's scale of the node never fight.
template <class Node>
GameObject* MakeNode(Transform* parent, const char* name, PoolEnums::PoolGlobalId id, const char* sprite, int order) {
    GameObject* go = GameObject::Create(name, parent);
    // Switched off before the components are added; Inventory turns the object on once it has its
    // parent, level and place.
    go->SetActive(false);
    auto* pooled = go->AddComponent<PoolGlobalComponent>();
    pooled->id = id;
    GameObject* iconObject = GameObject::Create("icon", go->transform());
    auto* renderer = iconObject->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayer(INode::kLayer);
    renderer->SetSortingOrder(order);
    auto* fit = iconObject->AddComponent<FitSpriteRender>();
    fit->size = {EquipmentTemplates::kIconPixels, EquipmentTemplates::kIconPixels};
    auto* node = go->AddComponent<Node>();
    // Both references must be set before SetIcon: it returns at once without icon, and fits the
    // picture through fitSprite.
    node->icon = engine::Ref<engine::SpriteRenderer>(renderer);
    node->fitSprite = engine::Ref<FitSpriteRender>(fit);
    // The item kinds pass null and start without a picture; the box has its sprite from the start.
    if (sprite != nullptr) node->SetIcon(engine::Sprites::Find(sprite));
    // The constexpr test drops this line for the other node types, which therefore need no
    // pool_component member.
    if constexpr (std::is_same_v<Node, GiftBox>) node->pool_component = engine::Ref<PoolGlobalComponent>(pooled);
    return go;
}

// A pooled flip-book effect over the inventory that returns itself when its clip has played.
GameObject* MakeEffect(Transform* parent, const char* prefix, int frames, float fps, PoolEnums::PoolFxId id) {
    GameObject* go = GameObject::Create(prefix, parent);
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprites::Find(fmt::format("{}_01", prefix)));
    renderer->SetSortingLayer(INode::kLayer);
    renderer->SetSortingOrder(kFxOrder);
    std::vector<std::string> names;
    // Frames count from 1 with two digits: "fx_merge" with 5 frames gives fx_merge_01 to
    // fx_merge_05, about 0.36 seconds at 14 frames per second.
    for (int i = 1; i <= frames; ++i) names.push_back(fmt::format("{}_{:02}", prefix, i));
    AttachPooledFlipBook(go, engine::AnimationClip::FromFrames(prefix, names, fps, false), id);
    return go;
}

void AddLayers() {
    std::vector<std::string> names = engine::SortingLayers::names();
    // Layers already known keep their place and missing ones go to the end, so a second call adds
    // no duplicates.
    for (const char* layer : {INode::kLayer, INode::kHeldLayer}) {
        if (std::find(names.begin(), names.end(), layer) == names.end()) names.emplace_back(layer);
    }
    engine::SortingLayers::Set(names);
    engine::SortingLayers::SetDrawnOverCanvases(INode::kHeldLayer);
}

}  // namespace

void EquipmentTemplates::RegisterAll() {
    AddLayers();
    using Id = PoolEnums::PoolGlobalId;
    // The pool id must match the node type: Inventory takes an object from the kind's pool and
    // hands it back if its Kind() differs.
    engine::Templates::Register(kWeapon, [](Transform* p) { return MakeNode<EWeapons>(p, kWeapon, Id::WeaponIcon, nullptr, kItemOrder); });
    engine::Templates::Register(kArmor, [](Transform* p) { return MakeNode<EArmor>(p, kArmor, Id::ArmorIcon, nullptr, kItemOrder); });
    engine::Templates::Register(kShield, [](Transform* p) { return MakeNode<EShield>(p, kShield, Id::ShieldIcon, nullptr, kItemOrder); });
    engine::Templates::Register(kTrinket,
                                [](Transform* p) { return MakeNode<ETrinket>(p, kTrinket, Id::TrinketIcon, nullptr, kItemOrder); });
    engine::Templates::Register(kBox, [](Transform* p) { return MakeNode<GiftBox>(p, kBox, Id::Box, "box_closed", kBoxOrder); });
    using Fx = PoolEnums::PoolFxId;
    engine::Templates::Register(kFxMerge, [](Transform* p) { return MakeEffect(p, "fx_merge", 5, 14.f, Fx::fx_merge); });
    engine::Templates::Register(kFxUnbox, [](Transform* p) { return MakeEffect(p, "fx_unbox", 6, 14.f, Fx::fx_unbox); });
}
