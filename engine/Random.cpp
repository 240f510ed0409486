/*
 * Produces random numbers from two 16-bit multiply-with-carry lanes, turns them into floats by
 * filling a float's mantissa, and provides angle helpers.
 */
#include "engine/Random.h"

#include <cmath>
#include <cstring>

namespace eng {

const float Radian::DegreeFactor = 1.0f / 57.2957763671875f;

Random::Random(int32_t seed)
    : m_z(static_cast<uint32_t>(seed) + 257709403u), m_w(static_cast<uint32_t>(seed) + 1892815437u)
{
}

uint32_t Random::next()
{
    // Each lane multiplies its low 16 bits and adds its high 16 bits as the carry.
    m_z = 36969u * (m_z & 0xFFFFu) + (m_z >> 16);
    m_w = 18000u * (m_w & 0xFFFFu) + (m_w >> 16);
    return (m_z << 16) + m_w;
}

float Random::nextSigned()
{
    // Exponent bits 0x40000000 with 23 random mantissa bits give a float in [2, 4); subtracting 3
    // maps it to [-1, 1).
    const uint32_t bits = (next() & 0x7FFFFFu) | 0x40000000u;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value - 3.0f;
}

float Random::nextUnit()
{
    return std::fabs(nextSigned());
}

Vector2f Random::nextDirection2()
{
    const float u = nextSigned();
    const float a = (u + 1.0f) * 3.1415927f;
    return Vector2f(std::cos(a), std::sin(a));
}

Vector3f Random::nextDirection3()
{
    // A uniform z combined with a uniform angle spreads points evenly over the unit sphere.
    const float z = nextSigned();
    const float u = nextSigned();
    const float a = (u + 1.0f) * 3.1415927f;
    const float r = std::sqrt(1.0f - z * z);
    return Vector3f(r * std::cos(a), r * std::sin(a), z);
}

Radian Radian::fromDegrees(float degrees)
{
    return Radian(degrees * DegreeFactor);
}

Radian Radian::fromDirection(const Vector2f& direction)
{
    return Radian(static_cast<float>(std::atan2(static_cast<double>(direction.y()), static_cast<double>(direction.x()))));
}

} // namespace eng
