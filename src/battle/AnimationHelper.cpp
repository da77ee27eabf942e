/*
 * Passes animation commands on to an animator and turns the events of its clips into calls that
 * battle code can listen to. The commands do nothing once the animator reference is empty.
 * AnimationSignal keeps its handlers in a shared list that is replaced, not edited, on each
 * change, so a raise in progress keeps walking the old one.
 */
#include "battle/AnimationHelper.h"

#include "engine/Animator.h"

int AnimationSignal::Add(std::function<void()> handler) {
    auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
    const int id = ++next_id_;
    next->emplace_back(id, std::move(handler));
    handlers_ = std::move(next);
    return id;
}

// An id that is not in the list changes nothing. A handler removed during a raise can still be
// called once more by that raise, which holds the older list.
void AnimationSignal::Remove(int id) {
    if (!handlers_) return;
    auto next = std::make_shared<List>();
    for (const auto& h : *handlers_)
        if (h.first != id) next->push_back(h);
    handlers_ = std::move(next);
}

void AnimationSignal::Raise() const {
    // Raise over the list as it was: handlers may add or remove themselves meanwhile.
    std::shared_ptr<const List> current = handlers_;
    if (!current) return;
    for (const auto& h : *current)
        if (h.second) h.second();
}

void AnimationHelper::SetSpeed(float value) {
    if (engine::Animator* a = controller.get()) a->SetSpeed(value);
}

void AnimationHelper::PlayAnimation(int animation_hash_key, int /*layer: the animators have one*/) {
    if (engine::Animator* a = controller.get()) a->Play(animation_hash_key, 0.f);
}

void AnimationHelper::SetValue(std::string_view key, bool value) {
    if (engine::Animator* a = controller.get()) a->SetBool(key, value);
}

void AnimationHelper::SetValue(std::string_view key, int value) {
    if (engine::Animator* a = controller.get()) a->SetInteger(key, value);
}

void AnimationHelper::SetValue(std::string_view key, float value) {
    if (engine::Animator* a = controller.get()) a->SetFloat(key, value);
}

// These names must match the events in the hero's clips; other names are ignored.
void AnimationHelper::OnAnimationEvent(const std::string& eventName, const engine::AnimationClip&) {
    if (eventName == "start") StartAnimation();
    else if (eventName == "action") ActionAnimation();
    else if (eventName == "end") EndAnimation();
}
