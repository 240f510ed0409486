#pragma once
// Engine key codes of the letter and function keys, which eng::Key names only by the first of
// each run (A, F1).
#include <cstdint>

#include "engine/platform/InputEvent.h"

namespace vo {

constexpr int32_t letterKey(char letter) { return eng::Key::A + (letter - 'A'); }
constexpr int32_t functionKey(int number) { return eng::Key::F1 + (number - 1); }

} // namespace vo
