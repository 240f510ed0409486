#pragma once
#include <cstdint>

namespace ext {

// The alignment flags of a text: one horizontal and one vertical choice. Left and Top shift
// nothing; with both horizontal (or both vertical) shifts set, centring wins.
namespace TextAlignment {
enum Value : uint8_t {
    Left = 1,
    CenterX = 2,
    Right = 4,
    Top = 8,
    CenterY = 16,
    Bottom = 32,
};
constexpr uint8_t Default = Left | Top;
} // namespace TextAlignment

} // namespace ext
