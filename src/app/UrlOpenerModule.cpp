// Headless runs (tests, scripted acceptance) never start a browser or a mail program: the
// addresses the game would open are logged and listed in the summary entry "opened_urls".
#include "AppModule.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Automation.h"
#include "engine/Log.h"
#include "platform/UrlOpener.h"

namespace {

class HeadlessUrlOpener : public platform::UrlOpener {
public:
    bool Open(const std::string& url) override {
        const bool accepted = recorder.Open(url);
        engine::Log(std::string(accepted ? "UrlOpener (headless): would open " : "UrlOpener (headless): refused ") + url);
        return accepted;
    }
    platform::RecordingUrlOpener recorder;
};

HeadlessUrlOpener g_headless;

const bool registered = app::RegisterModule({
    "url-opener",
    5,
    nullptr,
    [](app::Context& ctx) {
        if (!ctx.headless) return true;
        g_headless.recorder.Clear();
        platform::SetUrlOpener(&g_headless);
        engine::Automation::RegisterSummary("opened_urls", [] { return nlohmann::json(g_headless.recorder.Opened()); });
        return true;
    },
    [](app::Context& ctx) {
        if (ctx.headless) platform::SetUrlOpener(nullptr);
    },
    nullptr,
});

}  // namespace
