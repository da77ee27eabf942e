/*
 * Scrolls a background layer by the distance the follow position has moved, and can widen it into
 * a row of copied sprites. Enabling a looping layer builds the tiles as children, and disabling it
 * destroys them. The first Update that finds a ParallaxManager resets the offsets and sets
 * isReady; from then on LateUpdate moves the layer, and its tiles go with it.
 */
#include "battle/ParallaxLayer.h"

#include <cmath>

#include "battle/ParallaxManager.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "services/Helper.h"

void ParallaxLayer::OnEnable() {
    if (isLoop) BuildTiles();
}

void ParallaxLayer::OnDisable() {
    if (isLoop) DestroyTiles();
}

void ParallaxLayer::BuildTiles() {
    auto* own = GetComponent<engine::SpriteRenderer>();
    if (own == nullptr || own->sprite() == nullptr) return;
    DestroyTiles();
    engine::Transform* self = transform();
    const engine::Vec3 origin = self->position();
    for (int i = 0; i < numberLayer; ++i) {
        engine::GameObject* tile = engine::GameObject::Create(Helper::Decorate("BackGround"), self);
        auto* r = tile->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(own->sprite());
        r->SetSortingOrder(own->sortingOrder());
        r->SetSortingLayer(own->sortingLayerName());
        r->SetColor(own->color());
        r->SetOpaque(own->opaque());
        // The integer division centres an odd row: 3 tiles sit at -1, 0 and 1 widths, while 4 sit
        // at -1, 0, 1 and 2.
        const float dx = static_cast<float>(i - (numberLayer - 1) / 2) * boundLayer.x;
        tile->transform()->SetPosition({origin.x + dx, origin.y, origin.z});
        tile->transform()->SetLocalScale({1.f, 1.f, 1.f});
        transformBG.emplace_back(tile);
    }
    // The tiles draw the sprite now, and the layer's own renderer would draw it a second time.
    own->SetEnabled(false);
}

void ParallaxLayer::DestroyTiles() {
    for (auto& tile : transformBG)
        if (engine::GameObject* go = tile.get()) engine::Destroy(go);
    transformBG.clear();
}

void ParallaxLayer::Update() {
    if (firstUpdateDone_) return;
    firstUpdateDone_ = true;
    isReady = false;
    if (ParallaxManager::Instance() == nullptr) {
        firstUpdateDone_ = false;  // try again once a manager exists
        return;
    }
    lastFollowPosition = {};
    parallaxOffset = {};
    offsetPosition = {};
    Follow();
    isReady = true;
}

void ParallaxLayer::LateUpdate() {
    if (isReady) Follow();
}

float ParallaxLayer::Step(float f, float referenceSpeed) {
    const float d = std::sqrt((f - lastFollowPosition.x) * (f - lastFollowPosition.x) +
                              lastFollowPosition.y * lastFollowPosition.y);
    // d is a distance without a sign, so the layer drifts the same way whether f grows or shrinks;
    // the two speeds decide the direction.
    parallaxOffset.x += d * referenceSpeed * speedOffset;
    lastFollowPosition.x = f;
    currentPosition.x = f + parallaxOffset.x + offsetPosition.x;
    // With 3 tiles of width 10 the layer is moved forward by 20 once it reaches -10. The shift
    // goes into offsetPosition, so it shows in the next call's result, not in this one's.
    if (currentPosition.x <= -0.5f * boundLayer.x * static_cast<float>(numberLayer - 1))
        offsetPosition.x += 0.5f * boundLayer.x * static_cast<float>(numberLayer + 1);
    return currentPosition.x;
}

void ParallaxLayer::Follow() {
    ParallaxManager* manager = ParallaxManager::Instance();
    if (manager == nullptr) return;
    engine::Transform* self = transform();
    const engine::Vec3 p = self->position();
    lastPosition = currentPosition;
    currentPosition = p.xy();
    const float x = Step(manager->GetFollowPosition().x, manager->GetReferenceSpeed());
    self->SetPosition({x, p.y, p.z});
}
