#pragma once

// The payment panels as the game builds them, over the loopback sandbox, with the scriptable
// web view in place of the in-app one and a recording opener in place of the system browser.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NetTestWorld.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "payments/ChargeJournal.h"
#include "payments/CreditCardUI.h"
#include "payments/DepositInfoUI.h"
#include "payments/PaymentPanels.h"
#include "payments/WebViewCanvas.h"
#include "platform/HttpClient.h"
#include "platform/ScriptedWebView.h"
#include "platform/UrlOpener.h"

namespace paytest {

class PanelsWorld {
public:
    explicit PanelsWorld(nettest::NetTestWorld::Server server = nettest::NetTestWorld::Server::Sandbox,
                         bool isPayCenter = true)
        : net(server, Settings(isPayCenter)) {
        ChargeJournal::Clear();
        CreditCardUI::IsBrowserMode = false;
        WebViewCanvas::forceDevelopmentPath = false;
        platform::SetUrlOpener(&opener);
        platform::SetWebViewFactory([this]() -> std::unique_ptr<platform::WebView> {
            if (noInAppView) return nullptr;
            auto view = std::make_unique<TrackedView>(alive);
            views.push_back(view.get());
            alive->insert(view.get());
            return view;
        });
        panels = PaymentPanels::Install();
        net.world->Step(1);
        net.config->chargeSuccessCallBackParams1.Subscribe([this](const auto& c) { successes.push_back(c.id); });
        net.config->chargeFailCallBackParams1.Subscribe([this](const auto& c) { failures.push_back(c.id); });
        platform::HttpClient::Shared().SetObservers([this](const platform::WebRequest& r) { sent.push_back(r); },
                                                    nullptr);
    }
    ~PanelsWorld() {
        platform::HttpClient::Shared().SetObservers(nullptr, nullptr);
        platform::ResetWebViewFactory();
        platform::SetUrlOpener(nullptr);
    }

    static PaymentSettings Settings(bool isPayCenter) {
        PaymentSettings s = nettest::TestSettings();
        s.isPayCenter = isPayCenter;
        return s;
    }

    static NetWork::ChargeMallResponse::Commodity Pack(int id = 7, double amount = 4.99) {
        NetWork::ChargeMallResponse::Commodity c;
        c.id = id;
        c.amount = amount;
        c.productId = "diamond_pack";
        return c;
    }

    void Click(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick().Invoke();
    }

    // The newest scriptable view the web-view panel made.
    // The view shown now; nullptr once the panel disposed of it (an answer can arrive during
    // any step, so a test never keeps one across steps).
    platform::ScriptedWebView* view() {
        return views.empty() || !alive->count(views.back()) ? nullptr : views.back();
    }

    // Pays (or cancels) a sandbox order the way its checkout page's buttons do, then lets the
    // view see the address the page ends on.
    bool FinishCheckout(const std::string& orderNo, bool pay) {
        bool done = false;
        platform::WebRequest r;
        r.url =
            net.sandbox().baseUrl() + "/checkout/finish?order=" + orderNo + "&result=" + (pay ? "success" : "cancel");
        platform::HttpClient::Shared().Send(
            r, [&](const platform::WebResult& w) { done = w.response && w.response->statusCode == 302; });
        if (!net.Pump([&] { return done; })) return false;
        if (view()) view()->Navigate(net.sandbox().baseUrl() + "/checkout/end?order=" + orderNo);
        return true;
    }

    // Requests sent to a path, by their address.
    int SentTo(const std::string& path) const {
        int n = 0;
        for (const auto& r : sent) n += r.url.find(path) != std::string::npos ? 1 : 0;
        return n;
    }
    const platform::WebRequest* LastTo(const std::string& path) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->url.find(path) != std::string::npos) return &*it;
        return nullptr;
    }
    static std::string Field(const platform::WebRequest& r, const std::string& name) {
        for (const auto& f : r.form)
            if (f.name == name) return f.value;
        return "<none>";
    }
    static std::string QueryValue(const std::string& url, const std::string& name) {
        size_t at = url.find("?" + name + "=");
        if (at == std::string::npos) at = url.find("&" + name + "=");
        if (at == std::string::npos) return "<none>";
        size_t start = at + name.size() + 2;
        return url.substr(start, url.find('&', start) - start);
    }

    nettest::NetTestWorld net;
    platform::RecordingUrlOpener opener;
    // Leaves the live set when the panel disposes of it (the set may already be gone when the
    // world clears after the fixture's members).
    struct TrackedView : platform::ScriptedWebView {
        explicit TrackedView(const std::shared_ptr<std::set<platform::ScriptedWebView*>>& set) : alive_(set) {}
        ~TrackedView() override {
            if (auto set = alive_.lock()) set->erase(this);
        }
        std::weak_ptr<std::set<platform::ScriptedWebView*>> alive_;
    };
    std::vector<platform::ScriptedWebView*> views;  // every view made, in order (dead ones too)
    std::shared_ptr<std::set<platform::ScriptedWebView*>> alive = std::make_shared<std::set<platform::ScriptedWebView*>>();
    bool noInAppView = false;
    PaymentPanels::Built panels;
    std::vector<int> successes, failures;
    std::vector<platform::WebRequest> sent;
};

}  // namespace paytest
