/*
 * Checks the payment settings from file to use: parsing a JSON file, the defaults shipped with the
 * game, and the config object that the test world builds from its settings. LoadFile gives back
 * either settings or nothing, with the reason in the error string. The last test also follows
 * charge events from the config object to its subscribers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NetTestWorld.h"
#include "payments/FunctionDefine.h"
#include "payments/PaymentSettings.h"

namespace {

using nettest::NetTestWorld;

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. An existing file of that name is overwritten.
std::string WriteTemp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path.string();
}

TEST(PaymentSettings, ReadsTheSettingsFile) {
    std::string path = WriteTemp("tessary-payment-ok.json", R"({"payCenterUrl":"http://127.0.0.1:9/","payCenterAppKey":"k",
        "payCenterAppSecret":"s","isOpenMessageEncrypt":true,"messageEncryptKey":"m","authKey":"a","buildCode":"7",
        "isPayCenter":false,"serverEmail":"e@x.com","cardCallbackUrl":"https://cb"})");
    std::string error;
    auto s = PaymentSettings::LoadFile(path, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->payCenterUrl, "http://127.0.0.1:9");  // trailing "/" dropped
    EXPECT_TRUE(s->isOpenMessageEncrypt);
    EXPECT_FALSE(s->isPayCenter);
    EXPECT_EQ(s->authKey, "a");
    EXPECT_EQ(s->cardCallbackUrl, "https://cb");

    EXPECT_FALSE(PaymentSettings::LoadFile(WriteTemp("tessary-payment-bad.json", R"({"isPayCenter":"yes"})"), &error));
    // Read before the next LoadFile call, which is handed the same string.
    EXPECT_NE(error.find("isPayCenter"), std::string::npos);
    EXPECT_FALSE(PaymentSettings::LoadFile(WriteTemp("tessary-payment-nojson.json", "not json"), &error));
    EXPECT_FALSE(PaymentSettings::LoadFile("/nonexistent/payment.json", &error));
}

TEST(PaymentSettings, TheShippedDesktopDefaultsHaveUsableKeys) {
    // The path is relative, so the test has to run from the directory that holds assets.
    auto s = PaymentSettings::LoadFile("assets/config/payment.json");
    ASSERT_TRUE(s);
    for (const std::string* key : {&s->payCenterAppSecret, &s->messageEncryptKey}) {
        // AES takes keys of 16, 24 or 32 bytes only.
        EXPECT_TRUE(key->size() == 16 || key->size() == 24 || key->size() == 32) << *key;
    }
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(s->payCenterUrl.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_FALSE(s->authKey.empty());
}

TEST(FunctionDefine, TakesTheSettingsSeedsTheClockAndRaisesEvents) {
    NetTestWorld net{NetTestWorld::Server::None};
    EXPECT_EQ(net.config->authKey, net.settings().authKey);
    EXPECT_EQ(net.config->payCenterAppKey, net.settings().payCenterAppKey);
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(ServerTimeTool::ServerTimeSpanSeconds(), static_cast<double>(now), 5.0);

    FunctionDefine::Commodity c;
    c.id = 7;
    int succ = 0, fail = 0;
    // The token is kept because this subscription is removed below.
    int a = net.config->chargeSuccessCallBackParams1.Subscribe([&](const FunctionDefine::Commodity& x) { succ += x.id; });
    net.config->chargeFailCallBackParams1.Subscribe([&](const FunctionDefine::Commodity& x) { fail += x.id; });
    net.config->OnChargeSucc(c);
    net.config->OnChargeFailed(c, 402, "declined", true);
    EXPECT_EQ(succ, 7);
    EXPECT_EQ(fail, 7);
    EXPECT_TRUE(net.world->Logged("OnChargeFailed commondity id = 7"));
    net.config->chargeSuccessCallBackParams1.Unsubscribe(a);
    net.config->OnChargeSucc(c);
    // Still 7: with the subscriber gone, the second success adds nothing, where a live one would
    // have made it 14.
    EXPECT_EQ(succ, 7);
}

}  // namespace
