// The payment framework in the executable: --payment-config FILE names the payment settings
// (default: the asset folder's config/payment.json), and the payment services (configuration,
// dispatchers, waiting overlay) and the payment panels are put in place once the save data is
// loaded. --open-deposit ID opens the deposit panel for the shop's offer of that index once the
// game scene is up, with the commodity a shop row would send (the development entry).
#include "AppModule.h"

#include "PaymentPanelsScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "net/PaymentSettings.h"
#include "engine/Storage.h"
#include "payments/ChargeJournal.h"
#include "payments/DepositInfoUI.h"
#include "payments/PendingOrders.h"
#include "platform/DesktopStore.h"
#include "payments/PaymentServices.h"
#include "platform/WebView.h"
#include "shop/IapData.h"
#include "shop/IapManager.h"

namespace {

std::string g_configPath;
int g_openDeposit = 0;
engine::SystemId g_opener = 0;

// Waits for the game scene, then shows the deposit panel once.
void OpenDepositWhenReady(const NetWork::ChargeMallResponse::Commodity& commodity) {
    g_opener = engine::Engine::AddSystem(engine::Phase::FrameStart, [commodity] {
        if (engine::SceneManager::ActiveSceneName() != "3.Scene-Dev") return;
        DepositInfoUI* deposit = DepositInfoUI::Instance();
        if (!deposit) return;
        deposit->Show(commodity);
        engine::Engine::RemoveSystem(g_opener);
        g_opener = 0;
    });
}

// The journal of paid orders lives beside the save; the desktop store keeps its bought but
// unprocessed purchases in it too.
void OpenOrderJournal() {
    PendingOrders& journal = PendingOrders::Journal();
    journal.Open(engine::Storage::PrivatePath(PendingOrders::kFileName), ChargeJournal::Now());
    if (int pending = journal.PendingCount())
        engine::Log("orders: " + std::to_string(pending) + " order(s) pending since an earlier run are asked for");
    using Road = PendingOrders::Road;
    platform::DesktopStore::SetPendingKeeper({
        [](const std::string& productId, const std::string& transaction) {
            PendingOrders::Order o;
            o.road = Road::Store;
            o.order = transaction;
            o.product_id = productId;
            o.created = ChargeJournal::Now();
            PendingOrders::Journal().Add(std::move(o));
        },
        [](const std::string& transaction) { PendingOrders::Journal().Remove(PendingOrders::KeyOf(Road::Store, transaction)); },
        [] {
            std::vector<std::pair<std::string, std::string>> kept;
            for (const PendingOrders::Order* o : PendingOrders::Journal().Pending())
                if (o->road == Road::Store) kept.emplace_back(o->product_id, o->order);
            return kept;
        },
    });
}

bool Start(app::Context& ctx) {
    if (!g_configPath.empty()) {
        std::string error;
        if (!PaymentSettings::LoadFile(g_configPath, &error)) {
            engine::LogError("--payment-config: " + error);
            return false;
        }
        PaymentSettings::SetConfigPath(g_configPath);
    }
    PaymentServices::Install();
    OpenOrderJournal();
    // Headless runs stay off the desktop: payment pages take the development path there.
    if (ctx.headless) platform::DisableNativeWebView();
    app::BuildPaymentPanels();
    if (g_openDeposit != 0) {
        std::string error;
        const std::optional<ShopAssets> shop = ShopAssets::Load({}, &error);
        if (!shop) {
            engine::LogError("--open-deposit: the shop's offers: " + error);
            return false;
        }
        for (const IapData& offer : shop->diamond_packs)
            if (offer.IapId == IapEnum::IapId::Diamonds && offer.index == g_openDeposit) {
                OpenDepositWhenReady(IapManager::MakeCommodity(offer));
                return true;
            }
        engine::LogError("--open-deposit: no diamond pack of the shop has the index " + std::to_string(g_openDeposit));
        return false;
    }
    return true;
}

const bool registered = app::RegisterModule({
    "payments",
    60,  // after the scenes module has loaded the save data (the user id signs requests)
    [](CLI::App& cli, app::Context&) {
        cli.add_option("--payment-config", g_configPath,
                       "Payment settings file (default: assets/config/payment.json)");
        cli.add_option("--open-deposit", g_openDeposit,
                       "Open the deposit panel for the shop's diamond pack of this index");
    },
    Start,
    [](app::Context&) {
        if (g_opener) engine::Engine::RemoveSystem(g_opener);
        g_opener = 0;
        platform::DesktopStore::SetPendingKeeper({});
        PendingOrders::Journal().Close();
    },
    nullptr,
});

}  // namespace
