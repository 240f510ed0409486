// Arbitrary bytes as "input0.txt": the reader never crashes, every pad binding it keeps lies in
// the pad's ranges, every key binding is still a key the keyboard can give (a line naming none
// leaves the default), and what it writes reads back without a warning, every line taken, to the
// same bindings.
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
    bindings.setDefaultKeys();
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
        if (!vo::InputBindings::isKey(k))
            std::abort();
    }
    const std::string written = bindings.write();
    vo::InputBindings again;
    int taken = 0;
    if (again.read(written, "input0.txt", &taken) != 0 || taken != 18 || again.write() != written)
        std::abort();
    // Without defaults a key binding that no line set is written as its default all the same.
    vo::InputBindings bare;
    bare.read(text, "input0.txt");
    vo::InputBindings bareAgain;
    if (bareAgain.read(bare.write(), "input0.txt") != 0)
        std::abort();
    return 0;
}
