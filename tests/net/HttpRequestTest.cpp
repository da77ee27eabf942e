// Stamping, signing and serialising game-server requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

#include "NetTestWorld.h"
#include "net/AESUtils.h"
#include "net/ChargeRequests.h"
#include "net/HttpRespCode.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"
#include "platform/Zlib.h"

namespace {

using NetWork::HttpRequest;
using nettest::NetTestWorld;

// The frozen clocks in the request tests start from this second, which fits a 32-bit timestamp.
constexpr std::int32_t T = 1700000000;

// Puts the request clock at `seconds` and keeps it there.
void FreezeClock(double seconds) {
    // The clock moves on by the difference in real time since Set, so a source that always returns
    // the same number adds nothing. The number itself does not matter.
    ServerTimeTool::SetRealtimeSource([] { return 500.0; });
    ServerTimeTool::serverTimeSpanSeconds = 0;
    ServerTimeTool::Set(seconds);
}

// Names come back in form order, so a comparison checks the order of the fields as well as their
// presence.
std::vector<std::string> FieldNames(const platform::WebRequest& web) {
    std::vector<std::string> names;
    for (const auto& f : web.form) names.push_back(f.name);
    return names;
}

std::string FieldValue(const platform::WebRequest& web, const std::string& name) {
    for (const auto& f : web.form)
        if (f.name == name) return f.value;
    // The marker keeps a missing field apart from one that was sent empty.
    return "<none>";
}

std::string ExpectedSha1(const std::string& input) { return platform::crypto::Sha1Hex(input); }

// Requests are built here but not sent, so no sandbox is started. The order of the members
// matters: key is read from net, and members are initialised in the order of their declaration.
class HttpRequestTest : public ::testing::Test {
protected:
    NetTestWorld net{NetTestWorld::Server::None};
    std::string key = net.settings().authKey;
};

TEST_F(HttpRequestTest, FirstFormSendKeepsInsertionOrderAndSignsSorted) {
    FreezeClock(T);
    auto req = std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 3, nullptr);
    // An empty first argument leaves the path with its trailing slash and nothing after it.
    EXPECT_EQ(req->api, "charge/create/");
    platform::WebRequest first;
    req->SetHttpFields(first);
    // Fields are sent in the order they were added, with the timestamp and then the signature
    // behind them. The text that is signed is sorted by name instead, which puts charge_id before
    // name.
    EXPECT_EQ(FieldNames(first), (std::vector<std::string>{"name", "charge_id", "timestamp", "signature"}));
    EXPECT_EQ(FieldValue(first, "timestamp"), std::to_string(T));
    std::string input = "charge_id=3&name=paypal&timestamp=" + std::to_string(T) + key;
    // signature keeps the text before hashing and signatured keeps the 40 hex digits of its SHA-1.
    // The key follows the last value directly, with no "&" between them.
    EXPECT_EQ(*req->signature, input);
    EXPECT_EQ(FieldValue(first, "signature"), ExpectedSha1(input));
    EXPECT_EQ(req->signatured->size(), 40u);

    // The retry, later: sorted fields, the first timestamp, the same signature.
    FreezeClock(T + 7);
    platform::WebRequest retry;
    req->SetHttpFields(retry);
    EXPECT_EQ(FieldNames(retry), (std::vector<std::string>{"charge_id", "name", "timestamp", "signature"}));
    EXPECT_EQ(FieldValue(retry, "timestamp"), std::to_string(T));
    EXPECT_EQ(FieldValue(retry, "signature"), ExpectedSha1(input));
}

TEST_F(HttpRequestTest, TimestampRules) {
    FreezeClock(T);
    HttpRequest kept;
    // A timestamp fixed this way survives the automatic stamping, although the clock reads T.
    kept.SetNotUpdateTimestamp(5);
    kept.AutoTimestampParam();
    EXPECT_EQ(kept.GetParamTimeStamp(), 5);

    HttpRequest refreshed;
    refreshed.AddParam("timestamp", std::string("5"));
    // With this flag set, stamping overwrites the "5" already present with the current time.
    refreshed.updateTimestamp = true;
    refreshed.AutoTimestampParam();
    ASSERT_EQ(refreshed.Params.size(), 1u);  // replaced in place, not appended
    EXPECT_EQ(refreshed.GetParamTimeStamp(), T);

    HttpRequest text;
    text.AddParam("timestamp", std::string("123"));
    // A timestamp held as text is read back as a number; with no timestamp parameter at all, the
    // clock answers instead.
    EXPECT_EQ(text.GetParamTimeStamp(), 123);
    HttpRequest none;
    EXPECT_EQ(none.GetParamTimeStamp(), T);
}

TEST_F(HttpRequestTest, AmpersandsInGetAndForm) {
    FreezeClock(T);
    HttpRequest get;
    get.isGet = true;
    get.AddParam("picture_url", std::string("a&b"));
    get.AddParam("note", std::string("a&b"));
    std::string query = get.GenGetParams();
    std::string ts = std::to_string(T);
    // For a GET, only picture_url has its "&" escaped in the signed text, while note goes in raw.
    // The query itself escapes both, so the signed text and the sent text differ for note.
    std::string input = "note=a&b&picture_url=a%26b&timestamp=" + ts + key;
    EXPECT_EQ(*get.signature, input);
    EXPECT_EQ(query, "signature=" + ExpectedSha1(input) + "&note=a%26b&picture_url=a%26b&timestamp=" + ts);

    HttpRequest post;
    post.AddParam("picture_url", std::string("a&b"));
    platform::WebRequest web;
    post.SetHttpFields(web);
    // In a form post picture_url is signed and sent unescaped, unlike in the GET above.
    EXPECT_EQ(*post.signature, "picture_url=a&b&timestamp=" + ts + key);
    EXPECT_EQ(FieldValue(web, "picture_url"), "a&b");
}

TEST_F(HttpRequestTest, FileFieldIsSentButNotSignedAndBadPairsAreSkipped) {
    FreezeClock(T);
    HttpRequest req;
    req.AddParam("a", 1);
    req.AddParam("", std::string("x"));
    // std::monostate stands for a null value. Such a pair is left out of the form but still
    // signed, as "b=" with nothing after it.
    req.AddParam("b", std::monostate{});
    req.AddFile("\x01\x02");
    platform::WebRequest web;
    req.SetHttpFields(web);
    // The file goes between the timestamp and the signature, and the signed text below has no
    // trace of it.
    EXPECT_EQ(FieldNames(web), (std::vector<std::string>{"a", "timestamp", "file", "signature"}));
    EXPECT_TRUE(web.form[2].binary);
    // The pair without a key is signed as "=" and its value, as the server does.
    EXPECT_EQ(*req.signature, "=x&a=1&b=&timestamp=" + std::to_string(T) + key);
    // Each skipped pair leaves its own log line. The request has no path, so nothing follows
    // "api=".
    EXPECT_TRUE(net.world->Logged("HttpRequest WWWForm 错误 api= error:Key=null"));
    EXPECT_TRUE(net.world->Logged("HttpRequest WWWForm 错误 api= error:Value=null"));
}

TEST_F(HttpRequestTest, JsonBodyHasStringValuesAndSignatureLast) {
    FreezeClock(T);
    HttpRequest req;
    req.AddParam("charge_id", 3);
    req.AddParam("name", std::string("first"));
    req.AddParam("name", std::string("second"));
    // ordered_json keeps the members as they stand in the text; the plain json type would sort
    // them and hide a wrong order.
    auto j = nlohmann::ordered_json::parse(req.GenPostJsonData());
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"charge_id", "name", "timestamp", "signature"}));
    EXPECT_EQ(j["charge_id"], "3");
    // The name was added twice, and the later value is the one that counts.
    EXPECT_EQ(j["name"], "second");
    EXPECT_EQ(j["timestamp"], std::to_string(T));
    EXPECT_EQ(j["signature"], *req.signatured);
}

TEST_F(HttpRequestTest, EnvelopeOnlyWhenBothSwitchesAreOn) {
    FreezeClock(T);
    const std::string envKey = net.settings().messageEncryptKey;
    // The config switch and the request's own flag are both needed; either one alone gives the
    // plain signed JSON.
    struct Case {
        bool configSwitch, isEncrypt, envelope;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        HttpRequest req;
        req.api = "charge/x";
        req.AddParam("name", std::string("paypal"));
        if (c.isEncrypt) req.UseEncrypt();
        // The raw body follows the request's flag alone, whatever the config switch says.
        EXPECT_EQ(req.useRawData, c.isEncrypt);
        std::string body = req.GenRawBody(c.configSwitch, envKey);
        auto j = nlohmann::ordered_json::parse(body);
        SCOPED_TRACE(body);
        if (!c.envelope) {
            EXPECT_EQ(j["name"], "paypal");
            EXPECT_EQ(j["signature"], *req.signatured);
            continue;
        }
        std::vector<std::string> keys;
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"encrypted", "timestamp", "signature"}));
        // The envelope carries its timestamp as a JSON number, whereas the plain body carries it
        // as a string.
        ASSERT_TRUE(j["timestamp"].is_number_integer());
        EXPECT_EQ(j["timestamp"], T);
        std::string packed = j["encrypted"];
        // There are two signatures under the same key. The outer one covers only the packed text
        // and the timestamp; the inner one, in signatured, covers the parameters and travels
        // inside the encrypted part.
        std::string input = "encrypted=" + packed + "&timestamp=" + std::to_string(T) + key;
        EXPECT_EQ(*req.encryptSignature, input);
        EXPECT_EQ(j["signature"], ExpectedSha1(input));
        // Unpack: Base64, inflate, then the cipher text whose first block hides the IV.
        auto zipped = platform::crypto::Base64Decode(packed);
        ASSERT_TRUE(zipped);
        auto cipherText = platform::zlib::Decompress(*zipped);
        ASSERT_TRUE(cipherText);
        auto cipher = platform::crypto::Base64Decode(*cipherText);
        ASSERT_TRUE(cipher);
        // CBC encrypts the first plain block XORed with the IV. If the plain text starts with the
        // IV itself, that XOR is all zeros, so the first cipher block must equal a zero block
        // encrypted under a zero IV.
        auto zeroBlock = platform::crypto::AesCbcEncrypt(envKey, std::string(16, '\0'), std::string(16, '\0'), false);
        EXPECT_EQ(cipher->substr(0, 16), *zeroBlock);
        // No IV is passed in, and the result parses as JSON at once, so the leading block has
        // already been dropped.
        auto plain = AESUtils::AESDecrypt(envKey, *cipherText);
        ASSERT_TRUE(plain);
        auto inner = nlohmann::ordered_json::parse(*plain);
        EXPECT_EQ(inner["name"], "paypal");
        EXPECT_EQ(inner["signature"], *req.signatured);
    }
}

TEST_F(HttpRequestTest, AesEncryptWithAWrongKeyStillSendsAnEnvelope) {
    FreezeClock(T);
    HttpRequest req;
    req.UseEncrypt();
    // Nine bytes is not an AES key length (16, 24 or 32). The failure is logged and the envelope
    // goes out with an empty text; nothing is thrown.
    auto j = nlohmann::ordered_json::parse(req.GenRawBody(true, "short key"));
    EXPECT_EQ(j["encrypted"], "");
    EXPECT_TRUE(net.world->Logged("AESEncrypt failed"));
}

TEST(ServerTimeTool, RoundsHalvesToEven) {
    // Halves go to the even neighbour: 10.5 gives 10 but 11.5 gives 12. The last case has the size
    // of a real timestamp, where a double still holds the half exactly.
    struct Case {
        double clock;
        std::int32_t expected;
    } cases[] = {{10.5, 10}, {11.5, 12}, {10.4, 10}, {10.6, 11}, {12.0, 12}, {1700000000.5, 1700000000}};
    ServerTimeTool::SetRealtimeSource([] { return 3.0; });
    for (const auto& c : cases) {
        // The span is static, so it is cleared before each Set to keep one case from affecting the
        // next.
        ServerTimeTool::serverTimeSpanSeconds = 0;
        ServerTimeTool::Set(c.clock);
        EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), c.expected) << c.clock;
    }
    // Carried forward by real time, not re-read from the clock.
    double now = 3.0;
    ServerTimeTool::SetRealtimeSource([&] { return now; });
    ServerTimeTool::serverTimeSpanSeconds = 0;
    ServerTimeTool::Set(100);
    // 10.25 seconds have passed since Set at 3.0, so 100 becomes 110.25.
    now = 13.25;
    EXPECT_DOUBLE_EQ(ServerTimeTool::ServerTimeSpanSeconds(), 110.25);
    ServerTimeTool::Set(-5);  // ignored
    EXPECT_DOUBLE_EQ(ServerTimeTool::ServerTimeSpanSeconds(), 110.25);
    // The source refers to the local variable now, so it must be removed before this function
    // returns.
    ServerTimeTool::SetRealtimeSource(nullptr);
}

TEST(Timezone, WholeHoursOfTheLocalOffset) {
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    // Part hours are cut towards zero: IST-5:30 is 5.5 hours east and gives 5, while NST+3:30 is
    // 3.5 hours west and gives -3, not -4.
    struct Case {
        const char* tz;  // POSIX form: the sign is west of UTC
        const char* text;
    } cases[] = {{"IST-5:30", "5"}, {"BRT+3", "-3"}, {"UTC0", "0"}, {"CST-8", "8"}, {"NST+3:30", "-3"}};
    for (const auto& c : cases) {
        setenv("TZ", c.tz, 1);
        // tzset makes the C library take up the changed variable before the offset is asked for.
        tzset();
        EXPECT_EQ(HttpRequest::TimezoneText(HttpRequest::LocalUtcOffsetSeconds()), c.text) << c.tz;
    }
    // The zone belongs to the whole process, so it is put back for later tests. A variable that
    // was not set is removed again, since setting it to an empty text would not be the same.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(HttpRespCode, ActivityEndCodes) {
    EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1140));
    EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1145));
    // The end codes are not a range: 1141 lies between the two above and is not one of them.
    EXPECT_FALSE(HttpRespCode::IsActivityEndCode(1141));
    EXPECT_FALSE(HttpRespCode::IsActivityEndCode(0));
}

TEST_F(HttpRequestTest, CatalogueRequestsCarryTheirPathsParametersAndOptions) {
    // Empty arguments add no parameters, so only order_id remains; the full form below has all
    // three.
    NetWork::ChargeWebviewCommitRequest bare("order-1", "", "", nullptr);
    ASSERT_EQ(bare.Params.size(), 1u);
    EXPECT_EQ(bare.Params[0].first, "order_id");
    EXPECT_EQ(bare.api, "charge/webview/commit");
    // This request sets its own options over the base defaults checked further down: 5 against 1
    // for repeat, and 150 against 15 for timeout.
    EXPECT_EQ(bare.repeat, 5);
    EXPECT_EQ(bare.repeatSpace, 0);
    EXPECT_EQ(bare.timeout, 150);
    EXPECT_TRUE(bare.CallOnceWhenError);
    NetWork::ChargeWebviewCommitRequest full("order-1", "http://end", "a=1", nullptr);
    EXPECT_EQ(full.Params.size(), 3u);

    NetWork::ChargeCreateRequest create("paypal", "paypal", 7, nullptr);
    EXPECT_EQ(create.api, "charge/create/paypal");
    // The number is still held as an integer here and becomes text only when the body is built.
    // std::get throws if the variant holds another type.
    EXPECT_EQ(std::get<std::int32_t>(create.Params[1].second), 7);
    HttpRequest base;
    EXPECT_EQ(base.repeat, 1);
    EXPECT_EQ(base.repeatSpace, 1.0f);
    EXPECT_EQ(base.timeout, 15);
    EXPECT_EQ(base.needLog, 2);
    EXPECT_EQ(base.failDesc, "fail");
    EXPECT_TRUE(base.doWithNoToken);

    NetWork::CraeteOrderPayCRequest order("paypal", 3, 1, nullptr);
    // The size is asserted because the next line indexes the fourth parameter, of which only the
    // length is checked.
    ASSERT_EQ(order.Params.size(), 4u);
    EXPECT_EQ(std::get<std::string>(order.Params[3].second).size(), 32u);
    NetWork::QueryOrderPayCRequest query("app-1", nullptr);
    EXPECT_EQ(query.repeat, 3);
    EXPECT_EQ(query.timeout, 60);
}

}  // namespace
