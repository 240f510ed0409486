#pragma once
// The unlock-everything sequence of the statistics page: ten presses of the bound direction
// keys and fire, walked through a stored table once per step. The direction keys advance the
// position when they match the table and start it over when they do not, pause only starts it
// over, and fire completes it when it is the key the table expects last.
#include <array>

namespace ext {
class StaticController;
}

namespace vo {

class KeySequence {
public:
    static constexpr int kLength = 10;

    // Examines this step's presses of Up, Down, Left, Right, Fire and Pause (the current
    // bindings), in that order. A completed sequence logs "Cheat activated", plays sound 10 and
    // unlocks everything; answers whether that happened.
    static bool check(const ext::StaticController& input);

    // The key codes to press, in order.
    static const std::array<int, kLength>& table();

    // How far the sequence has come; kept across openings of the page, for the whole process.
    static int position;
};

} // namespace vo
