// The payment framework in the executable: --payment-config FILE names the payment settings
// (default: the asset folder's config/payment.json), and the payment services (configuration,
// dispatchers, waiting overlay) are put in place once the save data is loaded.
#include "AppModule.h"

#include "engine/Log.h"
#include "payments/PaymentServices.h"
#include "net/PaymentSettings.h"

namespace {

std::string g_configPath;

bool Start(app::Context&) {
    if (!g_configPath.empty()) {
        std::string error;
        if (!PaymentSettings::LoadFile(g_configPath, &error)) {
            engine::LogError("--payment-config: " + error);
            return false;
        }
        PaymentSettings::SetConfigPath(g_configPath);
    }
    PaymentServices::Install();
    return true;
}

const bool registered = app::RegisterModule({
    "payments",
    60,  // after the scenes module has loaded the save data (the user id signs requests)
    [](CLI::App& cli, app::Context&) {
        cli.add_option("--payment-config", g_configPath,
                       "Payment settings file (default: assets/config/payment.json)");
    },
    Start,
    nullptr,
    nullptr,
});

}  // namespace
