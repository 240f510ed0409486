#include "game/screens/Cutscenes.h"

namespace vo {

void Cutscenes::play(int number)
{
    if (running >= 0)
        queue.push_back(number);
    else
        running = number;
}

void Cutscenes::finishCurrent()
{
    if (queue.empty()) {
        running = -1;
        destroy();
        return;
    }
    running = queue.front();
    queue.pop_front();
}

} // namespace vo
