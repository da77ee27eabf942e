#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace platform {

// The development ads service's "video": a full-screen panel with a little animation and a
// countdown, no close button. It calls `finished(true)` when the countdown ends; destroyed
// before that (a scene switch), it calls `finished(false)`.
class StandInVideo : public engine::Component {
public:
    static constexpr int kSortingOrder = 4500;

    static StandInVideo* Show(bool rewarded, int seconds, std::function<void(bool watched)> finished);

    float Remaining() const { return remaining_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSeconds(int seconds);

    std::function<void(bool)> finished_;
    float duration_ = 5.f;
    float remaining_ = 5.f;
    int shown_seconds_ = -1;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Image> progress_;
    engine::Ref<engine::RectTransform> actor_;
    engine::Ref<engine::RectTransform> shine_;
};

}  // namespace platform
