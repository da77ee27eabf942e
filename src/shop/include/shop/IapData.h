#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"

namespace platform {
struct DesktopStoreSettings;
}

// The kind of a paid offer.
struct IapEnum {
    enum class IapId : std::int32_t { Free = 0, Diamonds = 1, RemoveAds = 2 };
};

// One paid offer of the shop, as its data asset describes it. Every value comes from the asset.
struct IapData {
    IapEnum::IapId IapId = IapEnum::IapId::Diamonds;
    std::string description;       // the offer's name on its row
    std::int32_t value = 0;        // diamonds granted (unused for remove-ads)
    std::string price_offline;     // the price text before the store's own is known; made from
                                   // `price` at load when the file leaves it out
    std::string description_sale;  // sale ribbon text; empty = no ribbon
    std::string iap_key_id;        // the store product id, and the key purchase results match
    std::int32_t index = 0;        // the offer's id towards the payment framework
    double price = 0;              // the money price towards the payment framework

    IapEnum::IapId GetIapId() const { return IapId; }
    const std::string& GetDescription() const { return description; }
    std::int32_t GetValue() const { return value; }
    const std::string& GetPrice() const { return price_offline; }
    const std::string& GetDescriptionSale() const { return description_sale; }
    const std::string& GetIapKeyId() const { return iap_key_id; }
    std::int32_t GetIndex() const { return index; }
    double GetRealPrice() const { return price; }
};
TESSARY_JSON_RECORD(IapData, IapId, description, value, price_offline, description_sale, iap_key_id, index, price)

// One coin pack: coins granted for diamonds paid.
struct CoinData {
    std::int32_t value = 0;      // coins granted
    std::int32_t price_gem = 0;  // diamonds paid
    std::string description_sale;

    std::int32_t GetValue() const { return value; }
    std::int32_t GetPrice() const { return price_gem; }
    const std::string& GetDescriptionSale() const { return description_sale; }
};
TESSARY_JSON_RECORD(CoinData, value, price_gem, description_sale)

// The shop's data assets as they ship: one file per offer in data/shop/diamonds (the diamond
// packs in row order), data/shop/coins (coin packs) and data/shop/remove_ads.json.
struct ShopAssets {
    std::vector<IapData> diamond_packs;
    std::vector<CoinData> coin_packs;
    std::optional<IapData> remove_ads;

    // Every paid offer, diamond packs first: the purchase manager's catalogue.
    std::vector<IapData> AllOffers() const;

    // From `dataDir` (default: the asset folder + "/data"); nothing, with `error` set, when a
    // folder is missing, a file does not parse, two offers share a product id or an index (the
    // commodity id towards the payment framework), or a written price text states another amount
    // than the offer's `price`.
    static std::optional<ShopAssets> Load(const std::string& dataDir = {}, std::string* error = nullptr);

    // The price text made from a money price: "Free" for 0, else "$4.99".
    static std::string PriceText(double price);

    // Where the desktop store's catalogue and the shop disagree: a paid offer the store does
    // not list, or lists at another amount. One line each; empty when they agree.
    std::vector<std::string> DisagreementsWith(const platform::DesktopStoreSettings& store) const;
};
