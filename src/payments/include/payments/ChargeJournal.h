#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/ChargeRecords.h"
#include "net/Response.h"
#include "payments/PayCenterResponses.h"
#include "payments/PendingOrders.h"

// Settles payments: every answer about an order ends here. A paid order is credited once by
// its key in the journal of orders (PendingOrders) and raises the charge-success event; an
// order that failed for good leaves the journal and raises the charge-failed event; an order
// whose state is not known yet (no answer, a slow answer, still paying) stays pending and is
// asked again in the background. Each event raised is remembered, with the order it belongs
// to, for the automation summary and the panels' tests.
class ChargeJournal {
public:
    struct Entry {
        bool success = false;
        std::string event;  // "success", "failed" or "pending"
        std::string orderId;
        int commodityId = 0;
    };
    using Commodity = NetWork::ChargeMallResponse::Commodity;
    using Road = PendingOrders::Road;

    // What a server said of an order.
    enum class Answer {
        Paid,      // paid: credit it
        Failed,    // failed or cancelled for good
        NotYet,    // a state answer that is neither (still paying)
        NoAnswer,  // no state: the transport failed, the answer was not one, or it came too late
    };
    // What came of it, for the panel to tell the player.
    enum class Outcome { Credited, AlreadyCredited, Failed, Pending };

    static constexpr const char* kNotCompletedText = "Payment was not completed";
    static constexpr const char* kPendingText = "Payment pending \u2014 your diamonds will arrive when it is confirmed";
    // What a panel says of an outcome ("" for a credit: the panel closes and the sparks fly).
    static std::string TextOf(Outcome outcome);

    // How the two roads' state answers read: the payment center's order query, and the game
    // server's commit answer (a null or non-zero answer tells no state).
    static Answer Read(const NetWorkPayC::QueryOrderResponse& answer);
    static Answer Read(const NetWork::Response* response);

    // The journal's key of an order, and whether it is journaled as pending.
    static std::string Key(Road road, const std::string& order) { return PendingOrders::KeyOf(road, order); }

    // The launch answer named an order: it is journaled as pending until settled.
    static void Launched(const Commodity& commodity, Road road, const std::string& order,
                         const std::string& appOrderId);

    // Settles the order `key` (empty: an order the journal cannot know) by a server's answer.
    // `late` marks an answer the player no longer waits for (a background query, an answer
    // after the commit's time limit): a credit then comes with a note.
    static Outcome Settle(const Commodity& commodity, const std::string& orderId, const std::string& key, Answer answer,
                          int errorCode = -1, const std::string& errorMsg = {}, bool isCallBack = false,
                          bool late = false);

    // A payment that failed before any order existed: the charge-failed event only.
    static void Failed(const Commodity& commodity, const std::string& orderId, int errorCode,
                       const std::string& errorMsg, bool isCallBack);

    // While the charge-success event of a settled order is raised: that order (the purchase
    // manager credits it even when it is not the charge it opened) and whether it came late.
    static const PendingOrders::Order* Settling() { return settling_; }
    static bool SettlingLate() { return settlingLate_; }

    // The commodity a journaled order stands for.
    static Commodity CommodityOf(const PendingOrders::Order& order);

    // The device clock the journal stamps with (Unix seconds).
    static std::int64_t Now();

    static const std::vector<Entry>& Entries();
    static int Count(bool success);
    static nlohmann::json ToJson();
    static void Clear();

private:
    static inline const PendingOrders::Order* settling_ = nullptr;
    static inline bool settlingLate_ = false;
};
