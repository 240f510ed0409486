// Arbitrary bytes as "input0.txt": the reader never crashes, every pad binding it keeps lies in
// the pad's ranges, and what it writes reads back to the same bindings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "game/framework/InputBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        eng::Log::setConsoleThreshold(0);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    vo::InputBindings bindings;
    bindings.read(text, "input0.txt");
    const int32_t buttons[] = {bindings.upButton,   bindings.downButton,  bindings.leftButton, bindings.rightButton,
                               bindings.fireButton, bindings.pauseButton, bindings.cancelButton};
    for (int32_t b : buttons) {
        if (b < 0 || b >= vo::InputBindings::kButtonLimit)
            std::abort();
    }
    for (int32_t a : {bindings.leftRightAxis, bindings.downUpAxis, bindings.fireAxis}) {
        if (a < -1 || a >= vo::InputBindings::kAxisLimit)
            std::abort();
    }
    for (int32_t k : {bindings.up, bindings.down, bindings.left, bindings.right, bindings.fire, bindings.pause,
                      bindings.cancel, bindings.fullscreen}) {
        if (k < 0 || k > 133)
            std::abort();
    }
    vo::InputBindings again;
    again.read(bindings.write(), "input0.txt");
    if (again.write() != bindings.write())
        std::abort();
    return 0;
}
