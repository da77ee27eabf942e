/*
 * Holds the payloads of charge and identity-check answers as plain records with a few small
 * accessors. Each response class derives from Response, carries its payload in an optional called
 * data and overrides ToJson. The record and response macros list the members by name, so a member
 * that is added, renamed or removed must be changed in its list too. Inner records are listed
 * before the record that contains them. The accessors work on the stored fields at the time of the
 * call, and callers must check that data is present before they reach them.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"

// The game server's charge messages as the client reads them, and the shared records the
// payment panels pass around (above all the commodity).
namespace NetWork {

// The same record serves as the player's balance and, in ChargeWebviewCommitResponse, as the
// amount of a charge.
struct Balance {
    double money = 0;
    std::int32_t chips = 0;
    double bonus = 0;
    // Worked out on each call and not a listed member, so it follows changes to either part: money
    // 10.5 and bonus 2 give 12.5. Chips are a separate currency and are left out.
    double Cash() const { return money + bonus; }
    std::int32_t Diamond() const { return chips; }
};
TESSARY_NET_RECORD(Balance, money, chips, bonus)

struct AdjustData {
    double amount = 0;
    std::int32_t is_push = 0;
};
TESSARY_NET_RECORD(AdjustData, amount, is_push)

// A script to run on a page whose address contains `sub_string`.
struct JavaScript {
    std::string sub_string;
    std::string script;
};
TESSARY_NET_RECORD(JavaScript, sub_string, script)

struct ChargeChannel {
    std::string name;
    std::string method;
    std::string merchant_id;
};
TESSARY_NET_RECORD(ChargeChannel, name, method, merchant_id)

// The charge description the deposit panel hands to a channel.
struct DepositChargeData {
    std::string name;
    std::string method;
    std::string merchant_id;
    // From here on the fields have the names and types of those in CraeteOrderPayCResponse::Data,
    // while the three above mirror ChargeChannel; together they join one channel with one order.
    std::string app_order_id;
    double amount = 0;
    std::string call_back_url;
    std::string currency;
    std::int32_t charge_id = 0;
};
TESSARY_NET_RECORD(DepositChargeData, name, method, merchant_id, app_order_id, amount, call_back_url, currency,
                   charge_id)

class ChargeMallResponse : public Response {
public:
    // One pack as the payment framework carries it from the shop to the charge events.
    struct Commodity {
        std::int32_t id = 0;
        std::int32_t type = 0;
        double amount = 0;
        // Keys are texts and every value is a double, so amounts, ids, counts and times share one
        // map. The named accessors below are the way to read the known keys.
        std::optional<std::map<std::string, double>> extra_items;
        // The spelling is part of the member list given to the record macro, so it cannot be
        // corrected in one place alone.
        std::int32_t posision = 0;
        std::optional<std::int32_t> first_buy;
        std::string productId;
        std::int32_t extra_recommend = 0;

        // An absent value and a 0 both mean no; 1 means yes. The presence test must come first
        // because reading an empty optional is undefined.
        bool IsFirstBuy() const { return first_buy && *first_buy > 0; }
        bool UseChannelRecommend() const { return extra_recommend > 0; }
        double RewardCash() const { return Extra("1"); }
        double RewardDiamond() const { return Extra("2"); }
        // Stays a double, unlike the two accessors below, so a large time value is not narrowed to
        // 32 bits.
        double StartTime() const { return Extra("start_time"); }
        // The cast drops any fraction, so 12.0 and 12.9 both give 12. The stored value has to fit
        // in 32 bits.
        std::int32_t PackId() const { return static_cast<std::int32_t>(Extra("pack_id")); }
        std::int32_t CardNum() const { return static_cast<std::int32_t>(Extra("card_number")); }

    private:
        double Extra(const char* key) const;
    };
    struct Config {
        std::string diamond;
    };
    struct Data {
        std::vector<Commodity> list;
        Config config;
        // Season cards use the same record as the ordinary packs, so accessors such as CardNum
        // exist on both lists and the caller must know which list an entry came from.
        std::vector<Commodity> season_card_list;
    };
    // Empty means there is no payload at all, which differs from a payload whose lists are empty.
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(ChargeMallResponse::Commodity, id, type, amount, extra_items, posision, first_buy, productId,
                   extra_recommend)
TESSARY_NET_RECORD(ChargeMallResponse::Config, diamond)
TESSARY_NET_RECORD(ChargeMallResponse::Data, list, config, season_card_list)
TESSARY_NET_RESPONSE(ChargeMallResponse, data)

class ChargeChannelResponse : public Response {
public:
    // The payload is the list itself, without a Data record around it. A present but empty list
    // means no channels, while an empty optional means no payload.
    std::optional<std::vector<ChargeChannel>> data;
    std::string ToJson() const override;
};
TESSARY_NET_RESPONSE(ChargeChannelResponse, data)

class ChargeCreateResponse : public Response {
public:
    struct Monitor {
        std::vector<std::string> sub_string;
    };
    struct Data {
        std::string step;
        std::int32_t charge_id = 0;
        std::string order_id;
        std::string url;
        // Optional so that no end time stays distinct from an end time of 0.
        std::optional<std::int32_t> risk_charge_end_time;
        Monitor monitor;

        // The comparison is exact and case-sensitive. It looks only at the step and not at the end
        // time, so it answers a different question from IsInRisk.
        bool IsRiskStep() const { return !step.empty() && step == "risk_control"; }
        bool IsInRisk() const;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(ChargeCreateResponse::Monitor, sub_string)
TESSARY_NET_RECORD(ChargeCreateResponse::Data, step, charge_id, order_id, url, risk_charge_end_time, monitor)
TESSARY_NET_RESPONSE(ChargeCreateResponse, data)

class ChargeWebviewCommitResponse : public Response {
public:
    struct Data {
        std::string step;
        std::int32_t charge_id = 0;
        std::int32_t status = 0;
        std::string order_id;
        Balance balance;
        std::int64_t user_id = 0;
        std::int32_t id = 0;
        std::string error;
        std::int32_t error_handle = 0;
        std::optional<std::int32_t> charge_activity_id;
        // Being a whole Balance, the charged amount splits into cash and chips and is read through
        // Cash() and Diamond() just like the balance above.
        Balance charge_amount;
        std::string channel;
        // Text here, but a double in QueryOrderPayCResponse::Data; code that handles both answers
        // must convert one of them.
        std::string net_amount;
        AdjustData adjust;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(ChargeWebviewCommitResponse::Data, step, charge_id, status, order_id, balance, user_id, id, error,
                   error_handle, charge_activity_id, charge_amount, channel, net_amount, adjust)
TESSARY_NET_RESPONSE(ChargeWebviewCommitResponse, data)

class ChargeCreateCreditResponse : public Response {
public:
    struct Monitor {
        std::vector<std::string> sub_string;
    };
    struct Field {
        std::string key;
        std::string type;
        std::string title;
        std::string placeholder;
    };
    struct Data {
        std::string step;
        std::int32_t charge_id = 0;
        std::string order_id;
        std::string url;
        std::string js;
        Monitor monitor;
        std::vector<JavaScript> javascript;
        std::vector<Field> fields;
        // Distinct from the member channel below: ChannelName() is described in terms of this one
        // and order_id.
        std::string _channel;
        std::int64_t user_id = 0;
        std::optional<std::int32_t> id;
        std::string error;
        std::optional<std::int32_t> error_handle;
        std::optional<std::int32_t> error_code;
        std::optional<std::int32_t> charge_activity_id;
        std::string channel;

        // The channel: `_channel`, else the part of `order_id` before its last "_" (cached).
        std::string ChannelName();
        // Both conditions are needed: the step alone, with no fields, would leave nothing to ask
        // the player for.
        bool WaitForm() const { return step == "wait_form" && !fields.empty(); }
        // Tests presence, not value: an error_code of 0 that was set still counts as failed.
        // ErrorCode() returns 0 both for that case and for an absent code, so call Failed() first
        // to tell them apart.
        bool Failed() const { return error_code.has_value(); }
        const std::string& Error() const { return error; }
        std::int32_t ErrorCode() const { return error_code.value_or(0); }
        std::string ErrorEx() const;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(ChargeCreateCreditResponse::Monitor, sub_string)
TESSARY_NET_RECORD(ChargeCreateCreditResponse::Field, key, type, title, placeholder)
TESSARY_NET_RECORD(ChargeCreateCreditResponse::Data, step, charge_id, order_id, url, js, monitor, javascript, fields,
                   _channel, user_id, id, error, error_handle, error_code, charge_activity_id, channel)
TESSARY_NET_RESPONSE(ChargeCreateCreditResponse, data)

class ChargeFormCommitResponse : public ChargeCreateCreditResponse {
public:
    // The payload is inherited, so the answer to a submitted form can ask for another form or
    // report an error, and is tested with the same WaitForm() and Failed().
    std::string ToJson() const override;
};
TESSARY_NET_RESPONSE(ChargeFormCommitResponse, data)

class ChargeRecommendChannelResponse : public Response {
public:
    // Has the same four members as ChargeCreateCreditResponse::Field but is a separate type, so
    // the two do not convert into each other and must be copied member by member.
    struct Field {
        std::string key;
        std::string type;
        std::string title;
        std::string placeholder;
    };
    struct Data {
        std::string channel;
        std::vector<Field> fields;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(ChargeRecommendChannelResponse::Field, key, type, title, placeholder)
TESSARY_NET_RECORD(ChargeRecommendChannelResponse::Data, channel, fields)
TESSARY_NET_RESPONSE(ChargeRecommendChannelResponse, data)

class ChargeChannelPayCResponse : public Response {
public:
    struct Data {
        std::vector<std::string> white_list;
        // An ordered map because ToChargeChannels() must keep the server's order; a std::map would
        // sort the channels by key.
        netjson::OrderedMap<std::vector<std::string>> channel_list;
    };
    std::optional<Data> data;
    // One channel per key of channel_list, in the order the server listed them.
    std::vector<ChargeChannel> ToChargeChannels() const;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(ChargeChannelPayCResponse::Data, white_list, channel_list)
TESSARY_NET_RESPONSE(ChargeChannelPayCResponse, data)

struct KycInfo {
    // A shorter set than KYCOptionalInfoData below: it has neither reward_bonus nor kyc_type, so
    // it cannot stand in for that record.
    std::string kyc_level;
    std::int32_t status = 0;
    std::int32_t need_kyc = 0;
    std::string token;
    std::int32_t kyc_source = 0;
    bool is_artificial = false;
};
TESSARY_NET_RECORD(KycInfo, kyc_level, status, need_kyc, token, kyc_source, is_artificial)

struct KYCOptionalInfoData {
    std::string token;
    std::string kyc_level;
    std::int32_t status = 0;
    std::int32_t need_kyc = 0;
    std::int32_t reward_bonus = 0;
    std::int32_t kyc_type = 0;
    std::int32_t kyc_source = 0;
    bool is_artificial = false;
    // This member and the next two are what this record has beyond KYCOptionalInfoResponse::Data;
    // the other eight are the same in both.
    std::int32_t kyc_trigger_source = 0;
    std::int32_t real_certification = 0;
    std::int32_t need_certification = 0;
};
TESSARY_NET_RECORD(KYCOptionalInfoData, token, kyc_level, status, need_kyc, reward_bonus, kyc_type, kyc_source,
                   is_artificial, kyc_trigger_source, real_certification, need_certification)

class CraeteOrderPayCResponse : public Response {
public:
    struct Data {
        std::string app_order_id;
        double amount = 0;
        std::string call_back_url;
        std::string currency;
        std::int32_t charge_id = 0;
        std::string step;
        std::optional<std::int32_t> risk_charge_end_time;
        bool except_risk_control = false;
        std::string app_data;
        std::vector<std::string> white_list;
        KycInfo kyc_info;
        // The values are raw JSON, so they may be of different kinds. GetExtraParamJson() writes
        // into this map, which is why it is not const and why calling it changes what a later
        // ToJson() can see.
        std::optional<netjson::OrderedMap<netjson::Json>> extra_params;

        // Compares the same step as IsRiskUser(), with another text, so the two can never both be
        // true.
        bool IsRiskStep() const { return !step.empty() && step == "risk_control"; }
        bool IsInRisk() const;
        bool IsRiskUser() const { return step == "risk_user"; }
        // Adds the device description to extra_params and returns them as JSON text; the empty
        // text when a key is already there (a second call).
        std::string GetExtraParamJson();
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(CraeteOrderPayCResponse::Data, app_order_id, amount, call_back_url, currency, charge_id, step,
                   risk_charge_end_time, except_risk_control, app_data, white_list, kyc_info, extra_params)
TESSARY_NET_RESPONSE(CraeteOrderPayCResponse, data)

class QueryOrderPayCResponse : public Response {
public:
    struct Data {
        std::int32_t id = 0;
        std::string order_no;
        std::string app_order_id;
        std::int32_t charge_id = 0;
        double amount = 0;
        std::int32_t status = 0;
        std::string source_name;
        Balance balance;
        double net_amount = 0;
        // Held by value and not optional: when nothing is recommended it is still there with its
        // defaults, such as id 0 and amount 0.
        ChargeMallResponse::Commodity recommend_charge;
        std::int32_t error_code = 0;
        std::string error_msg;
        std::string tips_msg;
        KYCOptionalInfoData kyc_info_optional;
        AdjustData adjust;

        const std::string& ChannelName() const { return source_name; }
        const std::string& ErrorMsg() const { return error_msg; }
        // Prefers the tip and falls back to the error: an empty tips_msg with error_msg "declined"
        // gives "declined". It returns a reference into this record, so the text must be copied if
        // it is to outlive the record.
        const std::string& TipsMsg() const { return tips_msg.empty() ? error_msg : tips_msg; }
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(QueryOrderPayCResponse::Data, id, order_no, app_order_id, charge_id, amount, status, source_name,
                   balance, net_amount, recommend_charge, error_code, error_msg, tips_msg, kyc_info_optional, adjust)
TESSARY_NET_RESPONSE(QueryOrderPayCResponse, data)

class KYCTokenResponse : public Response {
public:
    struct Data {
        std::int32_t status = 0;
        std::string token;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(KYCTokenResponse::Data, status, token)
TESSARY_NET_RESPONSE(KYCTokenResponse, data)

class KYCCompleteResponse : public Response {
public:
    struct Data {
        // Two separate states: status must not be read in place of kyc_status, although both are
        // integers starting at 0.
        std::int32_t status = 0;
        std::int32_t kyc_status = 0;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(KYCCompleteResponse::Data, status, kyc_status)
TESSARY_NET_RESPONSE(KYCCompleteResponse, data)

class KYCOptionalInfoResponse : public Response {
public:
    struct Data {
        // Keep these members in step with KYCOptionalInfoData, which carries the same ones inside
        // an order query; no conversion between the two is declared in this header.
        std::string token;
        std::string kyc_level;
        std::int32_t status = 0;
        std::int32_t need_kyc = 0;
        std::int32_t reward_bonus = 0;
        std::int32_t kyc_type = 0;
        std::int32_t kyc_source = 0;
        bool is_artificial = false;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(KYCOptionalInfoResponse::Data, token, kyc_level, status, need_kyc, reward_bonus, kyc_type,
                   kyc_source, is_artificial)
TESSARY_NET_RESPONSE(KYCOptionalInfoResponse, data)

class KYCOptionalGetRewardResponse : public Response {
public:
    struct Data {
        std::int32_t status = 0;
        std::int32_t reward_bonus = 0;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(KYCOptionalGetRewardResponse::Data, status, reward_bonus)
TESSARY_NET_RESPONSE(KYCOptionalGetRewardResponse, data)

class KYCStatusResponse : public Response {
public:
    struct Data {
        // 0 is also the starting value, so a 0 alone does not prove that the server sent a status.
        std::int32_t status = 0;
        std::string kyc_level;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(KYCStatusResponse::Data, status, kyc_level)
TESSARY_NET_RESPONSE(KYCStatusResponse, data)

}  // namespace NetWork
