/*
 * Checks the shop's data files instead of its behaviour: the shipped catalogue must load, hold the
 * expected kinds of offers and match the desktop store's product list. A second case writes a
 * small faulty catalogue into the world's data directory and expects the loader to refuse it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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
    EXPECT_GE(kind(IapEnum::IapId::Diamonds), 4);
    EXPECT_EQ(kind(IapEnum::IapId::Free), 1);
    EXPECT_EQ(assets->coin_packs.size(), 3u);
    ASSERT_TRUE(assets->remove_ads);
    EXPECT_EQ(assets->remove_ads->IapId, IapEnum::IapId::RemoveAds);
    EXPECT_TRUE(std::any_of(assets->coin_packs.begin(), assets->coin_packs.end(), [](const CoinData& c) { return !c.description_sale.empty(); }));

    auto store = platform::DesktopStoreSettings::LoadFile(engine::Storage::AssetPath("config/store.json"), &error);
    ASSERT_TRUE(store) << error;
    // The two files are edited separately and linked only by the product id. If they drift apart,
    // the store would not offer the product that removes the ads.
    EXPECT_TRUE(std::any_of(store->products.begin(), store->products.end(),
                            [&](const auto& p) { return p.id == assets->remove_ads->iap_key_id && p.available; }));
}

TEST(ShopAssets, TwoOffersWithOneProductIdAreRefused) {
    engine::testing::HeadlessWorld world;
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(world.dataDir()) / "shop";
    fs::create_directories(dir / "diamonds");
    fs::create_directories(dir / "coins");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before they are loaded. The shared id sits in a diamond pack and in the ad removal
    // offer, so uniqueness has to hold across kinds.
    std::ofstream(dir / "diamonds" / "a.json") << R"({"IapId":1,"iap_key_id":"same","value":10})";
    std::ofstream(dir / "remove_ads.json") << R"({"IapId":2,"iap_key_id":"same"})";
    std::string error;
    EXPECT_FALSE(ShopAssets::Load(world.dataDir(), &error));
    // The message must name the repeated id, which also shows that the load did not fail for some
    // other reason.
    EXPECT_NE(error.find("same"), std::string::npos);
}

}  // namespace
