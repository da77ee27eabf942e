/*
 * Drives IapManager along its two roads of payment. A store purchase is answered some frames later
 * and ends in ProcessPurchase; a deposit charge is opened by BuyProductWithIapData and ends when
 * OnChargeSucc or OnChargeFailed reports on it. Both roads lead to UserData for what the player
 * holds and to PurchaseLog for the credits, so the tests read these to show that one payment
 * counts once. Tests that use the pending-order journal open it before the payment they want
 * recorded and close it at the end, because it is a shared object.
 */
#include "ShopFixture.h"

#include "payments/DepositInfoUI.h"
#include "engine/Storage.h"
#include "payments/ChargeJournal.h"
#include "payments/PaymentPanels.h"
#include "payments/PendingOrders.h"

namespace {

using Commodity = IapManager::Commodity;

class IapManagerTest : public ShopFixture {};

TEST_F(IapManagerTest, PricesAreOfflineUntilTheStoreAnswersThenTheStoresOwn) {
    IapManager* iap = MakeIap();
    // Before the store answers, every offer shows its own price text.
    EXPECT_EQ(iap->ReturnThePrice("remove_ads"), "$2.99");
    // The store answers with a delay, so game time has to pass before its prices can be read.
    Seconds(0.6f);
    ASSERT_TRUE(iap->IsInitialized());
    struct Case {
        const char* key;
        const char* price;
    } cases[] = {
        {"remove_ads", "US$2.99"},  // the store's localised text
        {"gems_100", "US$0.99"},
        {"gems_500", "$4.99"},      // the store did not list it: the offer's own text
        {"no_such_offer", "????"},
    };
    for (const auto& c : cases) EXPECT_EQ(iap->ReturnThePrice(c.key), c.price) << c.key;
}

TEST_F(IapManagerTest, AFailedInitialisationKeepsOfflinePricesAndRefusesStorePurchases) {
    // Set before the manager is made, so that the initialisation it starts meets this answer.
    store->SetAnswer(*platform::DesktopStore::Answer::Parse("init_fail:AppNotKnown"));
    IapManager* iap = MakeIap();
    Seconds(1.f);
    EXPECT_TRUE(world->Logged("OnInitializeFailed InitializationFailureReason:AppNotKnown"));
    EXPECT_FALSE(iap->IsInitialized());
    EXPECT_EQ(iap->ReturnThePrice("remove_ads"), "$2.99");
    iap->BuyProductID("remove_ads");
    EXPECT_TRUE(world->Logged("BuyProductID FAIL. Not initialized."));
    iap->RestorePurchases();
    EXPECT_TRUE(world->Logged("RestorePurchases FAIL. Not initialized."));
}

TEST_F(IapManagerTest, StorePurchaseFailuresAreLoggedWithTheirReasonAndChangeNothing) {
    struct Case {
        const char* answer;
        // Each case needs a reason of its own in the expected text: the world keeps the lines of
        // the whole test, so a fragment shared by two cases would be satisfied by the earlier one.
        const char* logged;
    } cases[] = {
        {"cancel", "PurchaseFailureReason: UserCancelled"},
        {"fail:PaymentDeclined", "PurchaseFailureReason: PaymentDeclined"},
        {"fail:DuplicateTransaction", "PurchaseFailureReason: DuplicateTransaction"},
    };
    IapManager* iap = MakeReadyIap();
    for (const auto& c : cases) {
        store->SetAnswer(*platform::DesktopStore::Answer::Parse(c.answer));
        iap->BuyProductWithID("remove_ads", nullptr);
        // The store's answer comes through the frame loop, so frames are run before the log is
        // read.
        Steps(2);
        EXPECT_TRUE(world->Logged(std::string("OnPurchaseFailed: FAIL. Product: 'desktop.remove_ads', ") + c.logged)) << c.answer;
    }
    EXPECT_FALSE(UserData::Instance->is_remove_ads);
    EXPECT_EQ(Credits(), 0);
    // A product the store did not list is not bought.
    iap->BuyProductID("gems_500");
    EXPECT_TRUE(world->Logged("BuyProductID: FAIL. Not purchasing product"));
}

TEST_F(IapManagerTest, DepositChargeIsCreditedOnceByItsFirstSuccess) {
    IapManager* iap = MakeReadyIap();
    const IapData& pack = offers[1];
    int sparks = 0;
    // This only opens the charge and keeps the action in on_buy_completed. The diamonds and the
    // sparks wait for OnChargeSucc.
    iap->BuyProductWithIapData(pack, [&] { ++sparks; });
    const Commodity c = IapManager::MakeCommodity(pack);
    // The commodity's id is the offer's index, not its product id, which travels separately as
    // productId. MakeCommodity leaves posision at 0, the value with which a success is credited;
    // ChargeEventsThatCreditNothing tries 1 and 2.
    EXPECT_EQ(c.id, pack.index);
    EXPECT_DOUBLE_EQ(c.amount, pack.price);
    EXPECT_DOUBLE_EQ(c.RewardDiamond(), 100.0);
    EXPECT_EQ(c.posision, 0);
    EXPECT_EQ(c.productId, "gems_100");

    // The first success credits the pack and uses up the open charge with its action, so the
    // second call below finds nothing left to pay.
    functions->OnChargeSucc(c);
    EXPECT_EQ(UserData::Instance->Diamond, 100);
    EXPECT_EQ(sparks, 1);
    // A retried confirmation of the same charge: nothing more.
    functions->OnChargeSucc(c);
    EXPECT_EQ(UserData::Instance->Diamond, 100);
    EXPECT_EQ(sparks, 1);
    ASSERT_EQ(Credits(), 1);
    EXPECT_EQ(PurchaseLog::Entries()[0].road, "deposit");
    // The save holds it.
    UserData reread;
    // Flushed before reading, so the check is of what reached the disk and not of the object in
    // memory.
    SaveGame::Flush();
    ASSERT_TRUE(engine::FromJson(*engine::Storage::ReadFile(SaveGame::file_path), reread));
    EXPECT_EQ(reread.Diamond, 100);

    // A new purchase of the same pack is a new charge.
    iap->BuyProductWithIapData(pack, [&] { ++sparks; });
    // The commodity is the very one credited before. What lets it through is the charge opened
    // just above, so the guard against double credit cannot be a list of product ids: 100 + 100 =
    // 200.
    functions->OnChargeSucc(c);
    EXPECT_EQ(UserData::Instance->Diamond, 200);
    EXPECT_EQ(sparks, 2);
}

TEST_F(IapManagerTest, ADiamondPackOpensTheDepositPanelWithItsCommodity) {
    IapManager* iap = MakeReadyIap();
    // Installed before the purchase, so that there is a panel to receive the commodity.
    DepositInfoUI* panel = PaymentPanels::Install().deposit;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpen());
    iap->BuyProductWithIapData(offers[2], nullptr);
    Steps(1);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->commodity.productId, "gems_500");
    EXPECT_EQ(panel->commodity.id, 2);
    EXPECT_DOUBLE_EQ(panel->commodity.RewardDiamond(), 500.0);
    EXPECT_EQ(UserData::Instance->Diamond, 0);  // nothing until the charge succeeds
}

// A success credits only with posision 0 and a product that is among the offers; the last case is
// a plain failure. Each case opens a charge of its own first, so a missing charge cannot be the
// reason that nothing is credited.
TEST_F(IapManagerTest, ChargeEventsThatCreditNothing) {
    IapManager* iap = MakeReadyIap();
    int sparks = 0;
    struct Case {
        int posision;
        const char* product;
        bool failed;
        const char* logged;  // nullptr: nothing about it
    } cases[] = {
        {1, "gems_100", false, nullptr},
        {2, "gems_100", false, "OnChargeSuccess commodity.posision = 2"},
        {0, "not_an_offer", false, nullptr},
        {0, "gems_100", true, "OnChargeFailed commodity.id = 1"},
    };
    for (const auto& c : cases) {
        iap->BuyProductWithIapData(offers[1], [&] { ++sparks; });
        Commodity commodity = IapManager::MakeCommodity(offers[1]);
        commodity.posision = c.posision;
        commodity.productId = c.product;
        // An event with posision 1 must pass in silence. The log already holds earlier lines, so
        // only the difference in their number can show that.
        const std::size_t linesBefore = world->logLines().size();
        if (c.failed) functions->OnChargeFailed(commodity, 2, "not paid", false);
        else functions->OnChargeSucc(commodity);
        EXPECT_EQ(UserData::Instance->Diamond, 0) << c.posision << c.product;
        if (c.logged) {
            EXPECT_TRUE(world->Logged(c.logged)) << c.logged;
        }
        if (c.posision == 1) {
            EXPECT_EQ(world->logLines().size(), linesBefore);
        }
        EXPECT_TRUE(static_cast<bool>(iap->on_buy_completed));  // the pending action stays
    }
    EXPECT_EQ(sparks, 0);
    EXPECT_EQ(Credits(), 0);
}

TEST_F(IapManagerTest, RemoveAdsFromTheStoreIsCreditedOnceAndRunsNoDiamondAction) {
    IapManager* iap = MakeReadyIap();
    Listener* refreshAds = Listen(ActionEnums::ActionID::RefreshAds);
    int diamondAction = 0;
    // This leaves a diamond action pending. The store purchase that follows must replace it with
    // its own empty one, or the remove-ads credit would set off the sparks of a pack nobody paid
    // for.
    iap->BuyProductWithIapData(offers[1], [&] { ++diamondAction; });  // then the player closes the panel
    iap->BuyProductWithID("remove_ads", nullptr);
    EXPECT_FALSE(static_cast<bool>(iap->on_buy_completed));
    Steps(2);
    EXPECT_TRUE(UserData::Instance->is_remove_ads);
    EXPECT_EQ(refreshAds->posts, 1);
    EXPECT_EQ(diamondAction, 0);
    EXPECT_EQ(UserData::Instance->Diamond, 0);

    // The same transaction reported again, and a second purchase of what is owned: nothing.
    platform::PurchaseEventArgs again{store->WithID("remove_ads"), "desktop-1"};
    iap->ProcessPurchase(again);
    // This transaction id is new, so a record of ids already seen cannot stop it. It credits
    // nothing because remove_ads is already owned.
    iap->ProcessPurchase({store->WithID("remove_ads"), "desktop-99"});
    EXPECT_EQ(refreshAds->posts, 1);
    ASSERT_EQ(Credits(), 1);
    EXPECT_EQ(PurchaseLog::Entries()[0].currency, "remove_ads");
}

// A diamond pack's store transaction reported again credits once: in the same run (the
// manager's own record) and in a later one (the journal's).
TEST_F(IapManagerTest, AStoreTransactionReplayedOnADiamondPackCreditsOnce) {
    IapManager* iap = MakeReadyIap();
    platform::PurchaseEventArgs first{store->WithID("gems_100"), "desktop-1800000000-1"};
    // No journal has been opened by this test yet, so the repeat on the next line is caught by the
    // manager's own record.
    iap->ProcessPurchase(first);
    iap->ProcessPurchase(first);
    EXPECT_EQ(UserData::Instance->Diamond, 100);

    PendingOrders& journal = PendingOrders::Journal();
    const std::string path = engine::Storage::PrivatePath(PendingOrders::kFileName);
    journal.Open(path, ChargeJournal::Now());
    platform::PurchaseEventArgs second{store->WithID("gems_100"), "desktop-1800000000-2"};
    iap->ProcessPurchase(second);
    EXPECT_EQ(UserData::Instance->Diamond, 200);
    // The next run knows nothing of this one but the journal.
    IapManager::ResetStore();
    // Opening the same path again brings back what was written there, as a restart would. The
    // transaction ending in 2 is then known, and the total stays at 100 + 100 = 200.
    journal.Open(path, ChargeJournal::Now());
    iap->ProcessPurchase(second);
    EXPECT_EQ(UserData::Instance->Diamond, 200);
    EXPECT_EQ(Credits(), 2);
    journal.Close();
}

// An order the journal settles is credited once by its key, across restarts too; one paid
// late for a charge this run did not open is credited without the open charge's sparks and
// with a note.
TEST_F(IapManagerTest, AJournaledOrderIsCreditedOnceByItsKey) {
    using Road = PendingOrders::Road;
    using A = ChargeJournal::Answer;
    using O = ChargeJournal::Outcome;
    PendingOrders& journal = PendingOrders::Journal();
    const std::string path = engine::Storage::PrivatePath(PendingOrders::kFileName);
    journal.Open(path, ChargeJournal::Now());
    IapManager* iap = MakeReadyIap();
    int sparks = 0;
    iap->BuyProductWithIapData(offers[1], [&] { ++sparks; });
    const Commodity c = IapManager::MakeCommodity(offers[1]);
    // The order is entered in the journal before it is settled. Its key is made from the road as
    // well as the order id, so both must match when it is looked up later.
    ChargeJournal::Launched(c, Road::PayCenter, "PC1", "app-1");
    const std::string key = ChargeJournal::Key(Road::PayCenter, "PC1");
    EXPECT_EQ(ChargeJournal::Settle(c, "app-1", key, A::Paid), O::Credited);
    EXPECT_EQ(ChargeJournal::Settle(c, "app-1", key, A::Paid), O::AlreadyCredited);
    EXPECT_EQ(UserData::Instance->Diamond, 100);
    EXPECT_EQ(sparks, 1);

    // Closing and opening again stands for a restart. The answer AlreadyCredited must now come
    // from the file.
    journal.Close();
    journal.Open(path, ChargeJournal::Now());
    EXPECT_EQ(ChargeJournal::Settle(c, "app-1", key, A::Paid, -1, {}, true, true), O::AlreadyCredited);
    // A failure reported after the credit does not overturn it: the order stays credited and the
    // diamonds stay at 100.
    EXPECT_EQ(ChargeJournal::Settle(c, "app-1", key, A::Failed), O::AlreadyCredited);
    EXPECT_EQ(UserData::Instance->Diamond, 100);

    iap->BuyProductWithIapData(offers[2], [&] { ++sparks; });  // another pack is being bought now
    ChargeJournal::Launched(c, Road::GameServer, "paypal_B", "app-2");
    const PendingOrders::Order* late = journal.Find(ChargeJournal::Key(Road::GameServer, "paypal_B"));
    ASSERT_NE(late, nullptr);
    // The commodity is rebuilt from the journal's order, as a later run without the original would
    // have to do. The order is for gems_100 while the open charge is for gems_500, so it adds 100,
    // giving 200, and not 500.
    EXPECT_EQ(ChargeJournal::Settle(ChargeJournal::CommodityOf(*late), "app-2", late->key, A::Paid, -1, {}, true, true),
              O::Credited);
    EXPECT_EQ(UserData::Instance->Diamond, 200);
    EXPECT_EQ(sparks, 1);  // the other pack's sparks wait for its own charge
    EXPECT_EQ(Message(), "Payment confirmed: 100 diamonds added");
    // The late credit leaves the open charge alone, so its own success can still be credited and
    // fly its sparks.
    EXPECT_EQ(iap->OpenCharge(), std::optional<std::string>("gems_500"));
    journal.Close();
}

TEST_F(IapManagerTest, RestoreIsNotAttemptedOnThisPlatform) {
    IapManager* iap = MakeReadyIap();
    iap->RestorePurchases();
    // The manager is initialised here, so the refusal comes from the platform check and not from
    // the one for initialisation. The platform's name is part of the expected line.
    EXPECT_TRUE(world->Logged("RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"));
    EXPECT_EQ(Credits(), 0);
}

TEST_F(IapManagerTest, ASecondManagerReusesTheStoreAndHearsItsAnswers) {
    IapManager* first = MakeReadyIap();
    engine::Destroy(first->gameObject());
    // A frame is run so that the first manager is gone before the second is made.
    Steps(1);
    IapManager* second = MakeIap();
    EXPECT_TRUE(second->IsInitialized());
    EXPECT_FALSE(world->Logged("Init Completed"));  // Start saw the handles and did not initialise again
    // The store was set up with the first manager but must now report to this one, or the purchase
    // would be lost with the destroyed object.
    second->BuyProductWithID("remove_ads", nullptr);
    Steps(2);
    EXPECT_TRUE(UserData::Instance->is_remove_ads);
}

}  // namespace
