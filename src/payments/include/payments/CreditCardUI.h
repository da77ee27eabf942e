#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Ref.h"
#include "net/ChargeRecords.h"
#include "payments/NoticeInputField.h"
#include "payments/PayCenterResponses.h"
#include "services/SceneSingleton.h"

// The card panel: six validated fields (number, expiry date, CVC, first and last name, e-mail),
// a confirm button enabled only when all six pass, and the card payment on the payment center.
// The payment continues in the web view, in the system browser (the order is queried when the
// game resumes) or is confirmed at once. The fields' contents never leave the panel except in
// the launch request; they are never logged or saved and are emptied when the panel closes.
class CreditCardUI : public SceneSingleton<CreditCardUI> {
public:
    using Commodity = NetWork::ChargeMallResponse::Commodity;

    std::unique_ptr<NoticeInputField> if_cardnumber, if_carddate, if_cardcvc, if_firstname, if_lastname, if_email;
    engine::Ref<engine::RectTransform> scrollRect;
    float srcContentHeight = 0;
    engine::Ref<engine::Button> btn_confirm;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> text_status;
    engine::Ref<engine::GameObject> gob_ClickCVC;
    engine::Ref<engine::RectTransform> tf_floatCVC;
    std::int32_t checkCount = 0;
    std::string backShowUI;
    std::optional<NetWorkPayC::LaunchCreditCardResponse> launchCreditCardPayResponse;
    std::optional<NetWork::ChargeCreateCreditResponse> chargeCreateResponse;
    static inline bool IsBrowserMode = false;
    // Seconds (wall clock) the panel waits for the order query's answer before it tells the
    // player the payment is pending (the journal goes on asking).
    static constexpr double kAnswerWait = 30.0;
    static inline Commodity commodity;

    void Show(const Commodity& commodity);
    void ClosePanel();
    void CloseUI();
    void OnConfirm() { OnConfirm_PayC(); }
    void OnConfirm_PayC();
    void LaunchCharge_PayC(const NetWork::DepositChargeData& chargeData);
    void ConfirmCommit_PayC(const std::string& order_no);
    void ShowFloatCVC();
    void HideFloatCVC();
    bool IsOpen() const;
    // The line under Pay that tells what came of the last payment ("" hides it).
    void ShowStatus(const std::string& text);
    std::string Status() const { return text_status ? text_status->text() : std::string(); }
    // The year the date check compares with (tests); 0 reads the clock.
    void SetCurrentYear(int year);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    std::array<NoticeInputField*, 6> Fields() const;
    void ClearFields();
    void CloseFloatCVC();
    // The text each field was last checked with and its result: the checks rerun only when
    // the text changed.
    std::array<std::string, 6> checkedText_;
    std::array<bool, 6> checkedPass_{};
    std::array<bool, 6> checkedOnce_{};
    std::string pendingOrderId_;
    // When the order query's answer is given up on (wall clock; 0: none awaited). The
    // payment center's transport failures bring no answer at all.
    double answerDeadline_ = 0;
    std::string awaitedKey_;
};
