/*
 * Spawns the object behind an asset reference under a parent, resets its local position and scale,
 * activates it and hands its transform to the caller's callback. An absent or invalid reference,
 * or a null result, ends quietly without that callback.
 */
#include "core/AssetBundle.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "services/Vector.h"

void AssetBundle::LoadTemplate(const std::optional<AssetReference>& reference, engine::Transform* parent,
                               std::function<void(engine::Transform*)> OnCompleted) {
    if (!reference || !reference->RuntimeKeyIsValid()) return;
    engine::Templates::Instantiate(reference->key, parent,
                                   [done = std::move(OnCompleted)](engine::GameObject* created) {
                                       if (created == nullptr) return;
                                       engine::Transform* tf = created->transform();
                                       // Set before SetActive, so whatever runs on activation sees
                                       // the reset transform.
                                       tf->SetLocalPosition(Vector::Vector3Zero);
                                       tf->SetLocalScale(Vector::Vector3One);
                                       created->SetActive(true);
                                       if (done) done(tf);
                                   });
}
