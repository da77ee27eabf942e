#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Every credit the shop makes, in order: the road it came by ("deposit", "store", "ads",
// "diamonds"), the offer, the amount and the currency ("diamonds", "coins", "remove_ads").
// The automation summary shows it as `purchases`.
class PurchaseLog {
public:
    struct Entry {
        std::string road;
        std::string offer;
        int amount = 0;
        std::string currency;
    };

    static void Record(std::string road, std::string offer, int amount, std::string currency);
    static const std::vector<Entry>& Entries();
    static nlohmann::json ToJson();
    static void Clear();
};
