#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/ChargeRecords.h"

// Raises the charge events of the payment configuration and remembers each one raised, with
// the order it belongs to, for the automation summary and the panels' tests.
class ChargeJournal {
public:
    struct Entry {
        bool success = false;
        std::string orderId;
        int commodityId = 0;
    };
    using Commodity = NetWork::ChargeMallResponse::Commodity;

    static void Success(const Commodity& commodity, const std::string& orderId);
    static void Failed(const Commodity& commodity, const std::string& orderId, int errorCode,
                       const std::string& errorMsg, bool isCallBack);

    static const std::vector<Entry>& Entries();
    static int Count(bool success);
    static nlohmann::json ToJson();
    static void Clear();
};
