/*
 * Turns the payment center's JSON answers into typed records and back. The answer types share the
 * info, status and error of a common base, and each adds an optional data part of its own; the
 * record macros list the fields by name. A caller hands the answer text to ToObject with the type
 * it expects and tests IsFailed. It must then still test data before using it, since a good status
 * does not prove that data came along.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/ChargeRecords.h"
#include "net/JsonFields.h"

namespace NetWorkPayC {

// The base of every payment-center answer; status 1 is success.
class PayCenterResponse {
public:
    struct Error {
        std::int32_t error_code = 0;
        std::string error_msg;
    };

    std::string info;
    std::optional<std::int32_t> status;
    std::optional<Error> error;

    virtual ~PayCenterResponse() = default;

    // A missing status becomes -1, so it fails just as a status of 0 does; 1 alone passes
    // IsFailed.
    std::int32_t Status() const { return status.value_or(-1); }
    bool IsFailed() const { return Status() != 1; }
    std::string ErrorString() const;
    std::string ErrorStringToUser() const;
    virtual std::string ToJson() const;

    // Reads the text into a new record of type T; a text that does not fit gives a record
    // without status, which reads as failed.
    template <class T>
    static T ToObject(const std::string& text) {
        T record;
        netjson::ReadError err;
        // A failed read may leave the record half filled, so a fresh one is returned. The reason
        // in err is dropped here, and the caller sees just a failed answer.
        if (!netjson::FromText(text, record, err)) return T{};
        return record;
    }
};
TESSARY_NET_RECORD(PayCenterResponse::Error, error_code, error_msg)
TESSARY_NET_RECORD(PayCenterResponse, info, status, error)

#define TESSARY_PAYC_RESPONSE(Type, ...) TESSARY_NET_RECORD(Type, info, status, error, __VA_ARGS__)

struct Monitor {
    std::vector<std::string> sub_string;
};
TESSARY_NET_RECORD(Monitor, sub_string)

class LaunchPaypalResponse : public PayCenterResponse {
public:
    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        std::string url;
        // Separate from the answer's own status: IsFailed does not look at this one.
        std::int32_t status = 0;
        std::optional<Monitor> monitor;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(LaunchPaypalResponse::Data, step, order_no, app_order_id, url, status, monitor)
TESSARY_PAYC_RESPONSE(LaunchPaypalResponse, data)

class LaunchCreditCardResponse : public PayCenterResponse {
public:
    struct Field {
        std::string key;
        std::string type;
        std::string title;
    };
    struct Helper {
        std::string sub_string;
        std::string content;
    };
    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        std::string url;
        std::int32_t status = 0;
        std::optional<Monitor> monitor;
        std::vector<Field> fields;
        std::string request_id;
        // Optional, so that an answer without helpers stays distinct from one with an empty list.
        std::optional<std::vector<Helper>> helpers;

        // The card pages' scripts: each helper's content is "IV#Base64 cipher" under the app
        // secret. Nothing when there are no helpers; entries that do not decode are skipped.
        std::optional<std::vector<NetWork::JavaScript>> HelperToJavaScript() const;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(LaunchCreditCardResponse::Field, key, type, title)
TESSARY_NET_RECORD(LaunchCreditCardResponse::Helper, sub_string, content)
TESSARY_NET_RECORD(LaunchCreditCardResponse::Data, step, order_no, app_order_id, url, status, monitor, fields,
                   request_id, helpers)
TESSARY_PAYC_RESPONSE(LaunchCreditCardResponse, data)

enum class QueryOrderState : std::int32_t {
    Creat = 0,
    Paying = 1,
    PayFailed = 2,
    PaySuccess = 3,
    PayBacking = 4,
    PayBacked = 5,
    // The values are not consecutive: 6 to 8 have no name here, so a number cast to this type need
    // not match an enumerator.
    PayCancel = 9,
};

class QueryOrderResponse : public PayCenterResponse {
public:
    struct Data {
        std::string request_id;
        std::string order_no;
        std::string app_order_id;
        std::string currency;
        // The amounts are text, which keeps their digits as sent; they need parsing before any
        // arithmetic.
        std::string amount;
        std::string fee;
        std::string net_amount;
        // IsFailed reads the outer status alone, so an answer with status 1 there and 2 here, the
        // value of PayFailed, still counts as a successful answer.
        std::int32_t status = 0;
        std::string created_at;
        std::string pay_at;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(QueryOrderResponse::Data, request_id, order_no, app_order_id, currency, amount, fee, net_amount,
                   status, created_at, pay_at)
TESSARY_PAYC_RESPONSE(QueryOrderResponse, data)

class GetMerchantResponse : public PayCenterResponse {
public:
    struct Data {
        std::int32_t id = 0;
        std::string merchant_id;
        std::string gateway;
        std::string group;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(GetMerchantResponse::Data, id, merchant_id, gateway, group)
TESSARY_PAYC_RESPONSE(GetMerchantResponse, data)

class LaunchApplePayResponse : public PayCenterResponse {
public:
    // Unlike the PayPal and card launches, this record has no url or monitor, so it names no page
    // to open or watch.
    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        std::int32_t status = 0;
    };
    std::optional<Data> data;
    std::string ToJson() const override;
};
TESSARY_NET_RECORD(LaunchApplePayResponse::Data, step, order_no, app_order_id, status)
TESSARY_PAYC_RESPONSE(LaunchApplePayResponse, data)

}  // namespace NetWorkPayC
