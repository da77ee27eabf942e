// Helper's scene start and the motion effects of inventory items and flying sparks.
#include <cmath>

#include "core/AppManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "services/Helper.h"

namespace {
constexpr const char* kInitScene = "1.Scene-Init";  // SceneEnum id 1
constexpr float kArcSecondsPerUnit = 0.06f;

// Tweens the local x of `tf` alone, leaving y and z to whoever else moves the object.
engine::Tween& MoveLocalX(engine::Transform* tf, float to, float seconds) {
    // The tween may outlive the object, so both lambdas go through this Ref and do nothing useful
    // once it is empty.
    engine::Ref<engine::Transform> ref(tf);
    return engine::Tweens::Float(
        tf, [ref] { return ref ? ref->localPosition().x : 0.f; },
        [ref](float x) {
            if (engine::Transform* t = ref.get()) {
                engine::Vec3 p = t->localPosition();
                p.x = x;
                t->SetLocalPosition(p);
            }
        },
        to, seconds);
}
}  // namespace

void Helper::LoadScene() {
    // Does nothing when the init scene is already active, so it is not loaded a second time.
    if (engine::SceneManager::ActiveSceneName() != kInitScene) engine::SceneManager::LoadScene(kInitScene);
}

void Helper::Fx2DMoveTo(engine::Vec3 position, engine::Transform* tf1, std::function<void()> OnCompleted) {
    AppManager* owner = AppManager::FindInstance();
    // On this early return no flight starts and OnCompleted is not called.
    if (owner == nullptr || tf1 == nullptr) return;
    const engine::Vec3 from = tf1->position();
    // The routine is started on the AppManager, not on the mover, so the flight goes on and
    // reports its end even if the mover disappears.
    owner->StartRoutine(FollowArc(engine::Ref<engine::Transform>(tf1), engine::Vec2(from.x, from.y),
                                  engine::Vec2(position.x, position.y), kArcSecondsPerUnit, std::move(OnCompleted)));
}

engine::Routine Helper::FollowArc(engine::Ref<engine::Transform> mover, engine::Vec2 start, engine::Vec2 end,
                                  float duration, std::function<void()> oncompleted) {
    const engine::Vec2 direction = end - start;
    // Speed is constant, so the time grows with the distance: 5 units at 0.06 take 0.3 seconds. If
    // start and end coincide the loop is skipped and the callback runs at once.
    const float flight = engine::Distance(start, end) * duration;  // duration is seconds per world unit
    float elapsed = 0.f;
    // Picked once per flight, so sparks that share a path spread out. The sign chooses the side,
    // and the full offset is reached halfway, where the sine is 1.
    const float radius = engine::Random::Range(-2.f, 2.f);
    while (elapsed < flight) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // Can end slightly above 1: with a flight of 0.3 s, a last frame reaching 0.306 s gives
        // 1.02.
        const float t = elapsed / flight;
        // The bulge is sideways only and back to zero at t = 1; the last frame is not snapped.
        if (engine::Transform* tf = mover.get()) {
            tf->SetPosition(engine::Vec3(start.x + t * direction.x + radius * std::sin(t * engine::kPi),
                                         start.y + t * direction.y, 0.f));
        }
    }
    if (oncompleted) oncompleted();
}

void Helper::FxMergeTwo(engine::Vec3 position, engine::Transform* tf1, engine::Transform* tf2,
                        std::function<void()> OnCompleted) {
    if (tf1 == nullptr || tf2 == nullptr) return;
    // Running tweens are finished before the positions are set; otherwise an older motion could
    // drag the items away from the new start.
    engine::Tweens::Complete(tf1, true);
    engine::Tweens::Complete(tf2, true);
    tf1->SetLocalPosition(position);
    tf2->SetLocalPosition(position);
    engine::Ref<engine::Transform> first(tf1);
    engine::Ref<engine::Transform> second(tf2);
    // The items part by one unit to either side in 0.2 s and return in another 0.2 s. The position
    // is in local space, unlike the world position Fx2DMoveTo takes.
    MoveLocalX(tf1, position.x - 1.f, 0.2f).OnComplete([first, position] {
        if (engine::Transform* t = first.get()) MoveLocalX(t, position.x, 0.2f);
    });
    // Only the second item reports the end, so OnCompleted runs once per merge. If that item is
    // gone at the turning point, the chain stops there without the callback.
    MoveLocalX(tf2, position.x + 1.f, 0.2f).OnComplete([second, position, done = std::move(OnCompleted)] {
        engine::Transform* t = second.get();
        if (t == nullptr) return;
        MoveLocalX(t, position.x, 0.2f).OnComplete([done] {
            if (done) done();
        });
    });
}

void Helper::FxMoveNode(engine::Vec3 position, engine::Transform* tf1, std::function<void()> OnCompleted) {
    if (tf1 == nullptr) return;
    engine::Tweens::Complete(tf1, true);
    engine::Tweens::Move(tf1, position, 0.2f).OnComplete([done = std::move(OnCompleted)] {
        if (done) done();
    });
}

void Helper::FxPutNode(engine::Transform* tf1, std::function<void()> OnCompleted) {
    if (tf1 == nullptr) return;
    // Completing a running pop first lands on the rest scale, so repeated pops never grow.
    engine::Tweens::Complete(tf1, true);
    // Has to be read after the completion above, because it is the scale the pop returns to. From
    // a rest scale of 1 the item jumps to 1.3 and settles back within 0.1 s.
    const engine::Vec3 rest = tf1->localScale();
    tf1->SetLocalScale(rest * 1.3f);
    engine::Tweens::Scale(tf1, rest, 0.1f).SetEase(engine::Ease::OutBack).OnComplete([done = std::move(OnCompleted)] {
        if (done) done();
    });
}
