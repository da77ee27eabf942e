/*
 * Pops a number up at a position, lets it rise one unit, then hands it back for reuse.
 */
#include "battle/VFXNumberDisplay.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/WorldText.h"
#include "services/PoolFxComponent.h"

void VFXNumberDisplay::Enable(engine::Vec2 position, const std::string& value) {
    if (engine::WorldText* text = text_number.get()) text->SetText(value);
    engine::Transform* t = transform();
    // Tweens from an earlier use would otherwise keep pulling at the position and scale set below.
    engine::Tweens::Kill(t);
    const engine::Vec3 start{position.x, position.y, t->position().z};
    t->SetPosition(start);
    t->SetLocalScale({1.f, 1.f, 1.f});
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);

    engine::Tweens::Scale(t, 1.2f, 0.175f);
    // The delay equals the first tween's length: scale reaches 1.2 at 0.175 s, then 0.8 at 0.35 s.
    engine::Tweens::Scale(t, 0.8f, 0.175f).SetDelay(0.175f);
    engine::Ref<VFXNumberDisplay> self(this);
    engine::Tweens::Move(t, {start.x, position.y + 1.f, start.z}, kRiseSeconds).OnComplete([self] {
        VFXNumberDisplay* d = self.get();
        if (d == nullptr) return;
        if (PoolFxComponent* p = d->pool.get()) p->ReturnPools();
        else d->gameObject()->SetActive(false);
    });
}
