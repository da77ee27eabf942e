/*
 * Reads the shop's offers from JSON files and accepts them only as a consistent whole. Load parses
 * the two folders and the remove-ads file, checks that product ids and indexes are unique, then
 * settles each paid offer's price text; the first failure ends it with no result and a reason in
 * error. DisagreementsWith is a separate check on loaded assets, comparing them with a desktop
 * store's list by the same amount parsing and tolerance.
 */
#include "shop/IapData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/Storage.h"
#include "platform/DesktopStore.h"

namespace {

namespace fs = std::filesystem;

template <class T>
bool ParseFile(const fs::path& path, T& out, std::string* error) {
    std::optional<std::string> text = engine::Storage::ReadFile(path.string());
    if (text && engine::FromJson(*text, out)) return true;
    // A file that cannot be read and one that does not parse give the same message. Callers may
    // pass a null error.
    if (error) *error = "cannot read " + path.string();
    return false;
}

// Files of a folder in name order, so the rows keep the order of their file names.
template <class T>
bool ParseFolder(const fs::path& dir, std::vector<T>& out, std::string* error) {
    std::error_code ec;
    // The error_code form reports a missing folder as false instead of throwing. A folder that
    // exists but holds no .json files succeeds with no records.
    if (!fs::is_directory(dir, ec)) {
        if (error) *error = "missing folder " + dir.string();
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no guaranteed order. The sort compares names as text, so "10.json"
    // comes before "2.json"; numbered files need leading zeros to keep their row order.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        T record;
        if (!ParseFile(f, record, error)) return false;
        out.push_back(std::move(record));
    }
    return true;
}

// The first amount written in a price text ("$4.99", "US$4.99", "4,99 €"); "Free" is 0.
std::optional<double> AmountIn(const std::string& text) {
    if (text == "Free") return 0.0;
    const auto start = text.find_first_of("0123456789");
    if (start == std::string::npos) return std::nullopt;
    std::string digits;
    // Collects digits and separators until another character appears, turning a comma into a
    // point: "4,99 €" becomes "4.99". Both separators are taken as the decimal point, so price
    // texts must not group thousands.
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') digits += c;
        else if (c == '.' || c == ',') digits += '.';
        else break;
    }
    char* end = nullptr;
    const double amount = std::strtod(digits.c_str(), &end);
    if (end == digits.c_str()) return std::nullopt;
    return amount;
}

// Half a cent of tolerance absorbs the rounding of a two-decimal text: 4.99 and 4.992 match, while
// 4.99 and 5.00 differ by a whole cent and do not.
bool SameAmount(double a, double b) { return std::abs(a - b) < 0.005; }

// The offer's money price is its one source: the shown price text is made from it, or, where a
// file still writes one, must state the same amount.
bool SettlePriceText(IapData& offer, std::string* error) {
    const std::string made = ShopAssets::PriceText(offer.price);
    if (offer.price_offline.empty()) {
        offer.price_offline = made;
        return true;
    }
    const std::optional<double> written = AmountIn(offer.price_offline);
    // A written text without a readable amount fails just like a wrong one.
    if (written && SameAmount(*written, offer.price)) return true;
    if (error)
        *error = "the offer " + offer.iap_key_id + " shows the price \"" + offer.price_offline +
                 "\" but costs " + made + ": write the price once, in \"price\"";
    return false;
}

}  // namespace

// Zero and negative prices both read "Free"; 2.5 becomes "$2.50".
std::string ShopAssets::PriceText(double price) {
    if (price <= 0.0) return "Free";
    return fmt::format("${:.2f}", price);
}

std::vector<std::string> ShopAssets::DisagreementsWith(const platform::DesktopStoreSettings& store) const {
    std::vector<std::string> lines;
    for (const IapData& offer : AllOffers()) {
        // The free pack is paid for by watching an ad, so the store need not list it.
        if (offer.IapId == IapEnum::IapId::Free) continue;
        auto listed = std::find_if(store.products.begin(), store.products.end(),
                                   [&](const auto& p) { return p.id == offer.iap_key_id; });
        if (listed == store.products.end()) {
            lines.push_back("the store does not list the offer " + offer.iap_key_id);
            continue;
        }
        const std::optional<double> amount = AmountIn(listed->price);
        // A listed price with no readable amount also counts as a disagreement.
        if (!amount || !SameAmount(*amount, offer.price))
            lines.push_back("the store sells " + offer.iap_key_id + " for \"" + listed->price + "\", the shop for " +
                            PriceText(offer.price));
    }
    return lines;
}

// Returns copies, so changing an element of the result does not change the assets.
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
    // The index is the commodity id the payment framework sends as charge_id: a repeated one
    // would charge for, and credit, the other offer.
    std::map<std::int32_t, std::string> indexes;
    for (const IapData& offer : assets.AllOffers()) {
        if (!ids.insert(offer.iap_key_id).second) {
            if (error) *error = "two offers share the product id " + offer.iap_key_id;
            return std::nullopt;
        }
        // When the index is taken, emplace keeps the earlier entry and returns it. If two offers
        // have index 3, `it` names the first one, which lets the message name both.
        auto [it, fresh] = indexes.emplace(offer.index, offer.iap_key_id);
        if (!fresh) {
            if (error)
                *error = "the offers " + it->second + " and " + offer.iap_key_id + " share the index " +
                         std::to_string(offer.index) + " (the commodity id sent as charge_id)";
            return std::nullopt;
        }
    }
    // Goes through the members themselves, not AllOffers(), because price texts filled into its
    // copies would be lost.
    for (IapData& offer : assets.diamond_packs)
        if (!SettlePriceText(offer, error)) return std::nullopt;
    if (!SettlePriceText(*assets.remove_ads, error)) return std::nullopt;
    return assets;
}
