#pragma once

// A headless world with the payment configuration, both dispatchers and the waiting overlay,
// talking to a payment sandbox on a free loopback port (or to a closed port: "down").
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "HeadlessWorld.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "net/ApiHttpManager.h"
#include "net/ServerTimeTool.h"
#include "net/WaittingUI.h"
#include "payments/FunctionDefine.h"
#include "payments/PayCenterHttpManager.h"
#include "payments/PaymentSettings.h"
#include "sandbox/PaymentSandbox.h"

namespace nettest {

inline PaymentSettings TestSettings() {
    PaymentSettings s;
    s.payCenterAppKey = "test-app-key";
    s.payCenterAppSecret = "TEST-APP-SECRET-0123456789abcdef";  // 32 bytes
    s.messageEncryptKey = "TEST-ENVELOPE-KEY-012345";        // 24 bytes
    s.authKey = "TEST-AUTH-KEY-9876";
    s.buildCode = "42";
    s.isPayCenter = true;
    s.serverEmail = "support@example.com";
    s.cardCallbackUrl = "https://example.com/callback";
    return s;
}

inline int ClosedLoopbackPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

class NetTestWorld {
public:
    enum class Server { Sandbox, Down, None };

    explicit NetTestWorld(Server server = Server::Sandbox, PaymentSettings settings = TestSettings())
        : settings_(std::move(settings)),
          sandbox_(sandbox::SandboxKeys{settings_.authKey, settings_.messageEncryptKey, settings_.payCenterAppKey,
                                        settings_.payCenterAppSecret}) {
        sandbox_.SetLogger([](const std::string& line) {
            if (std::getenv("TESSARY_TEST_LOG")) std::fprintf(stderr, "[sandbox] %s\n", line.c_str());
        });
        if (server == Server::Sandbox) {
            sandbox_.Start(0);
            settings_.payCenterUrl = sandbox_.baseUrl();
        } else if (server == Server::Down) {
            settings_.payCenterUrl = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
        }
        PaymentSettings::SetCurrent(settings_);
        ApiHttpManager::uniqueAPIs.clear();
        PayCenterHttpManager::uniqueAPIs.clear();
        // Request timestamps follow the wall clock here, as they do on a device, so that the
        // sandbox's clock check holds however fast the headless frames run.
        ServerTimeTool::serverTimeSpanSeconds = 0;
        ServerTimeTool::SetRealtimeSource([] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        });
        world = std::make_unique<engine::testing::HeadlessWorld>();
        UserData::Instance = std::make_unique<UserData>();
        UserData::Instance->UserId = 12345;
        engine::GameObject* go = engine::GameObject::Create("PaymentServices");
        config = go->AddComponent<FunctionDefine>();
        api = go->AddComponent<ApiHttpManager>();
        payc = go->AddComponent<PayCenterHttpManager>();
        engine::GameObject* overlay = engine::GameObject::Create("WaittingUI");
        waitUi = overlay->AddComponent<WaittingUI>();
        world->Step(1);  // the dispatchers read their API roots in Start
    }

    ~NetTestWorld() {
        world.reset();
        sandbox_.Stop();
        ServerTimeTool::SetRealtimeSource(nullptr);
        UserData::Instance.reset();
    }

    // Runs frames (about one a millisecond of wall time) until the condition holds or the wall
    // time runs out. Remembers the longest single frame.
    template <class Pred>
    bool Pump(Pred condition, double maxSeconds = 10.0) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            auto t0 = std::chrono::steady_clock::now();
            world->Step(1);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            longestFrameMs = std::max(longestFrameMs, ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Runs frames for a stretch of wall time, to show that nothing more happens.
    void PumpFor(double seconds) {
        Pump([] { return false; }, seconds);
    }

    sandbox::PaymentSandbox& sandbox() { return sandbox_; }
    const PaymentSettings& settings() const { return settings_; }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    FunctionDefine* config = nullptr;
    ApiHttpManager* api = nullptr;
    PayCenterHttpManager* payc = nullptr;
    WaittingUI* waitUi = nullptr;
    double longestFrameMs = 0;

private:
    PaymentSettings settings_;
    sandbox::PaymentSandbox sandbox_;
};

}  // namespace nettest
