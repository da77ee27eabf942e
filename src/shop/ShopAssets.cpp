/*
 * Reads the shop's offers from JSON files into one ShopAssets. Load goes through the diamond
 * folder, the coin folder and the remove-ads file, then checks the product ids across AllOffers.
 * The first failure ends the load with no result, so a caller never gets a partly filled
 * catalogue.
 */
#include "shop/IapData.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/Storage.h"

namespace {

namespace fs = std::filesystem;

template <class T>
bool ParseFile(const fs::path& path, T& out, std::string* error) {
    std::optional<std::string> text = engine::Storage::ReadFile(path.string());
    if (text && engine::FromJson(*text, out)) return true;
    if (error) *error = "cannot read " + path.string();
    return false;
}

// Files of a folder in name order, so the rows keep the order of their file names.
template <class T>
bool ParseFolder(const fs::path& dir, std::vector<T>& out, std::string* error) {
    // With an error code passed, a missing path makes the check false and does not throw.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (error) *error = "missing folder " + dir.string();
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no set order. The sort compares text, not numbers: pack_10.json
    // comes before pack_2.json.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        T record;
        if (!ParseFile(f, record, error)) return false;
        out.push_back(std::move(record));
    }
    // A folder without .json files also succeeds and adds no rows.
    return true;
}

}  // namespace

std::vector<IapData> ShopAssets::AllOffers() const {
    std::vector<IapData> all = diamond_packs;
    if (remove_ads) all.push_back(*remove_ads);
    return all;
}

std::optional<ShopAssets> ShopAssets::Load(const std::string& dataDir, std::string* error) {
    const fs::path dir = fs::path(dataDir.empty() ? engine::Storage::AssetPath("data") : dataDir) / "shop";
    ShopAssets assets;
    if (!ParseFolder(dir / "diamonds", assets.diamond_packs, error)) return std::nullopt;
    if (!ParseFolder(dir / "coins", assets.coin_packs, error)) return std::nullopt;
    IapData removeAds;
    if (!ParseFile(dir / "remove_ads.json", removeAds, error)) return std::nullopt;
    assets.remove_ads = removeAds;
    // Purchase results are matched to offers by product id: a repeated id would credit the
    // wrong offer.
    std::set<std::string> ids;
    for (const IapData& offer : assets.AllOffers()) {
        // insert reports false in second when the id is already in the set.
        if (!ids.insert(offer.iap_key_id).second) {
            if (error) *error = "two offers share the product id " + offer.iap_key_id;
            return std::nullopt;
        }
    }
    return assets;
}
