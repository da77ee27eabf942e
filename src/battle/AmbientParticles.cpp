/*
 * Keeps a fixed set of sprite particles drifting over an area. Start creates them all inactive,
 * and Update then reuses them: it wakes idle ones through Spawn at a steady rate while emitting,
 * and moves, turns and fades the live ones until their lifetime is over. When emission stops,
 * particles already in the air still finish their flight.
 */
#include "battle/AmbientParticles.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

int AmbientParticles::Alive() const {
    int n = 0;
    for (const auto& p : particles_) n += p.alive ? 1 : 0;
    return n;
}

void AmbientParticles::Start() {
    const engine::Sprite* sprite = engine::Sprites::Find(sprite_name);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("particle", transform());
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingLayer(sorting_layer);
        r->SetSortingOrder(sorting_order);
        r->SetColor(tint);
        go->SetActive(false);
        particles_.push_back({engine::Ref<engine::SpriteRenderer>(r)});
    }
}

void AmbientParticles::Spawn(Particle& p) {
    engine::SpriteRenderer* r = p.renderer.get();
    if (r == nullptr) return;
    p.alive = true;
    p.age = 0.f;
    p.phase = engine::Random::Range(0.f, 6.2831853f);
    const engine::Vec3 c = transform()->position();
    p.origin = {c.x + engine::Random::Range(-0.5f, 0.5f) * area.x, c.y + engine::Random::Range(-0.5f, 0.5f) * area.y};
    r->transform()->SetPosition({p.origin.x, p.origin.y, 0.f});
    const float s = engine::Random::Range(0.6f, 1.1f);
    r->transform()->SetLocalScale({s, s, 1.f});
    r->gameObject()->SetActive(true);
}

void AmbientParticles::Update() {
    const float dt = engine::Time::deltaTime();
    if (emitting_ && count > 0) {
        spawn_clock_ += dt;
        // Spreads the set evenly over one lifetime: with a lifetime of 6 s and a count of 12, one
        // particle is due every 0.5 s. The loop catches up after a long frame.
        const float every = lifetime / static_cast<float>(count);
        while (spawn_clock_ >= every) {
            spawn_clock_ -= every;
            // Takes the first idle particle. If none is idle, this spawn is dropped, though its
            // time has been taken off the clock.
            for (auto& p : particles_)
                if (!p.alive) {
                    Spawn(p);
                    break;
                }
        }
    }
    for (auto& p : particles_) {
        if (!p.alive) continue;
        engine::SpriteRenderer* r = p.renderer.get();
        // The renderer is gone, so the slot is only marked idle; Spawn skips such a slot too.
        if (r == nullptr) {
            p.alive = false;
            continue;
        }
        p.age += dt;
        if (p.age >= lifetime) {
            p.alive = false;
            r->gameObject()->SetActive(false);
            continue;
        }
        // The position is worked out afresh from origin and age, so frame-rate errors do not add
        // up. The random phase keeps particles from swaying in step.
        const float x = p.origin.x + velocity.x * p.age + sway * std::sin(p.phase + p.age * 2.f);
        const float y = p.origin.y + velocity.y * p.age;
        r->transform()->SetPosition({x, y, 0.f});
        r->transform()->SetLocalRotation(p.age * 60.f);
        const float t = p.age / lifetime;
        engine::Color c = tint;
        // Fades in over the first 15% of life and out over the last 30%: t = 0.075 gives half of
        // the tint's alpha, and so does t = 0.85.
        c.a = tint.a * (t < 0.15f ? t / 0.15f : (t > 0.7f ? (1.f - t) / 0.3f : 1.f));
        r->SetColor(c);
    }
}
