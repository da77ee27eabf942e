/*
 * Scales an object evenly so that its sprite fits the box in size: a 200 x 100 sprite in a 100 x
 * 100 box gives k = 2 and scale 0.5.
 */
#include "services/FitSpriteRender.h"

#include <algorithm>

#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

void FitSpriteRender::Fit() {
    const engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* sprite = renderer ? renderer->sprite() : nullptr;
    if (sprite == nullptr || size.x <= 0.f || size.y <= 0.f) return;
    const float k = std::max(sprite->w / size.x, sprite->h / size.y);
    if (k <= 0.f) return;
    transform()->SetLocalScale({1.f / k, 1.f / k, 1.f / k});
}
