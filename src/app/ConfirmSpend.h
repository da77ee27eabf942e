#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The question before a diamond spend above the safeguard's threshold: "Spend N diamonds?"
// with Spend and Cancel, over every dialog (the shop stays open behind it). Installs itself as
// the spend guard's asker while it lives.
class ConfirmSpend : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Transform> transform_ui;
    engine::Ref<engine::Text> text_question;

    void Ask(int diamonds, std::function<void()> proceed);
    void InteractYes();
    void InteractNo();
    bool IsShown() const;
    int Asked() const { return asked_; }
    int Diamonds() const { return diamonds_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Hide();
    std::function<void()> proceed_;
    int diamonds_ = 0;
    int asked_ = 0;
};
