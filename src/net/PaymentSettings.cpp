/*
 * Reads the payment configuration from a JSON file and keeps one current copy for the program.
 * Current loads it on first use and then serves the kept copy; SetConfigPath empties that copy so
 * the next call reads again, and SetCurrent replaces it without any file. Missing keys keep their
 * defaults, while a wrong type rejects the whole file.
 */
#include "net/PaymentSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Storage.h"
#include "net/JsonFields.h"
#include "engine/BoundedJson.h"

namespace {

// A function-local static is built on first call, so it doesn't depend on the order in which other
// files' globals are initialised.
std::string& ConfigPathOverride() {
    static std::string path;
    return path;
}

std::optional<PaymentSettings>& CurrentSlot() {
    static std::optional<PaymentSettings> current;
    return current;
}

// An absent or null key counts as success and leaves `out` at its default. The error pointer may
// be null.
bool ReadKey(const nlohmann::json& j, const char* key, std::string& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("\"") + key + "\" must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Strict: neither 1 nor "true" passes for a boolean.
bool ReadKey(const nlohmann::json& j, const char* key, bool& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_boolean()) {
        if (error) *error = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

}  // namespace

// Each key is paired with a pointer to its member, whose type selects the ReadKey overload. The
// array size must follow the table, and a member of a new type needs its own overload.
const std::array<PaymentSettings::Field, 11> PaymentSettings::kFields = {{
    {"payCenterUrl", &PaymentSettings::payCenterUrl},
    {"payCenterAppKey", &PaymentSettings::payCenterAppKey},
    {"payCenterAppSecret", &PaymentSettings::payCenterAppSecret},
    {"isOpenMessageEncrypt", &PaymentSettings::isOpenMessageEncrypt},
    {"messageEncryptKey", &PaymentSettings::messageEncryptKey},
    {"authKey", &PaymentSettings::authKey},
    {"buildCode", &PaymentSettings::buildCode},
    {"isPayCenter", &PaymentSettings::isPayCenter},
    {"serverEmail", &PaymentSettings::serverEmail},
    {"cardCallbackUrl", &PaymentSettings::cardCallbackUrl},
    {"webView", &PaymentSettings::webView},
}};

std::optional<PaymentSettings> PaymentSettings::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json j = engine::ParseJsonBoundedUnordered(buffer.str(), engine::kSmallFileLimits);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = path + " is not a JSON object";
        return std::nullopt;
    }
    PaymentSettings s;
    bool ok = true;
    for (const Field& field : kFields) {
        // The lambda is instantiated for each member type, so strings and booleans share this one
        // loop.
        ok = std::visit([&](auto member) { return ReadKey(j, field.key, s.*member, error); }, field.member);
        // Stopping at the first bad key keeps its message from being overwritten by a later one.
        if (!ok) break;
    }
    if (ok && j.contains("maxResponseBytes")) {
        const auto& v = j["maxResponseBytes"];
        // Refuses negatives, fractions, strings and also null, which the table keys accept. 1023
        // fails and 1024 passes.
        if (!v.is_number_unsigned() || v.get<std::uint64_t>() < 1024) {
            if (error) *error = "\"maxResponseBytes\" must be a whole number of at least 1024";
            ok = false;
        } else {
            s.maxResponseBytes = static_cast<std::size_t>(v.get<std::uint64_t>());
        }
    }
    if (ok && s.webView != "inapp" && s.webView != "browser") {
        if (error) *error = "\"webView\" must be \"inapp\" or \"browser\"";
        ok = false;
    }
    if (!ok) {
        // Puts the file in front, as in: config/payment.json: "isPayCenter" must be true or false.
        if (error) *error = path + ": " + *error;
        return std::nullopt;
    }
    // The address is joined with "/api..." later; a trailing "/" would double it.
    while (!s.payCenterUrl.empty() && s.payCenterUrl.back() == '/') s.payCenterUrl.pop_back();
    return s;
}

void PaymentSettings::SetConfigPath(std::string path) {
    ConfigPathOverride() = std::move(path);
    CurrentSlot().reset();
}

std::string PaymentSettings::ConfigPath() {
    // Setting an empty path therefore brings back the default asset.
    if (!ConfigPathOverride().empty()) return ConfigPathOverride();
    return engine::Storage::AssetPath("config/payment.json");
}

// The reference points into the shared slot; don't hold it across SetConfigPath, which destroys
// the object.
const PaymentSettings& PaymentSettings::Current() {
    auto& slot = CurrentSlot();
    if (!slot) {
        std::string error;
        slot = LoadFile(ConfigPath(), &error);
        if (!slot) {
            engine::LogError("Payment settings not loaded: " + error);
            // The defaults are kept like loaded settings, so a bad file is logged once and not
            // read again on every call.
            slot = PaymentSettings{};
        }
    }
    return *slot;
}

void PaymentSettings::SetCurrent(PaymentSettings settings) { CurrentSlot() = std::move(settings); }
