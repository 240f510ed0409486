#pragma once
#include <memory>

#include "engine/render/MeshFormat.h"
#include "engine/render/Pose.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

class ModelResource;
class RenderableModel;

// What a geometry file loads into: the mesh in main memory and on the GPU.
struct ModelResourceData {
    explicit ModelResourceData(ModelResource* owner);
    ~ModelResourceData();

    ModelResource* resource;
    MeshFormat mesh;
    std::unique_ptr<RenderableModel> renderable;
};

// A geometry file ("H3DG", version 5) drawn by Model components.
class ModelResource : public Resource {
public:
    explicit ModelResource(const Path& path);
    ~ModelResource() override;

    static int staticType() { return static_cast<int>(ResourceType::ModelResource); }
    int getType() const override { return staticType(); }
    // Reads the tag (a wrong one is only logged) and the geometry after it into a fresh
    // mesh; a refused file leaves the mesh empty, and it and a file read in part log the
    // file's path. The mesh is then uploaded when there is a context (else at its first
    // draw).
    void loadFile(CachedFile& file) override;

    const MeshFormat& getMesh() const { return m_data->mesh; }
    ModelResourceData& getData() { return *m_data; }
    RenderableModel& getRenderable() { return *m_data->renderable; }
    // Copies of the mesh's inverse bind matrices.
    Pose getInverseBindPose() const { return m_data->mesh.pose(); }

private:
    std::unique_ptr<ModelResourceData> m_data;
};

} // namespace eng
