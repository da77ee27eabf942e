#pragma once

#include <functional>
#include <map>
#include <string>

#include "net/ChargeRecords.h"
#include "net/PaymentSettings.h"
#include "services/SceneSingleton.h"

// The payment configuration component and its two charge events. Its fields are the payment
// settings (PaymentSettings), copied from the settings file when the component is created.
class FunctionDefine : public SceneSingleton<FunctionDefine>, public PaymentSettings {
public:
    using Commodity = NetWork::ChargeMallResponse::Commodity;

    // An event with a commodity argument; handlers run in subscription order.
    class ChargeEvent {
    public:
        int Subscribe(std::function<void(const Commodity&)> handler);
        void Unsubscribe(int id);
        bool HasHandlers() const { return !handlers_.empty(); }
        void Invoke(const Commodity& commodity) const;

    private:
        std::map<int, std::function<void(const Commodity&)>> handlers_;
        int next_ = 1;
    };

    ChargeEvent chargeSuccessCallBackParams1;
    ChargeEvent chargeFailCallBackParams1;

    static inline const char* permissionStr[] = {"android.permission.READ_PHONE_STATE",
                                                 "android.permission.ACCESS_NETWORK_STATE"};

    void OnChargeSucc(const Commodity& commodity);
    void OnChargeFailed(const Commodity& commodity, int errorCode, const std::string& errorMsg, bool isCallBack);

protected:
    void OnCreated() override;
};
