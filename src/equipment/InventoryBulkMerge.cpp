/*
 * Merges matching item pairs of one bag tab in a chain, and keeps the button and plate in step
 * with whether a pair exists. A press starts the run, then each finished merge triggers the search
 * for the next pair until none is left. The running flag blocks a second start and suspends the
 * per-frame check meanwhile.
 */
#include "equipment/InventoryBulkMerge.h"

#include "core/SaveGame.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "equipment/INode.h"
#include "equipment/Inventory.h"
#include "services/AudioEnums.h"
#include "services/SoundManagerExtension.h"
#include "ui/Dialog.h"

// Picks the lowest level that has two idle items below the maximum, taking the earliest such pair
// in list order. With levels 3, 1, 3, 1 the first pass finds the 3s, then the 1s replace them,
// giving indexes 1 and 3.
bool InventoryBulkMerge::NextPair(const Inventory& inventory, TabInventoryId tab, INode*& held, INode*& target) {
    held = target = nullptr;
    const auto* items = inventory.Items(tab);
    if (items == nullptr) return false;
    const int max = Inventory::MaxLevel(tab);
    int best = 0;
    for (std::size_t i = 0; i < items->size(); ++i) {
        INode* a = (*items)[i].get();
        if (a == nullptr || a->IsBusy() || a->level >= max || (best > 0 && a->level >= best)) continue;
        for (std::size_t j = i + 1; j < items->size(); ++j) {
            INode* b = (*items)[j].get();
            if (b == nullptr || b->IsBusy() || b->level != a->level) continue;
            best = a->level;
            held = a;
            target = b;
            break;
        }
    }
    return held != nullptr;
}

void InventoryBulkMerge::InteractMergeAll() {
    Inventory* inventory = Inventory::FindInstance();
    if (running_ || inventory == nullptr || !inventory->is_ready || inventory->is_touch_begin || Dialog::IsEnabled)
        return;
    INode* held = nullptr;
    INode* target = nullptr;
    if (!NextPair(*inventory, inventory->GetTabId(), held, target)) return;
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
    running_ = true;
    merged_ = 0;
    // The tab is fixed here, so later steps keep merging in it even if another tab is opened.
    tab_ = inventory->GetTabId();
    Refresh(false);
    Step();
}

void InventoryBulkMerge::Step() {
    Inventory* inventory = Inventory::FindInstance();
    INode* held = nullptr;
    INode* target = nullptr;
    if (inventory == nullptr || !NextPair(*inventory, tab_, held, target)) {
        // One save for the whole run of merges.
        running_ = false;
        // Forces the next Update to search again even if the list revision looks unchanged.
        seen_once_ = false;
        SaveGame::Save();
        return;
    }
    ++merged_;
    engine::Ref<InventoryBulkMerge> self(this);
    inventory->MergeItems(held, target, tab_, [self] {
        if (InventoryBulkMerge* bulk = self.get()) bulk->Step();
    });
}

void InventoryBulkMerge::Update() {
    if (running_) return;
    const Inventory* inventory = Inventory::Instance();
    if (inventory == nullptr) return;
    // The pair search is quadratic, so it runs only after the lists change.
    if (seen_once_ && inventory->lists_revision() == seen_revision_) return;
    seen_once_ = true;
    seen_revision_ = inventory->lists_revision();
    INode* held = nullptr;
    INode* target = nullptr;
    Refresh(NextPair(*inventory, inventory->GetTabId(), held, target));
}

void InventoryBulkMerge::Refresh(bool can_merge) {
    if (engine::Button* b = button.get()) b->SetInteractable(can_merge);
    if (can_merge == shown_enabled_ && seen_once_) return;
    shown_enabled_ = can_merge;
    if (engine::Image* p = plate.get()) p->SetSprite(can_merge ? sprite_enabled : sprite_disabled);
}
