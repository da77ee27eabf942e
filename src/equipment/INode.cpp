#include "equipment/INode.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "services/FitSpriteRender.h"
#include "services/Helper.h"
#include "services/PoolGlobalExtension.h"

void INode::Awake() { index = instanceId(); }

void INode::Init(int value) { level = value; }

void INode::SetRendererPosition(engine::Vec3 value) { transform()->SetPosition(value); }

const engine::Sprite* INode::GetIcon() const {
    const engine::SpriteRenderer* renderer = icon.get();
    return renderer ? renderer->sprite() : nullptr;
}

void INode::SetIcon(const engine::Sprite* sprite) {
    engine::SpriteRenderer* renderer = icon.get();
    if (renderer == nullptr) return;
    renderer->SetSprite(sprite);
    if (sprite == nullptr) return;
    if (FitSpriteRender* fit = fitSprite.get()) {
        // A pop still running would end on the old fit; land it first.
        engine::Tweens::Complete(fit->transform(), true);
        fit->Fit();
    }
}

void INode::FxInit() {
    if (engine::SpriteRenderer* renderer = icon.get()) Helper::FxPutNode(renderer->transform());
}

void INode::SetHeld(bool held) {
    if (engine::SpriteRenderer* renderer = icon.get()) renderer->SetSortingLayer(held ? kHeldLayer : kLayer);
}

void INode::ReturnTo(int pool_id) {
    ++generation_;
    SetHeld(false);
    // Whatever still moves this object belongs to its last use; a pop lands (its completion
    // only ever releases the inventory's input).
    engine::Tweens::Kill(transform());
    if (engine::SpriteRenderer* renderer = icon.get()) engine::Tweens::Complete(renderer->transform(), true);
    transform()->SetLocalScale({1.f, 1.f, 1.f});
    PoolGlobalExtension::SetPool(static_cast<PoolEnums::PoolGlobalId>(pool_id), transform());
}
