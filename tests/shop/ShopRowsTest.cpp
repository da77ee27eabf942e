/*
 * Presses the shop's rows as a player would and checks the balances, the labels and the messages
 * that follow. A coin pack is paid at once in diamonds, a paid diamond pack opens a charge and
 * waits for its success, a free one waits for the end of an ad, and the remove-ads row buys from
 * the store. Sparks only carry shares of an amount to the counters, so the tests listen to their
 * posts and compare the sum with what was credited.
 */
#include "ShopFixture.h"

#include "platform/DevAdsService.h"
#include "shop/AdsManager.h"
#include "shop/CoinPack.h"
#include "shop/DiamondPack.h"
#include "shop/RemoveAdsPack.h"
#include "texts/AppLanguages.h"

namespace {

class ShopRowsTest : public ShopFixture {
protected:
    // Builds a row with a price label as its child and links the two before the caller refreshes
    // the price, which writes to that label. Pass price to get the label back for reading.
    template <class Row>
    Row* MakeRow(engine::Text** price = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("row");
        auto* row = go->AddComponent<Row>();
        auto* label = engine::GameObject::Create("price", go->transform())->AddComponent<engine::Text>();
        row->label_price = engine::Ref<engine::Text>(label);
        if (price) *price = label;
        return row;
    }
    CoinPack* MakeCoinPack(int value, int price) {
        auto* row = MakeRow<CoinPack>();
        row->CoinData.value = value;
        row->CoinData.price_gem = price;
        return row;
    }
};

TEST_F(ShopRowsTest, CoinPackIsBoughtOnlyWhenTheDiamondsCoverIt) {
    struct Case {
        int held, price;
        bool bought;
    } cases[] = {
        {10, 10, true},   // exactly the price: bought, none left
        {9, 10, false},
        {0, 0, true},
        {500, 50, true},
    };
    for (const auto& c : cases) {
        UserData::Instance->Diamond = c.held;
        UserData::Instance->Coin = 7;
        // Cleared for each case, or the refusal of 9 against 10 would still be showing when the
        // free pack at 0 is bought.
        message->SetText("");
        MakeCoinPack(1000, c.price)->InteractBuy();
        EXPECT_EQ(UserData::Instance->Diamond, c.bought ? c.held - c.price : c.held) << c.held << "/" << c.price;
        EXPECT_EQ(UserData::Instance->Coin, c.bought ? 1007 : 7);
        EXPECT_EQ(Message(), c.bought ? "" : AppLanguages::Text_Not_Enough_Gem);
        EXPECT_GE(UserData::Instance->Diamond, 0);
    }
    UserData reread;
    SaveGame::Flush();
    ASSERT_TRUE(engine::FromJson(*engine::Storage::ReadFile(SaveGame::file_path), reread));
    // The last case is what the file must hold: 500 - 50 = 450 diamonds and 7 + 1000 = 1007 coins.
    EXPECT_EQ(reread.Diamond, 450);
    EXPECT_EQ(reread.Coin, 1007);
}

TEST_F(ShopRowsTest, PurchaseSparksCarryTheWholeAmountInAtMostSixteenShares) {
    // The test above buys without this call and still receives its coins, so the credit does not
    // depend on the sparks.
    MakeSparkWorld();
    // 1000 shared by fifteen is 66 with 10 left over, and the 10 fly as a sixteenth spark: 15 * 66
    // + 10 = 1000. With 10 coins a fifteenth part would be 0, so ten sparks carry 1 each.
    struct Case {
        int value;
        int sparks;
        int share;
        int remainder;
    } cases[] = {
        {1000, 16, 66, 10},  // fifteen of 66 and one of 10
        {10, 10, 1, 0},      // ten of 1, no extra
    };
    for (const auto& c : cases) {
        Listener* coins = Listen(ActionEnums::ActionID::AddCoinUI);
        Listener* refresh = Listen(ActionEnums::ActionID::RefreshDiamond);
        UserData::Instance->Diamond = 10;
        MakeCoinPack(c.value, 10)->InteractBuy();
        EXPECT_EQ(refresh->posts, 1);  // the diamond counter shows its new amount at once
        // The shares are posted while the sparks fly, so they are counted only after the flight
        // has had time to finish.
        Seconds(3.f);
        ASSERT_EQ(static_cast<int>(coins->amounts.size()), c.sparks) << c.value;
        EXPECT_EQ(std::count(coins->amounts.begin(), coins->amounts.end(), c.share), c.remainder ? c.sparks - 1 : c.sparks);
        int sum = 0;
        for (int a : coins->amounts) sum += a;
        EXPECT_EQ(sum, c.value);
        engine::Destroy(coins->gameObject());
        engine::Destroy(refresh->gameObject());
    }
}

TEST_F(ShopRowsTest, DiamondPackOfAChargeFliesItsSparksOnceAfterTheCredit) {
    MakeSparkWorld();
    IapManager* iap = MakeReadyIap();
    (void)iap;
    Listener* gems = Listen(ActionEnums::ActionID::AddDiamondUI);
    auto* row = MakeRow<DiamondPack>();
    row->IapData = offers[1];
    row->InteractBuy();
    const auto commodity = IapManager::MakeCommodity(offers[1]);
    functions->OnChargeSucc(commodity);
    // Repeated before a frame has run, so the guard must already hold while the first sparks are
    // under way. A second flight would bring the sum to 200.
    functions->OnChargeSucc(commodity);
    Seconds(3.f);
    int sum = 0;
    for (int a : gems->amounts) sum += a;
    EXPECT_EQ(sum, 100);
    EXPECT_EQ(UserData::Instance->Diamond, 100);
}

TEST_F(ShopRowsTest, PriceLabels) {
    MakeReadyIap();
    engine::Text* price = nullptr;
    auto* free = MakeRow<DiamondPack>(&price);
    free->IapData = Offer(IapEnum::IapId::Free, "gems_free", 5, "$1.99");  // whatever its text says
    free->RefreshPrice();
    EXPECT_EQ(price->text(), "WATCH");
    auto* paid = MakeRow<DiamondPack>(&price);
    paid->IapData = offers[1];
    paid->RefreshPrice();
    EXPECT_EQ(price->text(), "$0.99");  // diamond packs always show their own text
    auto* coins = MakeRow<CoinPack>(&price);
    coins->CoinData = {5500, 50, "+10%"};
    coins->Init();
    // The label shows the price of 50 diamonds, not the 5500 coins the pack gives.
    EXPECT_EQ(price->text(), "50");
}

TEST_F(ShopRowsTest, RemoveAdsShowsOwnedAfterARestartAndCannotBeBoughtAgain) {
    // Set before the manager and the row exist, so the row has to learn of it from the save data
    // and not from a purchase event.
    UserData::Instance->is_remove_ads = true;  // as the save file left it
    MakeReadyIap();
    engine::Text* price = nullptr;
    auto* row = MakeRow<RemoveAdsPack>(&price);
    row->IapData = offers[3];
    row->RefreshPrice();
    EXPECT_EQ(price->text(), AppLanguages::Text_owned);
    row->InteractBuy();
    // Gives a wrongly started purchase the frames to show up in the log before its absence is
    // checked.
    Steps(3);
    EXPECT_FALSE(world->Logged("Purchasing product"));
    EXPECT_EQ(Credits(), 0);
}

TEST_F(ShopRowsTest, RemoveAdsRowTurnsOwnedWhenTheStoreReportsIt) {
    engine::Text* price = nullptr;
    auto* row = MakeRow<RemoveAdsPack>(&price);
    row->IapData = offers[3];
    MakeIap();
    row->RefreshPrice();
    EXPECT_EQ(price->text(), "$2.99");  // the store has not answered yet
    Seconds(0.6f);
    row->RefreshPrice();
    EXPECT_EQ(price->text(), "$2.99") << "the shop's prices keep one form when the store answers with its own (US$2.99)";
    row->InteractBuy();
    Steps(2);
    // RefreshPrice is not called after the purchase, so the row itself has to react to the store's
    // report.
    EXPECT_EQ(price->text(), AppLanguages::Text_owned);
}

TEST_F(ShopRowsTest, ARemoveAdsOfferAmongTheDiamondPacksGoesToTheDepositPanel) {
    IapManager* iap = MakeReadyIap();
    auto* row = MakeRow<DiamondPack>();
    row->IapData = offers[3];
    row->InteractBuy();
    ASSERT_TRUE(iap->OpenCharge().has_value());
    // The row's type decides the road, not the kind of offer: the same offer in a RemoveAdsPack
    // goes to the store, while here it opens a deposit charge.
    EXPECT_EQ(*iap->OpenCharge(), "remove_ads");
    Steps(2);
    EXPECT_FALSE(world->Logged("Purchasing product"));
}

TEST_F(ShopRowsTest, FreeDiamondPackNeedsAnAd) {
    auto* row = MakeRow<DiamondPack>();
    row->IapData = offers[0];
    // No ads service: the message, nothing credited.
    engine::GameObject* adsGo = engine::GameObject::Create("ads");
    adsGo->AddComponent<AdsManager>();
    row->InteractBuy();
    Seconds(2.f);
    EXPECT_EQ(Message(), AppLanguages::Text_Ad_Not_Available);
    EXPECT_EQ(UserData::Instance->Diamond, 0);
    engine::Destroy(adsGo);
    // Lets the first manager's removal take effect before a service is set and a second manager is
    // made.
    Steps(1);

    // The development service: the ad loads, plays its stand-in to the end, and pays once.
    auto dev = std::make_shared<platform::DevAdsService>(platform::DevAdsService::Settings{0.2f, 1});
    // Set before the next AdsManager is made, so that it starts with a service at hand.
    platform::Ads::SetService(dev);
    engine::GameObject::Create("ads2")->AddComponent<AdsManager>();
    Seconds(0.3f);
    // Without a loaded ad the press below would only bring the message that none is available, and
    // the rest of the test would prove nothing.
    ASSERT_TRUE(AdManagerExtension::IsRewardVideoAvailable());
    message->SetText("");
    row->InteractBuy();
    Steps(2);
    EXPECT_TRUE(dev->IsShowing());
    EXPECT_EQ(UserData::Instance->Diamond, 0);  // not before the end
    Seconds(1.5f);
    EXPECT_FALSE(dev->IsShowing());
    EXPECT_EQ(UserData::Instance->Diamond, 5);
    EXPECT_EQ(Message(), "");
    // Further time after the ad has closed shows that the reward is not paid a second time.
    Seconds(2.f);
    EXPECT_EQ(UserData::Instance->Diamond, 5);
    ASSERT_EQ(Credits(), 1);
    EXPECT_EQ(PurchaseLog::Entries()[0].road, "ads");
}

}  // namespace
