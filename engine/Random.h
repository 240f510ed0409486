#pragma once
#include <cmath>
#include <cstdint>

#include "engine/Math.h"

namespace eng {

// Multiply-with-carry generator (multipliers 36969 and 18000) seeded from one integer.
class Random {
public:
    explicit Random(int32_t seed = 0);

    uint32_t next();
    // Uniform in [-1, 1) in steps of 2^-22.
    float nextSigned();
    // |nextSigned()|, in [0, 1].
    float nextUnit();
    Vector2f nextDirection2();
    Vector3f nextDirection3();

    uint32_t z() const { return m_z; }
    uint32_t w() const { return m_w; }

private:
    uint32_t m_z;
    uint32_t m_w;
};

// An angle in radians.
struct Radian {
    float value = 0.0f;

    Radian() = default;
    explicit Radian(float radians) : value(radians) {}

    // The float 1 / 57.2957763671875 (bits 0x3C8EFA36), one ulp above pi / 180.
    static const float DegreeFactor;

    static Radian fromDegrees(float degrees);
    static Radian fromDirection(const Vector2f& direction);
    Radian operator*(float factor) const { return Radian(value * factor); }
    // The unit vector (cos a, sin a).
    Vector2f toVector() const { return Vector2f(std::cos(value), std::sin(value)); }
    operator float() const { return value; }
};

} // namespace eng
