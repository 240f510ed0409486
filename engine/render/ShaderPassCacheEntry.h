#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/Hash.h"

namespace eng {

class ShaderPass;

// The passes a scene built from one shader file, by program key hash, and the file's
// modification time when the first of them was built.
struct ShaderPassCacheEntry {
    int64_t fileTime = 0;
    std::map<Hash, std::shared_ptr<ShaderPass>> passes;
};

} // namespace eng
