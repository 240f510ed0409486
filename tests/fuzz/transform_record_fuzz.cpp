// Reads arbitrary bytes as a "MAT4" record; an accepted record writes back to the same 72
// bytes, a refused one leaves the matrix untouched.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/scene/Transform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    eng::Matrix4f matrix = eng::Matrix4f::Identity();
    if (eng::readTransformRecord(in, matrix, "fuzz")) {
        std::ostringstream out;
        eng::writeTransformRecord(out, matrix);
        if (size < eng::transformRecordSize || out.str() != bytes.substr(0, eng::transformRecordSize))
            __builtin_trap();
    } else {
        const eng::Matrix4f identity = eng::Matrix4f::Identity();
        if (std::memcmp(matrix.data(), identity.data(), sizeof(float) * 16) != 0)
            __builtin_trap();
    }
    return 0;
}
