#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine { class GameObject; }

// One scrolling background layer. It copies its sprite into a row of tiles and, after each frame,
// follows the parallax point: as the point moves left by d the layer moves left by
// d * (1 - referenceSpeed * speedOffset), wrapping around so the row never runs out.
class ParallaxLayer : public engine::Component {
public:
    float speedOffset = 0.f;
    engine::Vec2 boundLayer{};  // x: the width of one tile in world units
    int numberLayer = 3;
    bool isLoop = true;

    // One follow step for a follow x of `f`; returns the layer's new x. Public for the tests.
    float Step(float f, float referenceSpeed);
    bool IsReady() const { return isReady; }
    int TileCount() const { return static_cast<int>(transformBG.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BuildTiles();
    void DestroyTiles();
    void Follow();

    bool isReady = false;
    bool firstUpdateDone_ = false;
    engine::Vec2 lastFollowPosition{};
    engine::Vec2 parallaxOffset{};
    engine::Vec2 currentPosition{};
    engine::Vec2 lastPosition{};
    engine::Vec2 offsetPosition{};
    std::vector<engine::Ref<engine::GameObject>> transformBG;
};
