// The store and ads services of the executable, and the shop's summary entry.
//   --store-config FILE   the desktop store's settings (default: store.json beside the payment
//                         settings)
//   --store-answer VALUE  how the desktop store answers: ask (the in-game confirmation),
//                         succeed, cancel, fail:<reason>, never_initialize,
//                         init_fail:<reason>; default: ask in a window, the settings'
//                         headless_answer without one
//   --dev-ads             the development ads service: ads "load" and play a short stand-in
//                         video, so everything priced in ads can be tried
#include <filesystem>

#include "AppModule.h"

#include "engine/Automation.h"
#include "engine/Log.h"
#include "payments/PaymentSettings.h"
#include "platform/DesktopStore.h"
#include "platform/DevAdsService.h"
#include "shop/PurchaseLog.h"

namespace {

std::string g_storeConfig;
std::string g_storeAnswer;
bool g_devAds = false;
int g_devAdsSeconds = 5;

bool Start(app::Context& ctx) {
    std::string path = g_storeConfig;
    if (path.empty()) path = (std::filesystem::path(PaymentSettings::ConfigPath()).parent_path() / "store.json").string();
    platform::DesktopStore::SetSettingsPath(path);
    std::string error;
    std::optional<platform::DesktopStoreSettings> settings = platform::DesktopStoreSettings::LoadFile(path, &error);
    if (!settings && !g_storeConfig.empty()) {
        engine::LogError("--store-config: " + error);
        return false;
    }
    // Without its settings the store still exists; its initialisation then fails.
    if (!settings) engine::LogWarning("Desktop store: " + error);
    auto store = std::make_shared<platform::DesktopStore>(settings);
    std::string answerText = g_storeAnswer;
    if (answerText.empty()) answerText = ctx.headless && settings ? settings->headless_answer : "ask";
    std::optional<platform::DesktopStore::Answer> answer = platform::DesktopStore::Answer::Parse(answerText);
    if (!answer) {
        engine::LogError("--store-answer: unknown answer \"" + answerText + "\"");
        return false;
    }
    store->SetAnswer(*answer);
    platform::Store::SetService(store);

    if (g_devAds) {
        platform::DevAdsService::Settings ads;
        ads.video_seconds = g_devAdsSeconds;
        platform::Ads::SetService(std::make_shared<platform::DevAdsService>(ads));
        engine::Log("Development ads service on");
    }
    engine::Automation::RegisterSummary("purchases", [] { return PurchaseLog::ToJson(); });
    return true;
}

void Stop(app::Context&) {
    platform::Ads::SetService(nullptr);
    platform::Store::SetService(nullptr);
}

const bool registered = app::RegisterModule({
    "shop",
    61,  // after the payments module has settled the payment settings' path
    [](CLI::App& cli, app::Context&) {
        cli.add_option("--store-config", g_storeConfig, "Desktop store settings (default: store.json beside the payment settings)");
        cli.add_option("--store-answer", g_storeAnswer,
                       "Desktop store answers: ask, succeed, cancel, fail:REASON, never_initialize, init_fail:REASON");
        cli.add_flag("--dev-ads", g_devAds, "Development ads service: a short stand-in video instead of an ad network");
        cli.add_option("--dev-ads-seconds", g_devAdsSeconds, "Length of the development ads' stand-in video (default 5)")
            ->check(app::FiniteIn(1, 3600));
    },
    Start,
    Stop,
    nullptr,
});

}  // namespace
