/*
 * A scene component that draws a mesh. Construction creates its graphics part, and transform
 * updates, mesh uploads and world-matrix reads all go straight to that part; the inverse bind pose
 * comes from the bound resource instead.
 */
#include "engine/render/Model.h"

#include "engine/Log.h"
#include "engine/render/ModelResource.h"
#include "mod/gfx-gles/eng/ModelGraphicsImpl.h"

namespace eng {

Model::Model(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName), graphicsPart(std::make_unique<ModelGraphicsImpl>(this))
{
}

Model::~Model() = default;

// The parent's world matrix is stored unchanged, so the model's world matrix equals its group's.
void Model::propagateTransform(const Matrix4f& parentWorld) { graphicsPart->setWorldMatrix(parentWorld); }

void Model::setMesh(const MeshFormat& mesh) { graphicsPart->setMesh(mesh); }

Pose Model::getInverseBindPose() const
{
    const auto bound = std::dynamic_pointer_cast<ModelResource>(getResource());
    if (!bound) {
        defaultLog << LogLevel::Warning
                   << "Attempting to fetch inverse bind pose, but there is no model resource loaded." << LogEnd;
        return Pose();
    }
    return bound->getInverseBindPose();
}

Matrix4f Model::getWorldMatrix() const { return graphicsPart->getWorldMatrix(); }

} // namespace eng
