// Payment-center request parameters, signature and bodies.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "NetTestWorld.h"
#include "engine/Random.h"
#include "payments/PayCenterRequests.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"

namespace {

using namespace NetWorkPayC;
using nettest::NetTestWorld;

// Pins server time for a test. The realtime source is a constant, so the time passed to Set does
// not drift while requests are built, and a second call moves it by an exact step. The lambda
// captures nothing, so it may stay installed after this function returns.
void FreezeClock(double seconds) {
    ServerTimeTool::SetRealtimeSource([] { return 9.0; });
    ServerTimeTool::serverTimeSpanSeconds = 0;
    ServerTimeTool::Set(seconds);
}

std::string Text(const NetWork::ParamValue& v) { return NetWork::ParamText(v); }

// Distinct requests never share a nonce, even when the game's generator is reseeded to the
// same value before each (a chosen --seed, or the clock's milliseconds at first use).
TEST(PayCenterRequest, DistinctRequestsNeverRepeatANonce) {
    NetTestWorld net{NetTestWorld::Server::None};
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        engine::Random::InitState(7);
        seen.insert(Text(LaunchPaypalRequest(nullptr).Params[0].second));
    }
    // The set drops duplicates, so a single repeated nonce would leave 1999 here.
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(PayCenterRequest, BaseParametersFirst) {
    NetTestWorld net{NetTestWorld::Server::None};
    LaunchPaypalRequest req(nullptr);
    ASSERT_EQ(req.Params.size(), 3u);
    EXPECT_EQ(req.Params[0].first, "nonce");
    std::string nonce = Text(req.Params[0].second);
    EXPECT_EQ(nonce.size(), 16u);
    EXPECT_EQ(nonce.find_first_not_of(PayCenterRequest::nonceChars), std::string::npos);
    EXPECT_EQ(req.Params[1], (std::pair<std::string, NetWork::ParamValue>{"app_key", std::string("test-app-key")}));
    EXPECT_EQ(req.Params[2].first, "app_user_id");
    // std::get throws unless the variant holds an int32, so this checks the stored type as well as
    // the value.
    EXPECT_EQ(std::get<std::int32_t>(req.Params[2].second), 12345);
    EXPECT_NE(Text(LaunchPaypalRequest(nullptr).Params[0].second), nonce);
    EXPECT_EQ(req.repeat, 5);
    EXPECT_EQ(req.repeatSpace, 1);
    EXPECT_EQ(req.timeout, 30);
    QueryOrderRequest q("N", nullptr);
    EXPECT_EQ(q.repeatSpace, 2);
    EXPECT_EQ(q.timeout, 60);
    GetMerchantRequest m("g", nullptr);
    // Indexes 0 to 2 are the base parameters, so 4 is the second one this request adds itself.
    EXPECT_EQ(Text(m.Params[4].second), "42");  // the build code as "version"
}

TEST(PayCenterRequest, QueryStringAndSignatureOfAFreshQuery) {
    NetTestWorld net{NetTestWorld::Server::None};
    const std::int32_t T = 1700000123;
    FreezeClock(T);
    QueryOrderRequest req("ORDER-9", nullptr);
    std::string C = Text(req.Params[0].second);
    std::string K = "test-app-key", U = "12345", N = "ORDER-9", Ts = std::to_string(T);
    auto b = [](const std::string& s) { return platform::crypto::Base64Encode(s); };
    // Each parameter adds Base64(name), Base64(value) and "&", sorted by name and not in the order
    // added: the nonce is Params[0] but comes third here. The app secret goes last, unencoded.
    std::string input = b("app_key") + b(K) + "&" + b("app_user_id") + b(U) + "&" + b("nonce") + b(C) + "&" +
                        b("order_no") + b(N) + "&" + b("timestamp") + b(Ts) + "&" + net.settings().payCenterAppSecret;
    std::string s = platform::crypto::Md5Hex(input);
    req.isGet = true;
    // The signature leads and is not part of its own input; the rest follow in the order that was
    // signed.
    EXPECT_EQ(req.GenGetParams(), "signature=" + s + "&app_key=" + K + "&app_user_id=" + U + "&nonce=" + C +
                                      "&order_no=" + N + "&timestamp=" + Ts);
    EXPECT_EQ(*req.signature, s);
    EXPECT_EQ(s.size(), 32u);

    // A retry: new timestamp, new signature, same nonce.
    FreezeClock(T + 3);
    std::string again = req.GenGetParams();
    EXPECT_NE(again.find("&timestamp=" + std::to_string(T + 3)), std::string::npos);
    EXPECT_NE(*req.signature, s);
    EXPECT_NE(again.find("&nonce=" + C + "&"), std::string::npos);
    // Three base parameters, order_no and timestamp make 5. A retry that appended its timestamp
    // instead of replacing it would give 6.
    EXPECT_EQ(req.Params.size(), 5u);
    EXPECT_TRUE(net.world->Logged("<color=purple>【PayCenterRequest client/orders/query】</color>"));
}

TEST(PayCenterRequest, FormAndTypedJsonBodies) {
    NetTestWorld net{NetTestWorld::Server::None};
    FreezeClock(1700000000);
    LaunchPaypalRequest req(nullptr);
    req.AddParam("app_order_id", std::string("2024-3-7-1-100000-42"));
    req.AddParam("amount", 4.99);
    // 2^40 does not fit in 32 bits, so the value survives only if it stays 64-bit all the way to
    // the body.
    req.AddParam("count", std::int64_t{1} << 40);
    req.AddParam("flag", true);
    req.AddParam("rate", 0.1f);
    platform::WebRequest web;
    req.SetHttpFields(web);
    std::vector<std::string> names;
    for (const auto& f : web.form) names.push_back(f.name);
    // Form fields keep the order they were added, unlike the sorted query string, with timestamp
    // and signature last. Eight parameters plus these two put the signature at index 9.
    EXPECT_EQ(names, (std::vector<std::string>{"nonce", "app_key", "app_user_id", "app_order_id", "amount", "count",
                                               "flag", "rate", "timestamp", "signature"}));
    EXPECT_EQ(web.form[4].value, "4.99");
    EXPECT_EQ(web.form[9].value, *req.signature);

    auto j = nlohmann::ordered_json::parse(req.GenPostJsonData());
    EXPECT_TRUE(j["amount"].is_number_float());
    EXPECT_EQ(j["amount"], 4.99);
    EXPECT_TRUE(j["count"].is_number_integer());
    EXPECT_EQ(j["count"], std::int64_t{1} << 40);
    EXPECT_TRUE(j["flag"].is_boolean());
    // 0.1f widened directly to double is about 0.100000001, which is not equal to 0.1, so the
    // float has to reach the JSON as its short decimal form.
    EXPECT_EQ(j["rate"], 0.1);
    EXPECT_TRUE(j["app_user_id"].is_number_integer());
    EXPECT_TRUE(j["timestamp"].is_number_integer());
    EXPECT_EQ(j["signature"], *req.signature);
}

}  // namespace
