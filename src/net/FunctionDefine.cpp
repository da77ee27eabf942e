/*
 * Prepares the payment environment at start-up and reports charge results to subscribers.
 * OnCreated copies the current settings into this object, then applies the body limit, the
 * permissions and a first clock value. Later, OnChargeSucc and OnChargeFailed pass the commodity
 * to their own ChargeEvent.
 */
#include "net/FunctionDefine.h"

#include <chrono>

#include "net/ServerTimeTool.h"
#include "net/DebugLog.h"
#include "net/PaymentSettings.h"
#include "platform/HttpClient.h"
#include "platform/Permissions.h"

// The returned id is the handle for Unsubscribe, and counting upwards keeps it distinct from
// earlier ones.
int FunctionDefine::ChargeEvent::Subscribe(std::function<void(const Commodity&)> handler) {
    int id = next_++;
    handlers_.emplace(id, std::move(handler));
    return id;
}

void FunctionDefine::ChargeEvent::Unsubscribe(int id) { handlers_.erase(id); }

void FunctionDefine::ChargeEvent::Invoke(const Commodity& commodity) const {
    // A copy: a handler may unsubscribe while the event runs.
    auto handlers = handlers_;
    for (const auto& [id, h] : handlers)
        if (h) h(commodity);
}

void FunctionDefine::OnCreated() {
    // Assigns the base part only. This must come first, because maxResponseBytes on the next line
    // is read from the copied settings.
    static_cast<PaymentSettings&>(*this) = PaymentSettings::Current();
    platform::HttpClient::SetMaxBodyBytes(maxResponseBytes);

    for (const char* permission : permissionStr) {
        if (!platform::Permissions::HasUserAuthorizedPermission(permission))
            platform::Permissions::RequestUserPermission(permission);
    }
    // Starts the server clock from the device clock, in whole seconds, so request timestamps have
    // a base before a later Set replaces it.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    ServerTimeTool::Set(static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

void FunctionDefine::OnChargeSucc(const Commodity& commodity) {
    if (chargeSuccessCallBackParams1.HasHandlers()) chargeSuccessCallBackParams1.Invoke(commodity);
}

void FunctionDefine::OnChargeFailed(const Commodity& commodity, int, const std::string&, bool) {
    DebugLog::Log("OnChargeFailed commondity id = " + std::to_string(commodity.id));
    if (chargeFailCallBackParams1.HasHandlers()) chargeFailCallBackParams1.Invoke(commodity);
}
