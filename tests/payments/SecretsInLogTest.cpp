// With every log line switched on, no secret and no card field ever reaches the log.
#include <gtest/gtest.h>

#include <cctype>

#include "NetTestWorld.h"
#include "net/ChargeRequests.h"
#include "payments/PayCenterRequests.h"
#include "payments/PayCenterResponses.h"
#include "sandbox/PaymentSandbox.h"

namespace {

using nettest::NetTestWorld;

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether `line` holds `secret` as a value: anywhere for a long secret (keys, card numbers,
// addresses), and for a short one (the CVC) only as a whole field, not inside a longer run of
// digits or letters such as a port number or a time.
bool HoldsSecret(const std::string& line, const std::string& secret) {
    for (std::size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + 1)) {
        if (secret.size() >= 8) return true;
        bool before = at > 0 && IsWordChar(line[at - 1]);
        bool after = at + secret.size() < line.size() && IsWordChar(line[at + secret.size()]);
        if (!before && !after) return true;
    }
    return false;
}

TEST(SecretsInLog, ShortSecretsAreFoundAsFieldsOnly) {
    struct Case {
        const char* line;
        bool holds;
    } cases[] = {
        {"cvc=737&year=2031", true},   {"{\"cvc\":\"737\"}", true}, {"737", true},
        {"127.0.0.1:57379 -> 200", false}, {"took 7370 ms", false},     {"id a737b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HoldsSecret(c.line, "737"), c.holds) << c.line;
    EXPECT_TRUE(HoldsSecret("pan 4111111111111111x", "4111111111111111"));
}

TEST(SecretsInLog, NeitherKeysNorCardDataAreLogged) {
    NetTestWorld net;
    net.config->isOpenMessageEncrypt = true;
    int pending = 0;

    // Game server: form, GET, JSON and envelope, plus a refused signature.
    for (int form = 0; form < 4; ++form) {
        auto req = std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 3, [&](auto) { --pending; });
        req->needLog = 2;
        if (form == 2) req->useRawData = true;
        if (form == 3) req->UseEncrypt();
        ++pending;
        if (form == 1) req->Get();
        else req->Post();
        ASSERT_TRUE(net.Pump([&] { return pending == 0; }));
    }

    // Payment center: every test card, an answer that failed on the server, and a query.
    const char* cards[] = {sandbox::TestCards::Succeeds, sandbox::TestCards::Declined, sandbox::TestCards::CheckPage,
                           sandbox::TestCards::Browser};
    for (int i = 0; i < 5; ++i) {
        if (i == 4) net.sandbox().SetFault("payments/credit_card", sandbox::Fault{sandbox::Fault::Kind::Http500, 0, 1});
        auto req = std::make_shared<NetWorkPayC::LaunchCreditCardRequest>([&](const std::string& text) {
            auto r = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchCreditCardResponse>(text);
            if (r.data) r.data->HelperToJavaScript();
            --pending;
        });
        req->AddParam("app_order_id", std::string("2024-3-7-1-100000-12345"));
        req->AddParam("amount", 4.99);
        req->AddParam("callback_url", std::string("https://example.com/callback"));
        req->AddParam("currency", std::string("USD"));
        req->AddParam("country", std::string("US"));
        req->AddParam("card_number", std::string(cards[i % 4]));
        req->AddParam("cvc", std::string("737"));
        req->AddParam("year", std::string("2031"));
        req->AddParam("month", std::string("12"));
        req->AddParam("first_name", std::string("Adelheid"));
        req->AddParam("last_name", std::string("Lovelace"));
        req->AddParam("email", std::string("adelheid@example.com"));
        req->AddParam("white_list", std::string(""));
        ++pending;
        req->Post();
        ASSERT_TRUE(net.Pump([&] { return pending == 0; }));
    }
    ++pending;
    std::make_shared<NetWorkPayC::QueryOrderRequest>("PC-x", [&](auto&) { --pending; })->Get();
    ASSERT_TRUE(net.Pump([&] { return pending == 0; }));

    const auto& lines = net.world->logLines();
    ASSERT_GT(lines.size(), 20u);  // the requests and answers were logged
    const std::string secrets[] = {
        net.settings().authKey,    net.settings().payCenterAppSecret, net.settings().messageEncryptKey,
        sandbox::TestCards::Succeeds, sandbox::TestCards::Declined,   sandbox::TestCards::CheckPage,
        sandbox::TestCards::Browser,  "737",                          "Adelheid",
        "Lovelace",                   "adelheid@example.com",         "function all()",
    };
    for (const auto& line : lines) {
        for (const auto& secret : secrets) EXPECT_FALSE(HoldsSecret(line, secret)) << secret << " in: " << line;
    }
}

}  // namespace
