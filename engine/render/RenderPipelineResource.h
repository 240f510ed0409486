#pragma once
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PipelineDescription.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A render pipeline file (JSON, comments allowed) read into a PipelineDescription. Every
// parse, even one that fails, leaves a fresh description flagged dirty.
class RenderPipelineResource : public Resource {
public:
    explicit RenderPipelineResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::RenderPipelineResource); }

    // Pipelines come only from their files: the bytes are dropped and nothing is set.
    void setData(std::vector<uint8_t>, std::shared_ptr<ResourceManager>) override {}
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    // Replaces the description with the one read from the JSON text in the stream; the file
    // name only goes into log lines.
    void parse(std::istream& in, const std::string& fileName);

    PipelineDescription& getDescription() { return description; }
    const PipelineDescription& getDescription() const { return description; }

private:
    PipelineDescription description;
};

} // namespace eng
