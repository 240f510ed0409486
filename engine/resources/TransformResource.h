#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A local transform read from a "MAT4" record: tag, count, then 16 floats column after column.
class TransformResource : public Resource {
public:
    static constexpr size_t kRecordSize = 72;

    explicit TransformResource(const Path& path) : Resource(path), m_matrix(Matrix4f::Identity()) {}
    static int staticType() { return static_cast<int>(ResourceType::TransformResource); }
    void setData(std::vector<uint8_t> bytes, std::shared_ptr<ResourceManager> manager) override;
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    const Matrix4f& getMatrix() const { return m_matrix; }

private:
    Matrix4f m_matrix;
};

} // namespace eng
