#include "payments/PaymentServices.h"

#include "net/ApiHttpManager.h"
#include "net/WaittingUI.h"
#include "net/FunctionDefine.h"
#include "payments/OrderQueries.h"
#include "payments/PayCenterHttpManager.h"

engine::GameObject* PaymentServices::Install() {
    if (FunctionDefine* existing = FunctionDefine::Instance()) return existing->gameObject();
    // The configuration first: the dispatchers read its server address when they start.
    engine::GameObject* go = engine::GameObject::Create("PaymentServices");
    go->AddComponent<FunctionDefine>();
    go->AddComponent<ApiHttpManager>();
    go->AddComponent<PayCenterHttpManager>();
    go->AddComponent<OrderQueries>();
    if (!WaittingUI::Instance()) {
        engine::GameObject* overlay = engine::GameObject::Create("WaittingUI");
        overlay->AddComponent<WaittingUI>();
    }
    return go;
}
