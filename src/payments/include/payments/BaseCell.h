/*
 * Wraps one scene node and tolerates its absence: a null node gives null handles, reads as
 * inactive and ignores SetActive.
 */
#pragma once

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// A scene node that a panel keeps a handle on: its object, transform and rectangle.
class BaseCell {
public:
    // The rectangle is looked up once, here, so a component added to the node later is not picked
    // up.
    explicit BaseCell(engine::GameObject* node)
        : gameObject_(node), rectTransform(node ? node->GetComponent<engine::RectTransform>() : nullptr) {}
    virtual ~BaseCell() = default;

    engine::GameObject* gameObject() const { return gameObject_.get(); }
    engine::Transform* transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
    bool activeSelf() const { return gameObject_ && gameObject_->activeSelf(); }
    void SetActive(bool active) const {
        if (gameObject_) gameObject_->SetActive(active);
    }

protected:
    engine::Ref<engine::GameObject> gameObject_;

public:
    engine::Ref<engine::RectTransform> rectTransform;
};
