/*
 * Decides whether a diamond payment runs at once or is handed to an asker first. Load sets the
 * threshold from spending.json, and the switches are kept in the player prefs, where a missing key
 * counts as on.
 */
#include "core/SpendGuard.h"

#include <filesystem>
#include <optional>

#include "engine/JsonRecord.h"
#include "engine/PlayerPrefs.h"
#include "engine/Storage.h"

namespace {
struct SpendingData {
    int confirm_diamonds_above = 20;
};
TESSARY_JSON_RECORD(SpendingData, confirm_diamonds_above)
}  // namespace

bool SpendGuard::PurchasesOn() { return engine::PlayerPrefs::GetInt("IsPurchasesOn", 1) == 1; }
void SpendGuard::SetPurchasesOn(bool on) { engine::PlayerPrefs::SetInt("IsPurchasesOn", on ? 1 : 0); }
bool SpendGuard::ConfirmOn() { return engine::PlayerPrefs::GetInt("IsConfirmSpendOn", 1) == 1; }
void SpendGuard::SetConfirmOn(bool on) { engine::PlayerPrefs::SetInt("IsConfirmSpendOn", on ? 1 : 0); }

bool SpendGuard::Load(const std::string& dataDir, std::string* error) {
    const std::filesystem::path path =
        std::filesystem::path(dataDir.empty() ? engine::Storage::AssetPath("data") : dataDir) / "spending.json";
    std::optional<std::string> text = engine::Storage::ReadFile(path.string());
    SpendingData data;
    // On failure confirm_above keeps its earlier value.
    if (!text || !engine::FromJson(*text, data) || data.confirm_diamonds_above < 0) {
        if (error) *error = "cannot read a threshold of zero or more from " + path.string();
        return false;
    }
    confirm_above = data.confirm_diamonds_above;
    return true;
}

void SpendGuard::Spend(int diamonds, std::function<void()> spend) {
    if (!spend) return;
    // The threshold itself needs no question: at 20, a payment of 20 runs at once and 21 goes to
    // the asker. With no asker set, the payment runs directly.
    if (diamonds > confirm_above && ConfirmOn() && asker_) {
        asker_(diamonds, std::move(spend));
        return;
    }
    spend();
}
