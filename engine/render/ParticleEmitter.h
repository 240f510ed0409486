#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class ParticleEmitterGraphicsImpl;

// A particle emitter: its particles live on the graphics card, four floats per particle in a
// float texture 1024 particles wide, advanced each frame by an update pass of the group's
// shader. Its named vector properties reach that shader as uniforms.
class ParticleEmitter : public Component {
public:
    ParticleEmitter(std::weak_ptr<Group> parent, const std::string& debugName);
    ~ParticleEmitter() override;

    static int staticType() { return static_cast<int>(ComponentType::ParticleEmitter); }
    static int staticResourceType() { return static_cast<int>(ResourceType::ParticleEmitterResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    // The base binding; then the data size comes from the resource, four floats per texel.
    void setResource(std::shared_ptr<Resource> newResource) override;
    void link(const ComponentList&) override {}
    // "PART", 1, then the graphics part's components, component type, width and height.
    void writePayload(std::ostream& out) const override;
    void onActiveChanged(bool) override {}
    void update(const float& step) override;
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override { registerWithScene(staticType()); }

    float getLastStep() const;
    float getRunningTime() const;

    // 1024 columns and as many rows as n needs (n / 1024 + 1), then new data textures.
    void setParticleCount(int32_t n);
    void setProperty(const std::string& name, const std::array<float, 4>& value) { properties[name] = value; }
    const std::map<std::string, std::array<float, 4>>& getProperties() const { return properties; }

    uint8_t getUserFlag() const { return userFlag; }
    void setUserFlag(uint8_t flag) { userFlag = flag; }
    void setUserValue(uint32_t value)
    {
        userValue = value;
        userValueSet = 1;
    }

    ParticleEmitterGraphicsImpl& getGraphics() const { return *graphics; }

private:
    uint8_t userFlag = 0;
    uint8_t userValueSet = 0;
    uint32_t userValue = 0;
    std::unique_ptr<ParticleEmitterGraphicsImpl> graphics;
    std::map<std::string, std::array<float, 4>> properties;
};

} // namespace eng
