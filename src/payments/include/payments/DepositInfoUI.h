#pragma once

#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "net/ChargeRecords.h"
#include "services/SceneSingleton.h"

// The deposit panel: the price of the pack being bought and its two payment channels. PayPal
// starts a charge on the payment center or on the game server's charge API (as the
// configuration's isPayCenter says) and continues in the payment web view, or is confirmed at
// once; card hands over to the card panel. The panel also owns the support mail.
class DepositInfoUI : public SceneSingleton<DepositInfoUI> {
public:
    using Commodity = NetWork::ChargeMallResponse::Commodity;

    static constexpr const char* channel_key_paypal = "paypal";
    static constexpr const char* channel_key_credit_card = "credit_card";
    static constexpr const char* SupportEmailBody =
        "{0}\n------------------------------\nPlease tell us how can we help you:\n";

    engine::Ref<engine::Text> text_amount;
    engine::Ref<engine::Button> OnPaypal;
    engine::Ref<engine::Button> OnCredit;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> contactUsBtn;
    engine::Ref<engine::Text> text_status;
    Commodity commodity;
    static inline std::shared_ptr<NetWork::ChargeCreateResponse> chargeCreateResponse;

    // Keeps a copy of the commodity and shows the panel.
    void Show(const Commodity& commodity);
    void OnRefreshUI();
    void CloseUI();
    void ClosePanel();
    bool IsOpen() const;
    // The line under the channels that tells what came of the last payment ("" hides it).
    void ShowStatus(const std::string& text);
    std::string Status() const { return text_status ? text_status->text() : std::string(); }
    static void SendServiceEmail();
    // The support mail's body (user id, version, model and system on four lines, a rule, the
    // prompt).
    static std::string SupportEmailText();

    void OnCharge(const std::string& channel_key);
    void OnPaypalCharge_BS(const NetWork::DepositChargeData& chargeData);
    void LaunchPaypalCharge_PayC(const NetWork::DepositChargeData& chargeData);
    void OnPaypalCharge_PayC(const NetWork::DepositChargeData& chargeData) { LaunchPaypalCharge_PayC(chargeData); }
    // What the payment center's launch answer leads to (the step it names).
    void OnLaunchPaypalAnswer(const NetWork::DepositChargeData& chargeData, const std::string& text);
    void ConfirmCommitPaypalCharge_PayC(const std::string& order_no);
    void ConfirmResultPaypalCharge_PayC(const std::string& order_id, const std::string& response);

protected:
    void OnCreated() override;
    void OnEnable() override;

private:
    NetWork::DepositChargeData PaypalChargeData() const;
    std::string pendingOrderId_;
};
