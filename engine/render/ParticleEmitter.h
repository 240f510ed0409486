#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

// A particle emitter: counts its running time from the steps it is given.
class ParticleEmitter : public Component {
public:
    ParticleEmitter(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::ParticleEmitter); }
    static int staticResourceType() { return static_cast<int>(ResourceType::ParticleEmitterResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float& step) override
    {
        lastStep = step;
        runningTime += step;
    }
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override { registerWithScene(staticType()); }
    float getLastStep() const { return lastStep; }
    float getRunningTime() const { return runningTime; }

private:
    float lastStep = 0.0f;
    float runningTime = 0.0f;
};

} // namespace eng
