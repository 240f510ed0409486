#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <string>

#include "engine/Math.h"

namespace eng {

class RendererResource;

// What a material file holds beside its passes and flags: 16 bytes of settings and named
// 4-float values. Both are kept as read; nothing hands them to shaders yet.
class MaterialData {
public:
    explicit MaterialData(RendererResource* owner = nullptr) : resource(owner) {}

    std::array<uint8_t, 16> values{};
    RendererResource* resource;
    std::map<std::string, Vector4f, std::less<std::string>,
             Eigen::aligned_allocator<std::pair<const std::string, Vector4f>>>
        uniforms;
};

// Reads a material file into the material and its resource: the "TEXT" form adds one pass
// name, the "MATE" form the values, flag names and uniforms. A reload adds to what is there.
// Counts and names are checked against the bytes the file has; reading stops, with an Error
// naming the file, at the first thing that does not fit. The file name only goes into log
// lines.
void readMaterial(std::istream& in, MaterialData& material, const std::string& fileName = std::string());

} // namespace eng
