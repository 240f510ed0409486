// Decodes arbitrary bytes as a variable-length integer, from memory and from a stream; a
// value read whole must encode back to a form that reads the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/resources/VarInt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::VarInt v;
    const int used = v.read(data, size);
    if (used < 0 || static_cast<size_t>(used) > size)
        std::abort();

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    eng::VarInt fromStream;
    fromStream.readFrom(in);
    if (used > 0 && fromStream.value() != v.value())
        std::abort();

    const std::string encoded = v.encode();
    eng::VarInt back;
    if (back.read(encoded.data(), encoded.size()) != static_cast<int>(encoded.size()) || back.value() != v.value())
        std::abort();
    return 0;
}
