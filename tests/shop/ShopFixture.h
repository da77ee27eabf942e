/*
 * Builds the surroundings that purchase tests share and takes them down again. SetUp resets the
 * global store and purchase log, then creates the message panel, the payment component, a desktop
 * store that succeeds by default and a catalogue of four offers. The purchase manager is left to
 * the tests, which call MakeIap or MakeReadyIap once the store is configured; MakeSparkWorld and
 * Listen add what only some of them need.
 */
#pragma once

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "../battle/BattleFixture.h"
#include "engine/Storage.h"
#include "engine/Text.h"
#include "net/ChargeRecords.h"
#include "net/FunctionDefine.h"
#include "platform/AdsService.h"
#include "platform/DesktopStore.h"
#include "services/PoolFx.h"
#include "services/PoolFxComponent.h"
#include "services/PoolFxRegister.h"
#include "shop/IapManager.h"
#include "shop/PurchaseLog.h"
#include "ui/UIGame.h"
#include "ui/UIMessage.h"

// The shop's world: a battle (for the sparks), the message panel, the payment configuration
// with its charge events, the desktop store and the purchase manager with a small catalogue.
class ShopFixture : public BattleFixture {
protected:
    // The numeric price is 4.99 for every offer, whatever its price text says, so tests should
    // compare amounts with the offer's price field and not with the text.
    static IapData Offer(IapEnum::IapId kind, const char* key, int value, const char* price, int index = 1) {
        IapData d;
        d.IapId = kind;
        d.description = key;
        d.value = value;
        d.price_offline = price;
        d.iap_key_id = key;
        d.index = index;
        d.price = 4.99;
        return d;
    }

    void SetUp() override {
        BattleFixture::SetUp();
        // Store handles outlive a manager, so they are cleared before and after each test;
        // otherwise a new manager would count as initialised from the start.
        IapManager::ResetStore();
        PurchaseLog::Clear();
        platform::Ads::SetService(nullptr);

        engine::GameObject* messages = engine::GameObject::Create("messages");
        messages->SetActive(false);
        auto* ui = messages->AddComponent<UIMessage>();
        engine::GameObject* box = engine::GameObject::Create("box", messages->transform());
        ui->transform_ui_message = engine::Ref<engine::Transform>(box->transform());
        ui->panel_message = engine::Ref<engine::Transform>(box->transform());
        message = box->AddComponent<engine::Text>();
        ui->text_message = engine::Ref<engine::Text>(message);
        messages->SetActive(true);

        functions = engine::GameObject::Create("payments")->AddComponent<FunctionDefine>();

        platform::DesktopStoreSettings settings;
        settings.initialize_delay_seconds = 0.5f;
        // gems_500 is left out on purpose: it is the offer that the store does not know, used for
        // the fallback price and the refused purchase.
        settings.products = {{"remove_ads", "Remove Ads", "US$2.99", true}, {"gems_100", "Gems", "US$0.99", true}};
        store = std::make_shared<platform::DesktopStore>(settings);
        store->SetAnswer(*platform::DesktopStore::Answer::Parse("succeed"));
        platform::Store::SetService(store);

        // Each offer's position equals its index, so offers[1] is gems_100 with id 1 and offers[2]
        // is gems_500 with id 2.
        offers = {Offer(IapEnum::IapId::Free, "gems_free", 5, "Free", 0), Offer(IapEnum::IapId::Diamonds, "gems_100", 100, "$0.99", 1),
                  Offer(IapEnum::IapId::Diamonds, "gems_500", 500, "$4.99", 2),
                  Offer(IapEnum::IapId::RemoveAds, "remove_ads", 0, "$2.99", 3)};
    }

    void TearDown() override {
        // The services are withdrawn before the base fixture is taken down, the reverse of the
        // setup order.
        platform::Store::SetService(nullptr);
        platform::Ads::SetService(nullptr);
        IapManager::ResetStore();
        BattleFixture::TearDown();
    }

    IapManager* MakeIap() {
        engine::GameObject* go = engine::GameObject::Create("iap");
        // Inactive until the catalogue is assigned, so the manager never starts without its
        // offers.
        go->SetActive(false);
        auto* iap = go->AddComponent<IapManager>();
        iap->_IapData = offers;
        go->SetActive(true);
        Steps(1);  // Start: the store is asked and the charge events subscribed
        return iap;
    }
    IapManager* MakeReadyIap() {
        IapManager* iap = MakeIap();
        // Longer than the store's delay of 0.5 s. A test that makes the store fail must use
        // MakeIap, since the check below expects success.
        Seconds(0.6f);
        EXPECT_TRUE(iap->IsInitialized());
        return iap;
    }

    // A director, the effect pools of both sparks and the interface root the sparks aim at.
    void MakeSparkWorld() {
        MakeDirector();
        engine::GameObject::Create("pools")->AddComponent<PoolFx>();
        for (auto [id, key] : {std::pair{PoolEnums::PoolFxId::fx_gold, "coin_spark"}, std::pair{PoolEnums::PoolFxId::fx_diamond, "gem_spark"}}) {
            // The id is copied into the factory by an init-capture, because the factory is called
            // after the loop variable is gone and C++17 does not let a lambda capture a structured
            // binding directly.
            engine::Templates::Register(key, [id = id](engine::Transform* parent) {
                engine::GameObject* go = engine::GameObject::Create("spark", parent);
                go->AddComponent<PoolFxComponent>()->id = id;
                return go;
            });
        }
        engine::GameObject* reg = engine::GameObject::Create("register");
        // The pools refer to the spark templates by key, so the templates are registered first and
        // the object is activated only once its pool data is filled in.
        reg->SetActive(false);
        reg->AddComponent<PoolFxRegister>()->poolData = {{PoolEnums::PoolFxId::fx_gold, "coin_spark", 4, true},
                                                        {PoolEnums::PoolFxId::fx_diamond, "gem_spark", 4, true}};
        reg->SetActive(true);
        engine::GameObject::Create("uigame")->AddComponent<UIGame>();
    }

    // Every amount posted on the bus under `id` from now on.
    struct Listener : engine::Component {
        std::vector<int> amounts;
        int posts = 0;
        void On(const std::any& p) {
            ++posts;
            // Events whose payload is not an int still count in posts but add no amount, so the
            // two can differ.
            if (const int* v = std::any_cast<int>(&p)) amounts.push_back(*v);
        }
    };
    // Call it before the action under test, as earlier events are not delivered to it. The
    // returned listener belongs to its game object and must not be deleted.
    Listener* Listen(ActionEnums::ActionID id) {
        auto* l = engine::GameObject::Create("listener")->AddComponent<Listener>();
        ActionEventDispatcher::Instance()->RegisterEvent(id, ActionCallback::Bind(l, &Listener::On));
        return l;
    }

    std::string Message() const { return message->text(); }
    int Credits() const { return static_cast<int>(PurchaseLog::Entries().size()); }

    engine::Text* message = nullptr;
    FunctionDefine* functions = nullptr;
    std::shared_ptr<platform::DesktopStore> store;
    std::vector<IapData> offers;
};
