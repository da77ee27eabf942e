/*
 * Checks how payment-center answers turn from JSON text into typed objects, and how the helper
 * scripts inside them are decrypted. The first test runs a table of good, refused and malformed
 * answers through ToObject and compares the status, the failure flag and the two error texts. The
 * second encrypts scripts with the app secret from the test world's settings, so that world has to
 * exist first, and then expects unusable entries to be skipped without losing the good ones.
 */
#include <gtest/gtest.h>

#include "NetTestWorld.h"
#include "payments/AESTool.h"
#include "payments/PayCenterResponses.h"

namespace {

using namespace NetWorkPayC;
using nettest::NetTestWorld;

TEST(PayCenterResponse, StatusAndErrorTexts) {
    // A missing or unreadable status reads as -1, which counts as failed. A bad number in the
    // nested data spoils the whole read too: the last row has an outer status of 1 but still ends
    // at -1.
    struct Case {
        const char* json;
        int status;
        bool failed;
        const char* errorString;
        const char* toUser;
    } cases[] = {
        {R"({"info":""})", -1, true, "", "Charge Failed"},
        {R"({"status":1})", 1, false, "", "Charge Failed"},
        {R"({"status":2,"error":{"error_code":402,"error_msg":"Card declined"}})", 2, true,
         "error_code=402,error_msg=Card declined", "Card declined"},
        {R"({"status":0,"error":{"error_code":0,"error_msg":"Request Successfully, but server error. Status Code: 500-x"}})",
         0, true, "error_code=0,error_msg=Request Successfully, but server error. Status Code: 500-x", "Charge Failed"},
        {"not json", -1, true, "", "Charge Failed"},
        {R"({"status":"1"})", -1, true, "", "Charge Failed"},
        // Numbers a 32-bit field cannot hold fail the read as a wrong type does.
        {R"({"status":4294967297})", -1, true, "", "Charge Failed"},
        {R"({"status":1e300})", -1, true, "", "Charge Failed"},
        {R"({"status":1.5})", -1, true, "", "Charge Failed"},
        {R"({"status":1,"data":{"status":2.5e55}})", -1, true, "", "Charge Failed"},
    };
    for (const auto& c : cases) {
        auto r = PayCenterResponse::ToObject<QueryOrderResponse>(c.json);
        EXPECT_EQ(r.Status(), c.status) << c.json;
        EXPECT_EQ(r.IsFailed(), c.failed) << c.json;
        EXPECT_EQ(r.ErrorString(), c.errorString) << c.json;
        EXPECT_EQ(r.ErrorStringToUser(), c.toUser) << c.json;
    }
    // The two statuses are separate: the outer 1 says the request worked, while the inner 9 is the
    // order's own state, here a cancelled payment.
    auto q = PayCenterResponse::ToObject<QueryOrderResponse>(R"({"status":1,"data":{"status":9,"amount":"4.99"}})");
    ASSERT_TRUE(q.data);
    EXPECT_EQ(q.data->status, static_cast<int>(QueryOrderState::PayCancel));
    EXPECT_EQ(q.data->amount, "4.99");
}

TEST(PayCenterResponse, HelperScriptsDecryptWithTheAppSecret) {
    NetTestWorld net{NetTestWorld::Server::None};
    AESTool tool;
    tool.Key = net.settings().payCenterAppSecret;
    tool.IV = "0123456789abcdef";
    // A helper's script is the IV, one "#", then the encrypted text.
    std::string good = tool.IV + "#" + *tool.Encrypt("function all(){}");
    // The copy keeps the same IV, so only the key differs.
    AESTool other = tool;
    other.Key = "ANOTHER-SECRET-0123456789abcdef!";
    std::string wrongKey = tool.IV + "#" + *other.Encrypt("function all(){}");

    LaunchCreditCardResponse::Data d;
    EXPECT_FALSE(d.HelperToJavaScript());  // no helpers at all
    d.helpers = std::vector<LaunchCreditCardResponse::Helper>{
        {"/checkout/card", good},
        {"/no-hash", "0123456789abcdefAAAA"},
        {"/three-parts", tool.IV + "#a#b"},
        {"/wrong-key", wrongKey},
        {"", good},
        {"/empty", ""},
        {"/second", good},
    };
    auto scripts = d.HelperToJavaScript();
    ASSERT_TRUE(scripts);
    // Five of the seven entries drop out: no "#", two of them, the wrong key, an empty address
    // fragment and an empty script. The other two keep their order.
    ASSERT_EQ(scripts->size(), 2u);
    EXPECT_EQ((*scripts)[0].sub_string, "/checkout/card");
    EXPECT_EQ((*scripts)[0].script, "function all(){}");
    EXPECT_EQ((*scripts)[1].sub_string, "/second");
    d.helpers->clear();
    // A list that is present but empty gives an empty result, not the missing one returned when
    // helpers was never set.
    EXPECT_TRUE(d.HelperToJavaScript()->empty());
}

}  // namespace
