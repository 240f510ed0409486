#pragma once
// The OpenGL side of a Model: its world matrices and the model's own GPU mesh.
#include <cstdint>
#include <memory>

#include "engine/Math.h"

namespace eng {

class MeshFormat;
class Model;
class RenderableModel;

class ModelGraphicsImpl {
public:
    explicit ModelGraphicsImpl(Model* model);
    virtual ~ModelGraphicsImpl();
    ModelGraphicsImpl(const ModelGraphicsImpl&) = delete;
    ModelGraphicsImpl& operator=(const ModelGraphicsImpl&) = delete;

    // The previous world matrix takes the current one, which takes the given one.
    void setWorldMatrix(const Matrix4f& matrix);
    const Matrix4f& getWorldMatrix() const { return world; }
    const Matrix4f& getLastWorldMatrix() const { return lastWorld; }

    // Makes the own GPU mesh at the first call, uploads the mesh into it and keeps its
    // index count.
    void setMesh(const MeshFormat& mesh);
    // Draws the own mesh, or else the bound geometry's mesh (uploading it here when it was
    // loaded without a context), in the primitive mode of the group's Renderer (triangles
    // when the group has none).
    void draw(int instanceCount);

    RenderableModel* getOwnModel() const { return own.get(); }
    uint32_t getIndexCount() const { return indexCount; }

private:
    Model* model;
    Matrix4f world = Matrix4f::Identity();
    Matrix4f lastWorld = Matrix4f::Identity();
    std::unique_ptr<RenderableModel> own;
    uint32_t indexCount = 0;
};

} // namespace eng
