#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine { class Animator; }

// A parameterless multicast event. Handlers are removed by the id Add gave; a handler added or
// removed while the event is raised counts from the next raise.
class AnimationSignal {
public:
    int Add(std::function<void()> handler);
    void Remove(int id);
    void Raise() const;
    bool empty() const { return !handlers_ || handlers_->empty(); }

private:
    using List = std::vector<std::pair<int, std::function<void()>>>;
    std::shared_ptr<const List> handlers_;
    int next_id_ = 0;
};

// Wraps a character's animator and relays the events its clips raise at the start ("start"),
// at the hit frame ("action") and at the end ("end") of an animation. It sits on the animator's
// object, where the clips' events arrive.
class AnimationHelper : public engine::Component, public engine::AnimationEventListener {
public:
    engine::Ref<engine::Animator> controller;
    AnimationSignal OnActionAnimation;
    AnimationSignal OnEndAnimation;
    AnimationSignal OnStartAnimation;

    void SetSpeed(float value);
    void PlayAnimation(int animation_hash_key, int layer);
    // Animator parameters are named.
    void SetValue(std::string_view key, bool value);
    void SetValue(std::string_view key, int value);
    void SetValue(std::string_view key, float value);

    // Called by the clip events.
    void StartAnimation() { OnStartAnimation.Raise(); }
    void ActionAnimation() { OnActionAnimation.Raise(); }
    void EndAnimation() { OnEndAnimation.Raise(); }

    void OnAnimationEvent(const std::string& eventName, const engine::AnimationClip& clip) override;
};
