#pragma once
// Cutscene player (object type 49). The pictures and texts come with the screens; this keeps
// which cutscene runs and which wait.
#include <deque>

#include "game/framework/Object.h"

namespace vo {

class Cutscenes : public Object {
public:
    Cutscenes() : Object(49) {}

    // Until the cutscenes have pictures, each one is over at its first step.
    void step() override { finishCurrent(); }

    // Starts the cutscene, or queues it while another one runs.
    void play(int number);
    // The running cutscene is over: the next queued one starts, or, with the queue empty,
    // the object marks itself destroyed.
    void finishCurrent();

    int current() const { return running; }
    const std::deque<int>& queued() const { return queue; }

private:
    int running = -1;
    std::deque<int> queue;
};

} // namespace vo
