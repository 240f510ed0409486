#pragma once
#include <string>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// An animation file (geometry-format animation tracks).
// Keeps the file's bytes as loaded for the kind's reader.
class AnimationResource : public Resource {
public:
    explicit AnimationResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::AnimationResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    const std::string& content() const { return m_content; }

private:
    std::string m_content;
};

} // namespace eng
