/*
 * Gives the payment records their small derived values: risk windows judged against server time,
 * channel names, error texts and the extra order parameters. It also defines their JSON output
 * through one shared macro. Two of the methods change the record they are called on, one by
 * caching its result and the other by adding entries.
 */
#include "net/ChargeRecords.h"

#include "net/ServerTimeTool.h"
#include "platform/SystemInfo.h"
#include "core/Version.h"

namespace NetWork {

// A missing map and a missing key both give 0, so callers cannot tell them from a stored zero.
double ChargeMallResponse::Commodity::Extra(const char* key) const {
    if (!extra_items) return 0;
    auto it = extra_items->find(key);
    return it == extra_items->end() ? 0 : it->second;
}

bool ChargeCreateResponse::Data::IsInRisk() const {
    // The end is exclusive: with an end time of 100, second 99 is in risk and second 100 is not.
    // No end time means no risk.
    return IsRiskStep() && risk_charge_end_time && ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time;
}

std::string ChargeCreateCreditResponse::Data::ChannelName() {
    if (!_channel.empty()) return _channel;
    // The channel is all before the last underscore: "card_eu_123" gives "card_eu". An id without
    // one, or with its only one in front, gives an empty string and caches nothing.
    std::size_t last = order_id.rfind('_');
    if (!order_id.empty() && last != std::string::npos && last > 0) {
        _channel = order_id.substr(0, last);
        return _channel;
    }
    return std::string();
}

std::string ChargeCreateCreditResponse::Data::ErrorEx() const {
    if (!error_code) return std::string();
    // Code 400 hides the server's own error text behind a fixed word; other codes pass it through.
    if (*error_code == 400) return "Fail";
    return error;
}

std::vector<ChargeChannel> ChargeChannelPayCResponse::ToChargeChannels() const {
    std::vector<ChargeChannel> out;
    if (!data) return out;
    // Only the channel names are carried over, in list order; their methods are not used.
    for (const auto& [name, methods] : data->channel_list.entries) out.push_back(ChargeChannel{name, "", ""});
    return out;
}

bool CraeteOrderPayCResponse::Data::IsInRisk() const {
    // Unlike the check in ChargeCreateResponse, except_risk_control exempts an order even inside
    // the window.
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time && !except_risk_control;
}

std::string CraeteOrderPayCResponse::Data::GetExtraParamJson() {
    if (!extra_params) extra_params.emplace();
    const std::pair<const char*, netjson::Json> added[] = {
        {"user_agent", platform::SystemInfo::OperatingSystem()},
        {"platform", "Android"},
        {"app_vesion", Version::version},
        {"device_model", platform::SystemInfo::DeviceModel()},
        {"mobile_uid", 0},
        {"language", platform::SystemInfo::SystemLanguage()},
        {"client_ips", 0},
    };
    // The entries go into extra_params itself, in this order. The first key already present ends
    // the call with an empty string, and the entries added before it stay.
    for (const auto& [key, value] : added) {
        if (extra_params->Contains(key)) return std::string();
        extra_params->entries.emplace_back(key, value);
    }
    return netjson::ToText(*extra_params);
}

// Each use defines one ToJson, so a new response type that declares it needs a line in the list
// below.
#define TESSARY_NET_TOJSON(Type) \
    std::string Type::ToJson() const { return netjson::ToText(*this); }
TESSARY_NET_TOJSON(ChargeMallResponse)
TESSARY_NET_TOJSON(ChargeChannelResponse)
TESSARY_NET_TOJSON(ChargeCreateResponse)
TESSARY_NET_TOJSON(ChargeWebviewCommitResponse)
TESSARY_NET_TOJSON(ChargeCreateCreditResponse)
TESSARY_NET_TOJSON(ChargeFormCommitResponse)
TESSARY_NET_TOJSON(ChargeRecommendChannelResponse)
TESSARY_NET_TOJSON(ChargeChannelPayCResponse)
TESSARY_NET_TOJSON(CraeteOrderPayCResponse)
TESSARY_NET_TOJSON(QueryOrderPayCResponse)
TESSARY_NET_TOJSON(KYCTokenResponse)
TESSARY_NET_TOJSON(KYCCompleteResponse)
TESSARY_NET_TOJSON(KYCOptionalInfoResponse)
TESSARY_NET_TOJSON(KYCOptionalGetRewardResponse)
TESSARY_NET_TOJSON(KYCStatusResponse)
#undef TESSARY_NET_TOJSON

}  // namespace NetWork
