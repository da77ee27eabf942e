/*
 * Sends coin and diamond effects from a clicked element to their icons in the game UI. If
 * GameManager, UIGame or the starting transform is absent, it posts the two refresh events
 * instead, so the displays can still update. The purchase sound plays in both cases.
 */
#include "progression/RewardSparks.h"

#include "battle/GameManager.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "services/ActionExtension.h"
#include "services/SoundManagerExtension.h"
#include "ui/UIGame.h"

void FlyRewardSparks(int coins, int diamonds, engine::Transform* from) {
    GameManager* gm = GameManager::Instance();
    UIGame* ui = UIGame::Instance();
    if (gm != nullptr && ui != nullptr && from != nullptr) {
        auto* rect = from->gameObject()->GetComponent<engine::RectTransform>();
        // A UI element starts its sparks from the centre of its rectangle; a transform without one
        // falls back to its position.
        const engine::Vec3 start = rect ? rect->worldCenter() : from->position();
        const engine::Vec3 coinTo = ui->GetGoldIconPosition();
        const engine::Vec3 gemTo = ui->GetDiamondIconPosition();
        if (coins > 0) gm->InitFxCoin(coins, {start.x, start.y}, {coinTo.x, coinTo.y}, 12);
        if (diamonds > 0) gm->InitFxDiamond(diamonds, {start.x, start.y}, {gemTo.x, gemTo.y}, 8);
    } else {
        ActionExtension::Post<ActionEnums::ActionID::RefreshCoin>();
        ActionExtension::Post<ActionEnums::ActionID::RefreshDiamond>();
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Purchase_Coin_Completed);
}
