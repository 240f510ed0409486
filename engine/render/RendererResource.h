#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/Hash.h"
#include "engine/render/MaterialData.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A material file ("MATE", or the one-line "TEXT" form) for Renderer components: pass names
// and define names every bound renderer takes on, plus the material's own data.
class RendererResource : public Resource {
public:
    explicit RendererResource(const Path& path);
    static int staticType() { return static_cast<int>(ResourceType::RendererResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    const std::set<Hash>& getPasses() const { return passes; }
    const std::set<std::string>& getFlags() const { return flags; }
    MaterialData& getMaterial() { return *material; }
    const MaterialData& getMaterial() const { return *material; }

    // Filled by readMaterial. Starts with the hash of the empty name.
    std::set<Hash> passes;
    std::set<std::string> flags;

private:
    std::unique_ptr<MaterialData> material;
};

} // namespace eng
