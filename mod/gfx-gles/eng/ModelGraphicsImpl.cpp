/*
 * Holds a Model's current and previous world matrix and draws it: a mesh given through setMesh
 * goes into the model's own GPU mesh, which draw prefers over the mesh of the bound ModelResource.
 */
#include "mod/gfx-gles/eng/ModelGraphicsImpl.h"

#include "engine/render/MeshFormat.h"
#include "engine/render/Model.h"
#include "engine/render/ModelResource.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Group.h"
#include "mod/gfx-gles/eng/RenderableModel.h"

namespace eng {

ModelGraphicsImpl::ModelGraphicsImpl(Model* model) : model(model) {}

ModelGraphicsImpl::~ModelGraphicsImpl() = default;

void ModelGraphicsImpl::setWorldMatrix(const Matrix4f& matrix)
{
    // The previous matrix is kept so shaders can be given both, as drawFilteredRenderers does.
    lastWorld = world;
    world = matrix;
}

void ModelGraphicsImpl::setMesh(const MeshFormat& mesh)
{
    if (!own)
        own = std::make_unique<RenderableModel>();
    own->upload(mesh);
    indexCount = static_cast<uint32_t>(mesh.indexCount());
}

void ModelGraphicsImpl::draw(int instanceCount)
{
    int mode = Renderer::Triangles;
    if (const auto group = model->getParent()) {
        if (const auto renderer = group->getComponent<Renderer>())
            mode = renderer->getPrimitiveMode();
    }
    if (own) {
        own->draw(indexCount, instanceCount, mode);
        return;
    }
    // A model with no own mesh and a resource that is not a ModelResource draws nothing.
    const auto bound = std::dynamic_pointer_cast<ModelResource>(model->getResource());
    if (!bound)
        return;
    RenderableModel& renderable = bound->getRenderable();
    if (!renderable.isUploaded())
        renderable.upload(bound->getMesh());
    renderable.draw(static_cast<uint32_t>(bound->getMesh().indexCount()), instanceCount, mode);
}

} // namespace eng
