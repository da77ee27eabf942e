#pragma once

#include <optional>
#include <vector>

#include "core/GameBundle.h"
#include "services/Singleton.h"

// Loads the battle background as its only child and swaps it every few levels. The index and
// the level of the last change are not saved: each start of the application shows background 0.
class BgManager : public Singleton<BgManager> {
public:
    std::vector<AssetReference> bgAsset;
    int refreshEachLevel = 10;
    bool isRandom = false;

    // The current background has finished loading.
    static inline bool IsLoadedBG = false;
    // The current background cannot load (no asset key, or a key no template has).
    static inline bool LoadFailed = false;

    void LoadBg();
    void LoadNextBg(int currentLevel);
    bool IsLoadReady(int currentLevel) const { return currentLevel - lastLevel >= refreshEachLevel; }

    int IndexBg() const { return indexBg; }
    int LastLevel() const { return lastLevel; }

private:
    int indexBg = 0;
    int lastLevel = 0;
    int load_ticket_ = 0;
};
