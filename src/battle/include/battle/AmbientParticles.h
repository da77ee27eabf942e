#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine { class SpriteRenderer; }

// A small particle emitter for ambient effects (leaves, sand, snow, embers): up to `count`
// sprites drift through a box with a sideways sway and fade out at the end of their life.
// Play starts emitting, Stop lets the living particles finish.
class AmbientParticles : public engine::Component {
public:
    std::string sprite_name;
    int count = 12;
    engine::Vec2 area{7.f, 4.f};          // box around the object, world units
    engine::Vec2 velocity{-0.6f, -0.4f};  // world units per second
    float lifetime = 4.f;
    float sway = 0.3f;
    engine::Color tint = engine::Color::White();
    std::string sorting_layer = "Default";
    int sorting_order = 0;

    void Play() { emitting_ = true; }
    void Stop() { emitting_ = false; }
    bool IsEmitting() const { return emitting_; }
    int Alive() const;

protected:
    void Start() override;
    void Update() override;

private:
    struct Particle {
        engine::Ref<engine::SpriteRenderer> renderer;
        float age = 0.f;
        float phase = 0.f;
        bool alive = false;
        engine::Vec2 origin{};
    };
    void Spawn(Particle& p);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float spawn_clock_ = 0.f;
};
