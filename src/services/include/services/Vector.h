#pragma once

#include "engine/Math.h"

// Fixed vectors shared by the game. Vector3Null stands for "no position": it is what a
// position lookup answers when there is none.
class Vector {
public:
    Vector() = delete;

    static constexpr engine::Vec3 Vector3One{1.f, 1.f, 1.f};
    static constexpr engine::Vec3 Vector3Zero{0.f, 0.f, 0.f};
    static constexpr engine::Vec3 Vector3Null{10000.f, 10000.f, 10000.f};
    static constexpr engine::Vec3 Vector3PunchScale{0.1f, 0.1f, 0.1f};
    static constexpr engine::Vec3 Vector3Right{1.f, 0.f, 0.f};
    static constexpr engine::Vec3 Vector3Up{0.f, 1.f, 0.f};
    static constexpr engine::Vec3 Vector3Half{0.5f, 0.5f, 0.5f};
};
