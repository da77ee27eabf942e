#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/ChargeRecords.h"

// One payment as the web view carries it: who opened it, the order's keys, the first page, the
// fragments that mark the end of the payment and the scripts for matching pages.
struct WebViewParams {
    std::string deposite_type;  // "paypal" (deposit panel) or "credit_card" (card panel)
    std::int32_t charge_id = 0;
    std::string order_id;
    std::string order_no;
    std::string channel;
    std::string url;
    std::string currency;
    std::vector<std::string> sub_string;
    std::vector<NetWork::JavaScript> javascripts;

    // Each script arrives as Base64 text; replaces it with the decoded text.
    void DeBase64JS();
    // True when the address contains one of the end fragments (in order, case-sensitive; an
    // empty fragment matches any address). False for an empty address or no fragments.
    bool CheckChargeEnd(const std::string& address) const;
    // The script of the first record whose fragment the address contains, else empty.
    std::string CheckEvaluateJavaScript(const std::string& address) const;
    // The scripts as the development form lists them, as plain text: a line with each record's
    // address fragment, a line with its script.
    std::string JavaScriptsToString() const;
};
