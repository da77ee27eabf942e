#include "services/PooledFlipBook.h"

#include <string>

#include "engine/AnimationClip.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "services/PoolFxComponent.h"

namespace {

// Starts the clip on every activation, so a pooled copy plays from its first frame each time.
struct Autoplay : engine::Component {
    engine::Ref<engine::ClipPlayer> player;
    std::string name;
    void OnEnable() override {
        if (auto* p = player.get()) p->Play(name);
    }
};

}  // namespace

void AttachPooledFlipBook(engine::GameObject* go, std::shared_ptr<engine::AnimationClip> clip, PoolEnums::PoolFxId id) {
    auto* clips = go->AddComponent<engine::ClipPlayer>();
    clips->AddClip(clip);
    auto* autoplay = go->AddComponent<Autoplay>();
    autoplay->player = engine::Ref<engine::ClipPlayer>(clips);
    autoplay->name = clip->name;
    auto* pooled = go->AddComponent<PoolFxComponent>();
    pooled->id = id;
    pooled->duration = clip->length + 0.02f;
}
