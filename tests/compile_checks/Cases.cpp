// Code that breaks a rule the compiler enforces, one case per CASE value (expect_compile.cmake
// holds the message each must give); CASE 0 keeps every rule and must compile.
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "services/ActionEventDispatcher.h"
#include "services/Singleton.h"

using ID = ActionEnums::ActionID;

class Listener : public engine::Component {
public:
    void OnCoins(const int&) {}
    void OnText(const std::string&) {}
    void OnRefresh() {}
};

engine::Routine Waits(std::shared_ptr<int> owned) {
#if CASE == 1
    co_await engine::WaitUntil{[owned] { return *owned > 0; }};  // owns a shared_ptr
#else
    int* plain = owned.get();
    co_await engine::WaitUntil{[plain] { return *plain > 0; }};
#endif
}

void Events(ActionEventDispatcher& bus, Listener* l) {
#if CASE == 2
    bus.Post<ID::AddCoinUI>(std::string("5"));
#elif CASE == 3
    bus.Post<ID::RefreshCoin>(5);
#elif CASE == 4
    bus.Subscribe<ID::AddCoinUI>(l, &Listener::OnText);
#else
    bus.Post<ID::AddCoinUI>(5);
    bus.Post<ID::RefreshCoin>();
    bus.Subscribe<ID::AddCoinUI>(l, &Listener::OnCoins);
    bus.Subscribe<ID::RefreshCoin>(l, &Listener::OnRefresh);
#endif
}

class Service : public Singleton<Service> {
protected:
#if CASE == 5
    void Awake() override {}
#else
    void OnCreated() override {}
#endif
};
