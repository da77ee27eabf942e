/*
 * Launches the flying coins or diamonds after a purchase. Both senders need the battle manager for
 * the effect and the game UI for the target icon; if either is absent they return false and send
 * nothing.
 */
#include "ShopSparks.h"

#include "battle/GameManager.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/UIGame.h"

bool ShopSparks::Coins(int amount, engine::Vec3 from) {
    GameManager* gm = GameManager::Instance();
    UIGame* ui = UIGame::Instance();
    if (gm == nullptr || ui == nullptr) return false;
    const engine::Vec3 to = ui->GetGoldIconPosition();
    // Only x and y are passed on; depth is dropped.
    gm->InitFxCoin(amount, {from.x, from.y}, {to.x, to.y}, kLimit);
    return true;
}

bool ShopSparks::Diamonds(int amount, engine::Vec3 from) {
    GameManager* gm = GameManager::Instance();
    UIGame* ui = UIGame::Instance();
    if (gm == nullptr || ui == nullptr) return false;
    const engine::Vec3 to = ui->GetDiamondIconPosition();
    gm->InitFxDiamond(amount, {from.x, from.y}, {to.x, to.y}, kLimit);
    return true;
}

engine::Vec3 ShopSparks::RowPosition(const engine::Component* row) {
    if (row == nullptr) return {};
    // A rectangle's centre is preferred because the transform's position need not be its middle.
    if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>()) return rect->worldCenter();
    return row->transform()->position();
}
