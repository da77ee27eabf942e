/*
 * Checks the shop's offer data and its agreement with the desktop store's catalogue. The first
 * test loads the shipped files, the second builds both sides in memory to see which differences
 * are reported, and the third writes small offer files to a temporary folder to see which ones the
 * loader refuses. Loading fails with an empty result and a text in error, while DisagreementsWith
 * returns a list of sentences that is empty when both sides agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "platform/DesktopStore.h"
#include "shop/IapData.h"
#include "support/HeadlessWorld.h"

namespace {

TEST(ShopAssets, TheShippedOffersAndTheDesktopStoreAgree) {
    engine::testing::HeadlessWorld world;
    std::string error;
    auto assets = ShopAssets::Load({}, &error);
    ASSERT_TRUE(assets) << error;
    auto kind = [&](IapEnum::IapId id) {
        return std::count_if(assets->diamond_packs.begin(), assets->diamond_packs.end(), [&](const IapData& d) { return d.IapId == id; });
    };
    // A lower bound, so diamond packs can be added without touching the test. The free pack and
    // the coin packs are counted exactly.
    EXPECT_GE(kind(IapEnum::IapId::Diamonds), 4);
    EXPECT_EQ(kind(IapEnum::IapId::Free), 1);
    EXPECT_EQ(assets->coin_packs.size(), 3u);
    ASSERT_TRUE(assets->remove_ads);
    EXPECT_EQ(assets->remove_ads->IapId, IapEnum::IapId::RemoveAds);
    EXPECT_TRUE(std::any_of(assets->coin_packs.begin(), assets->coin_packs.end(), [](const CoinData& c) { return !c.description_sale.empty(); }));

    auto store = platform::DesktopStoreSettings::LoadFile(engine::Storage::AssetPath("config/store.json"), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(std::any_of(store->products.begin(), store->products.end(),
                            [&](const auto& p) { return p.id == assets->remove_ads->iap_key_id && p.available; }));
    // Every paid offer is sold by the store at the shop's own price, and the shown price texts
    // are made from that price.
    EXPECT_EQ(assets->DisagreementsWith(*store), std::vector<std::string>{});
    EXPECT_EQ(assets->remove_ads->price_offline, "$2.99");
    EXPECT_EQ(assets->diamond_packs.front().price_offline, "Free");
}

TEST(ShopAssets, TheStoreCatalogueIsCheckedAgainstTheShop) {
    ShopAssets shop;
    IapData pack;
    pack.iap_key_id = "gems";
    pack.price = 4.99;
    IapData free;
    // The kind is what exempts this offer from the catalogue check; its product id is no more
    // listed in the empty store than that of the other pack.
    free.IapId = IapEnum::IapId::Free;
    free.iap_key_id = "free";
    shop.diamond_packs = {free, pack};
    platform::DesktopStoreSettings store;
    EXPECT_EQ(shop.DisagreementsWith(store), std::vector<std::string>{"the store does not list the offer gems"})
        << "the free pack is paid by an ad and needs no store product";
    store.products = {{"gems", "Gems", "US$5.99", true}};
    EXPECT_EQ(shop.DisagreementsWith(store),
              std::vector<std::string>{"the store sells gems for \"US$5.99\", the shop for $4.99"});
    // Only the amount is compared: 4,99 € is read with its decimal comma as 4.99 and agrees,
    // whatever the currency sign and its place.
    store.products = {{"gems", "Gems", "4,99 €", true}};
    EXPECT_EQ(shop.DisagreementsWith(store), std::vector<std::string>{});
}

TEST(ShopAssets, OffersThatWouldChargeOrShowTheWrongThingAreRefused) {
    // The two offers go to separate files, so clashes have to be found across files. Each bad case
    // breaks one rule only: where the product id is shared, the indexes 1 and 5 differ, and where
    // index 5 is shared, the ids gems and ads differ.
    struct Case {
        const char* name;
        const char* pack;
        const char* remove_ads;
        const char* error;  // empty: the offers load
    } cases[] = {
        {"one product id twice", R"({"IapId":1,"iap_key_id":"same","value":10,"index":1})",
         R"({"IapId":2,"iap_key_id":"same","index":5})", "two offers share the product id same"},
        {"one index twice", R"({"IapId":1,"iap_key_id":"gems","value":10,"index":5})",
         R"({"IapId":2,"iap_key_id":"ads","index":5})",
         "the offers gems and ads share the index 5 (the commodity id sent as charge_id)"},
        {"a price text of another amount", R"({"IapId":1,"iap_key_id":"gems","index":1,"price":9.99,"price_offline":"$10"})",
         R"({"IapId":2,"iap_key_id":"ads","index":5})", "the offer gems shows the price \"$10\" but costs $9.99"},
        {"a price text of the same amount", R"({"IapId":1,"iap_key_id":"gems","index":1,"price":9.99,"price_offline":"US$9.99"})",
         R"({"IapId":2,"iap_key_id":"ads","index":5,"price":2.99})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case gives it a temporary folder of its own, with no offers left
        // from the case before.
        engine::testing::HeadlessWorld world;
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(world.dataDir()) / "shop";
        fs::create_directories(dir / "diamonds");
        // Left empty on purpose: the last case still loads, so a shop without coin packs is
        // accepted.
        fs::create_directories(dir / "coins");
        // The stream is a temporary, so the file is closed at the end of the statement and is
        // complete when Load reads it.
        std::ofstream(dir / "diamonds" / "a.json") << c.pack;
        std::ofstream(dir / "remove_ads.json") << c.remove_ads;
        std::string error;
        const auto assets = ShopAssets::Load(world.dataDir(), &error);
        if (*c.error == '\0') {
            ASSERT_TRUE(assets) << error;
            // This case gives remove_ads a price of 2.99 and no price_offline, so the loader has
            // to fill in the text.
            EXPECT_EQ(assets->remove_ads->price_offline, "$2.99") << "made from the price";
        } else {
            EXPECT_FALSE(assets);
            // Only a part of the text is compared, so the error may say more around it.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
