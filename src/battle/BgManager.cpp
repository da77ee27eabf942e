/*
 * Swaps the battle background: it steps or draws an index, clears the old children, then asks the
 * bundle loader for the next template. The result comes back through a callback, which destroys it
 * if this manager is gone or a newer load has begun.
 */
#include "battle/BgManager.h"

#include "core/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Random.h"

void BgManager::LoadNextBg(int currentLevel) {
    if (!bgAsset.empty()) {
        indexBg += 1;
        if (indexBg >= static_cast<int>(bgAsset.size())) indexBg = 0;
        if (isRandom) indexBg = engine::Random::Range(0, static_cast<int>(bgAsset.size()));
    }
    lastLevel = currentLevel;
    LoadBg();
}

void BgManager::LoadBg() {
    IsLoadedBG = false;
    LoadFailed = false;
    engine::Transform* self = transform();
    // Counting down keeps the remaining child indexes valid even if a destroyed child leaves the
    // list at once.
    for (int i = self->childCount() - 1; i >= 0; --i) engine::Destroy(self->GetChild(i)->gameObject());
    // An empty list or an out-of-range index stops here, with the old background already cleared
    // and LoadFailed still false.
    if (indexBg < 0 || indexBg >= static_cast<int>(bgAsset.size())) return;
    const AssetReference& reference = bgAsset[static_cast<std::size_t>(indexBg)];
    if (!reference.RuntimeKeyIsValid() || !engine::Templates::Has(reference.key)) {
        engine::LogError("Background " + std::to_string(indexBg) + " has no loadable asset (key '" + reference.key + "')");
        LoadFailed = true;
        return;
    }
    // Only the latest load may stay: an older one that arrives late would be a second
    // background.
    const int ticket = ++load_ticket_;
    engine::Ref<BgManager> owner(this);
    AssetBundle::LoadTemplate(bgAsset[static_cast<std::size_t>(indexBg)], self, [owner, ticket](engine::Transform* loaded) {
        BgManager* bg = owner.get();
        if (bg == nullptr || ticket != bg->load_ticket_) {
            if (loaded) engine::Destroy(loaded->gameObject());
            return;
        }
        IsLoadedBG = true;
    });
}
