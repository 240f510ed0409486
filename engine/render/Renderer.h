#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/Hash.h"
#include "engine/render/CompareFunc.h"
#include "engine/render/RendererGraphicsImpl.h"
#include "engine/scene/KindComponent.h"

namespace eng {

// Marks its group as something the pipeline draws: every command whose filters name one of
// the renderer's passes draws the group's model with the group's shader, built with the
// renderer's defines, under the renderer's blending, write masks and depth function.
class Renderer : public KindComponent<ComponentType::Renderer, ResourceType::RendererResource> {
public:
    // Blend modes.
    static constexpr int32_t NoBlending = 0;
    static constexpr int32_t AlphaBlending = 1;    // source alpha, one minus source alpha
    static constexpr int32_t AdditiveBlending = 2; // source alpha, one
    // Primitive modes.
    static constexpr int32_t Triangles = 0;
    static constexpr int32_t Lines = 1;
    static constexpr int32_t Points = 2;
    // Write mask bits; all five leave the masks untouched.
    static constexpr uint8_t WriteAlpha = 1;
    static constexpr uint8_t WriteBlue = 2;
    static constexpr uint8_t WriteGreen = 4;
    static constexpr uint8_t WriteRed = 8;
    static constexpr uint8_t WriteDepth = 16;
    static constexpr uint8_t WriteAll = 31;

    Renderer(std::weak_ptr<Group> parent, const std::string& debugName);
    ~Renderer() override;

    // The base binding, then the material's passes and flags are added to the renderer's
    // passes and defines; nothing is removed.
    void setResource(std::shared_ptr<Resource> newResource) override;

    void addPass(Hash pass) { passes.insert(pass); }
    void removePass(Hash pass) { passes.erase(pass); }
    void addDefine(const std::string& name) { defines.insert(name); }
    void removeDefine(const std::string& name) { defines.erase(name); }
    const std::set<std::string>& getDefines() const { return defines; }
    const std::set<Hash>& getPasses() const { return passes; }

    uint8_t getWriteMask() const { return writeMask; }
    // Not used by the game; materials and tests choose masks through it.
    void setWriteMask(uint8_t mask) { writeMask = mask; }
    int32_t getBlendMode() const { return blendMode; }
    void setBlendMode(int32_t mode) { blendMode = mode; }
    int32_t getPrimitiveMode() const { return primitiveMode; }
    void setPrimitiveMode(int32_t mode) { primitiveMode = mode; }
    CompareFunc getDepthCompare() const { return depthCompare; }
    void setDepthCompare(CompareFunc compare) { depthCompare = compare; }
    int32_t getInstanceCount() const { return instanceCount; }
    // Not used by the game (every renderer draws one instance); tests draw instances through it.
    void setInstanceCount(int32_t count) { instanceCount = count; }

    RendererGraphicsImpl* getGraphics() const { return graphics.get(); }

private:
    int32_t blendMode = NoBlending;
    int32_t primitiveMode = Triangles;
    CompareFunc depthCompare = CompareFunc::Default;
    std::unique_ptr<RendererGraphicsImpl> graphics;
    std::set<Hash> passes;
    std::set<std::string> defines;
    uint8_t writeMask = WriteAll;
    int32_t instanceCount = 1;
};

} // namespace eng
