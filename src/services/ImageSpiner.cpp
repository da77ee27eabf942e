/*
 * Turns the object a little on each Update, scaling speed by the frame time so the pace does not
 * depend on frame rate.
 */
#include "services/ImageSpiner.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void ImageSpiner::Update() {
    if (!rtf) rtf = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    engine::Transform* t = transform();
    t->SetLocalRotation(t->localRotation() + speed * engine::Time::deltaTime());
}
