/*
 * Turns payment center answers into error texts, JSON and page scripts. The scripts arrive
 * encrypted and are opened with the configured app secret.
 */
#include "payments/PayCenterResponses.h"

#include "payments/AESTool.h"
#include "net/FunctionDefine.h"

namespace NetWorkPayC {

std::string PayCenterResponse::ErrorString() const {
    if (!error) return std::string();
    return "error_code=" + std::to_string(error->error_code) + ",error_msg=" + error->error_msg;
}

std::string PayCenterResponse::ErrorStringToUser() const {
    // A missing error, or one whose message reports success, would tell the player nothing useful,
    // so both give the fixed text.
    if (!error || error->error_msg.find("Request Successfully") != std::string::npos) return "Charge Failed";
    return error->error_msg;
}

// Repeated for each class because ToText is given the static type of *this, which differs in each.
std::string PayCenterResponse::ToJson() const { return netjson::ToText(*this); }
std::string LaunchPaypalResponse::ToJson() const { return netjson::ToText(*this); }
std::string LaunchCreditCardResponse::ToJson() const { return netjson::ToText(*this); }
std::string QueryOrderResponse::ToJson() const { return netjson::ToText(*this); }
std::string GetMerchantResponse::ToJson() const { return netjson::ToText(*this); }
std::string LaunchApplePayResponse::ToJson() const { return netjson::ToText(*this); }

// Returns nullopt when the answer had no helpers, but an empty list when every entry was skipped.
std::optional<std::vector<NetWork::JavaScript>> LaunchCreditCardResponse::Data::HelperToJavaScript() const {
    if (!helpers) return std::nullopt;
    const FunctionDefine* config = FunctionDefine::Instance();
    std::string secret = config ? config->payCenterAppSecret : std::string();
    std::vector<NetWork::JavaScript> out;
    for (const auto& h : *helpers) {
        if (h.sub_string.empty() || h.content.empty()) continue;
        // The content is the IV, one '#', then the ciphertext: "ab#cd" gives IV "ab" and text
        // "cd", while "ab" and "a#b#c" are skipped.
        std::size_t hash = h.content.find('#');
        if (hash == std::string::npos || h.content.find('#', hash + 1) != std::string::npos) continue;
        AESTool tool;
        tool.Key = secret;
        tool.IV = h.content.substr(0, hash);
        std::optional<std::string> script = tool.Decipher(h.content.substr(hash + 1));
        if (!script) continue;  // a wrong secret or IV of the deployment; the entry is skipped
        out.push_back(NetWork::JavaScript{h.sub_string, *script});
    }
    return out;
}

}  // namespace NetWorkPayC
