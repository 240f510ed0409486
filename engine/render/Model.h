#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Pose.h"
#include "engine/scene/KindComponent.h"

namespace eng {

class MeshFormat;
class ModelGraphicsImpl;

// Something drawable: the mesh of its bound geometry file, or its own mesh once the game has
// handed it one through setMesh. Keeps the world matrix its group passes down, and the one
// before it.
class Model : public KindComponent<ComponentType::Model, ResourceType::ModelResource> {
public:
    Model(std::weak_ptr<Group> parent, const std::string& debugName);
    ~Model() override;

    void propagateTransform(const Matrix4f& parentWorld) override;

    // Uploads the mesh into the model's own buffers (made at the first call) and draws them
    // from then on, whatever resource is bound. The first mesh fixes which attributes are
    // drawn and their layout; later meshes refill those buffers. The mesh is only read.
    void setMesh(const MeshFormat& mesh);
    // Copies of the bound geometry's inverse bind matrices; without a geometry a Warning and
    // a pose without joints.
    Pose getInverseBindPose() const;

    Matrix4f getWorldMatrix() const;
    ModelGraphicsImpl& graphics() const { return *graphicsPart; }

private:
    std::unique_ptr<ModelGraphicsImpl> graphicsPart;
};

} // namespace eng
