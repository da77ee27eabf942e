/*
 * Checks the payment response records on their own, with no world and no server. Records are
 * either filled field by field or read from JSON literals through netjson::FromText, and the tests
 * then ask for the values derived from those fields. The risk checks depend on the static
 * ServerTimeTool clock, so that test sets the clock first and takes its time source out at the
 * end. The last test turns to the reader itself: which types, ranges and nesting depths it
 * refuses, and how its message names the member at fault.
 */
#include <gtest/gtest.h>

#include "net/ChargeRecords.h"
#include "net/JsonFields.h"
#include "net/ServerTimeTool.h"

namespace {

using namespace NetWork;

// A failed read is reported with the reader's own message but does not end the test, since
// EXPECT_TRUE carries on and v is returned as far as it was filled.
template <class T>
T Read(const std::string& text) {
    T v;
    netjson::ReadError err;
    EXPECT_TRUE(netjson::FromText(text, v, err)) << err.message;
    return v;
}

TEST(ChargeRecords, CommodityRewards) {
    // Key "2" feeds the diamonds. The fractions are cut towards zero, not rounded: 3.9 gives 3,
    // and -2.5 gives -2 where rounding down would give -3.
    auto c = Read<ChargeMallResponse::Commodity>(R"({"id":4,"extra_items":{"2":100,"pack_id":3.9,"card_number":-2.5}})");
    EXPECT_EQ(c.RewardDiamond(), 100);
    EXPECT_EQ(c.RewardCash(), 0);
    EXPECT_EQ(c.PackId(), 3);
    EXPECT_EQ(c.CardNum(), -2);
    auto none = Read<ChargeMallResponse::Commodity>(R"({"id":4})");
    EXPECT_EQ(none.RewardDiamond(), 0);
    EXPECT_EQ(none.PackId(), 0);
    EXPECT_FALSE(none.IsFirstBuy());
    EXPECT_TRUE(Read<ChargeMallResponse::Commodity>(R"({"first_buy":1})").IsFirstBuy());
    // A JSON null counts as absent: the optional stays without a value and does not hold 0.
    EXPECT_FALSE(Read<ChargeMallResponse::Commodity>(R"({"first_buy":null})").first_buy.has_value());
    EXPECT_TRUE(Read<ChargeMallResponse::Commodity>(R"({"extra_recommend":2})").UseChannelRecommend());
}

TEST(ChargeRecords, CreditChannelNameAndErrors) {
    ChargeCreateCreditResponse::Data d;
    // The channel is the text before the underscore, so "abc_12345" gives "abc" and "_12345" gives
    // an empty name. The call also stores its result in _channel.
    d.order_id = "abc_12345";
    EXPECT_EQ(d.ChannelName(), "abc");
    EXPECT_EQ(d._channel, "abc");
    ChargeCreateCreditResponse::Data leading;
    leading.order_id = "_12345";
    EXPECT_EQ(leading.ChannelName(), "");
    ChargeCreateCreditResponse::Data none;
    EXPECT_EQ(none.ChannelName(), "");

    ChargeCreateCreditResponse::Data e;
    e.error = "card refused";
    // The error text alone is not a failure. Code 400 gives the fixed word "Fail", while 401 lets
    // the server's text through.
    EXPECT_EQ(e.ErrorEx(), "");
    EXPECT_FALSE(e.Failed());
    e.error_code = 400;
    EXPECT_EQ(e.ErrorEx(), "Fail");
    e.error_code = 401;
    EXPECT_EQ(e.ErrorEx(), "card refused");
    EXPECT_TRUE(e.Failed());

    e.step = "wait_form";
    EXPECT_FALSE(e.WaitForm());
    // The step name is not enough: there must also be at least one field to fill in.
    e.fields.push_back({});
    EXPECT_TRUE(e.WaitForm());
}

TEST(ChargeRecords, RiskControl) {
    // A constant real time stops the clock, so it reads 1000 throughout. The span is static and is
    // cleared first to drop what an earlier test left.
    ServerTimeTool::SetRealtimeSource([] { return 0.0; });
    ServerTimeTool::serverTimeSpanSeconds = 0;
    ServerTimeTool::Set(1000);
    ChargeCreateResponse::Data d;
    d.step = "risk_control";
    EXPECT_TRUE(d.IsRiskStep());
    EXPECT_FALSE(d.IsInRisk());  // no end time
    d.risk_charge_end_time = 1001;
    EXPECT_TRUE(d.IsInRisk());
    d.risk_charge_end_time = 1000;
    EXPECT_FALSE(d.IsInRisk());  // the request time has reached the end

    CraeteOrderPayCResponse::Data o;
    o.step = "risk_control";
    o.risk_charge_end_time = 2000;
    EXPECT_TRUE(o.IsInRisk());
    // The exception wins even though the end time is still 1000 seconds ahead.
    o.except_risk_control = true;
    EXPECT_FALSE(o.IsInRisk());
    ServerTimeTool::SetRealtimeSource(nullptr);
}

TEST(ChargeRecords, ExtraParamsOnceAndChannelOrder) {
    CraeteOrderPayCResponse::Data o;
    std::string first = o.GetExtraParamJson();
    auto j = netjson::Json::parse(first);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"user_agent", "platform", "app_vesion", "device_model", "mobile_uid",
                                              "language", "client_ips"}));
    EXPECT_EQ(j["platform"], "Android");
    // The parameters are handed out once per record; a second call returns an empty string.
    EXPECT_EQ(o.GetExtraParamJson(), "");

    // "alpha" has an empty list and still becomes a channel.
    auto r = Read<ChargeChannelPayCResponse>(R"({"code":0,"data":{"channel_list":{"zeta":["a"],"alpha":[]}}})");
    auto channels = r.ToChargeChannels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].name, "zeta");  // the server's order, not sorted
    EXPECT_EQ(channels[1].name, "alpha");
}

TEST(ChargeRecords, ReadingIsStrictAboutTypesAndLenientAboutAbsence) {
    ChargeCreateResponse r;
    netjson::ReadError err;
    EXPECT_FALSE(netjson::FromText(R"({"code":"zero"})", r, err));
    // The message names the failing member by its dotted path from the root, as in the nested case
    // below.
    EXPECT_NE(err.message.find("code"), std::string::npos);
    EXPECT_FALSE(netjson::FromText(R"({"data":{"monitor":{"sub_string":"x"}}})", r, err));
    EXPECT_NE(err.message.find("data.monitor.sub_string"), std::string::npos);
    EXPECT_FALSE(netjson::FromText("[1]", r, err));
    ChargeCreateResponse ok;
    // 2.0 is accepted for an integer field because it has no fraction; 2.5 is refused below. A
    // null time leaves no value, and TimeSpan then gives 0.
    EXPECT_TRUE(netjson::FromText(R"({"code":0,"time":null,"message":null,"data":{"charge_id":2.0}})", ok, err));
    EXPECT_FALSE(ok.time);
    EXPECT_EQ(ok.TimeSpan(), 0);
    EXPECT_EQ(ok.data->charge_id, 2);
    EXPECT_FALSE(ok.HasPopupNotice());

    // Numbers a 32-bit field cannot hold fail the read like a wrong type: 4294967296 wrapped to 0,
    // which is success.
    for (const char* text : {R"({"code":4294967296})", R"({"code":1e300})", R"({"code":-2147483649})",
                             R"({"code":2.5})", R"({"data":{"charge_id":10000000000}})"}) {
        ChargeCreateResponse big;
        EXPECT_FALSE(netjson::FromText(text, big, err)) << text;
        EXPECT_NE(err.message.find("in range"), std::string::npos) << text << ": " << err.message;
    }

    // Deep nesting in members kept as JSON is refused before it is parsed or copied.
    std::string deep = R"({"code":0,"data":{"tag":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    ChargeCreateResponse nested;
    EXPECT_FALSE(netjson::FromText(deep, nested, err));
    EXPECT_NE(err.message.find("nests deeper"), std::string::npos) << err.message;
    // Brackets inside a string do not count towards the depth. The 60 real ones and the two
    // objects around them make 62 levels, which is within the limit.
    std::string fine = R"({"code":0,"message":"[[[[ in a string ]]]]","data":{"tag":)" + std::string(60, '[') +
                       std::string(60, ']') + "}}";
    EXPECT_TRUE(netjson::FromText(fine, nested, err)) << err.message;

    Balance b{1.5, 7, 2.25};
    // 1.5 + 2.25 = 3.75; the middle value, 7, takes no part in the sum.
    EXPECT_DOUBLE_EQ(b.Cash(), 3.75);
    auto back = Read<Response>(ok.ToJson());
    EXPECT_EQ(back.code, 0);
}

}  // namespace
