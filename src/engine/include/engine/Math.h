/*
 * Provides the small value types for 2D and 3D vectors and colours, plus the scalar helpers used
 * with them. Everything is a pure function of its arguments apart from the compound assignments,
 * which change their left operand, so no state is shared and no call order matters. Lengths feed
 * the normalizing, distance and stepping code, and the interpolation helpers are built from the
 * vector operators. Integer results that could leave the int range go through one saturating
 * conversion.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

struct Vec2 {
  float x = 0.f, y = 0.f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, with no tolerance, so values reached by different arithmetic may
  // differ in the last bit.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  Vec2 Normalized() const {
    float l = Length();
    // A length at or below 1e-12 gives the zero vector instead of a division by almost nothing, so
    // the result is not always of length 1. A NaN length fails the test too and also gives zero.
    return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
  }
};

struct Vec3 {
  float x = 0.f, y = 0.f, z = 0.f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
  // Deliberately implicit in effect: a Vec2 can be passed wherever a Vec3 is taken, landing on z =
  // 0. The way back drops z and has to be spelled out with xy().
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.f) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-12f ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Unclamped linear interpolation; callers clamp t when they need to.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// With lo above hi, a v below lo gives lo and any other number gives hi. NaN fails both
// comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
// The tolerance is absolute: near 1000 neighbouring floats are about 6e-5 apart, so the default
// eps accepts only equal values there.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

// A number truncated toward zero into an int, stopping at the int range (NaN gives 0): stat
// and level arithmetic that a damaged save or a long game could carry past the range must not
// turn into undefined behaviour or wrap round to a negative value.
inline int TruncToInt(double value) {
  // NaN is the one value unequal to itself. It has to be caught first, because it would fail both
  // range tests and reach the cast.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  // Written as a subtraction because 2147483648 does not fit an int literal.
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}
// The sum or product of two ints, stopping at the int range.
inline int ClampedSum(long long a, long long b) { return TruncToInt(static_cast<double>(a + b)); }
// Moves current toward target by at most maxDelta without overshooting.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = d.Length();
  // Returning target itself makes arrival exact, free of rounding. The second test matters when
  // maxDelta is negative and the points coincide: it prevents 0 / 0.
  if (len <= maxDelta || len < 1e-12f) return target;
  // From the origin toward (3, 4, 0) with maxDelta 2, len is 5 and the result is (1.2, 1.6, 0).
  return current + d / len * maxDelta;
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
  static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
  static constexpr Color Yellow() { return {1.f, 0.92f, 0.016f, 1.f}; }

  // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); anything else gives white and ok = false.
  static Color FromHex(std::string_view hex, bool* ok = nullptr);
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Alpha is blended like the other channels and t is not clamped: black to white at t = 1.5 gives
  // channels of 1.5.
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
};

}  // namespace engine
