#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Hash.h"
#include "engine/Timer.h"
#include "engine/render/ShaderPassCacheEntry.h"
#include "engine/scene/Component.h"

namespace eng {

class ComponentUpdater;
class Core;
class Creator;
class Log;
class Scene;

class SceneDynamicsImpl {
public:
    explicit SceneDynamicsImpl(Scene* scene) : scene(scene) {}
    virtual ~SceneDynamicsImpl() = default;
    Scene* getScene() const { return scene; }

private:
    Scene* scene;
};

// Graphics state of a scene: the shader passes built so far, by the path hash of the shader
// file they were built from, shared by every Shader component of the scene.
class SceneGraphicsImpl {
public:
    explicit SceneGraphicsImpl(Scene* scene) : scene(scene) {}
    virtual ~SceneGraphicsImpl() = default;
    Scene* getScene() const { return scene; }
    std::map<Hash, ShaderPassCacheEntry>& shaderPassCache() { return passCache; }

private:
    Scene* scene;
    std::map<Hash, ShaderPassCacheEntry> passCache;
};

class SceneScriptImpl {
public:
    explicit SceneScriptImpl(Scene* scene) : scene(scene) {}
    virtual ~SceneScriptImpl() = default;
    Scene* getScene() const { return scene; }

private:
    Scene* scene;
};

// The world of components: the root group, per-type active and inactive sets, one creator
// and one updater per type id, groups by designation, and the time step. Always made under
// a shared pointer.
class Scene : public std::enable_shared_from_this<Scene> {
public:
    explicit Scene(int typeSlots);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Registers the engine's kinds, takes the core's log, builds the root group and starts
    // the step timer. Must run before the first update.
    void initialize(std::weak_ptr<Core> core);
    void registerCreator(std::shared_ptr<Creator> creator, int typeId);
    void registerUpdater(std::shared_ptr<ComponentUpdater> updater, int typeId);
    std::shared_ptr<Creator> getCreator(int typeId) const;
    std::shared_ptr<ComponentUpdater> getUpdater(int typeId) const;
    int getTypeSlotCount() const { return typeSlots; }

    // One step: every registered updater in type-id order with the step length.
    void update();
    float getStep() const { return step; }
    uint32_t getStepCount() const { return stepCount; }
    void setFixedStep(bool fixed, float rate);
    float getTimeScale() const { return timeScale; }
    void setTimeScale(float scale) { timeScale = scale; }

    std::shared_ptr<Component> addComponent(int typeId, std::weak_ptr<Group> parent, const std::string& debugName);
    template <class T>
    std::shared_ptr<T> addComponent(std::weak_ptr<Group> parent, const std::string& debugName)
    {
        return std::dynamic_pointer_cast<T>(addComponent(T::staticType(), parent, debugName));
    }
    std::shared_ptr<Group> getRootGroup() const { return rootGroup; }
    // Active components of a type, in the set's order; a gone component gives an empty entry.
    ComponentList getComponents(int typeId) const;
    int countRenderPipelines() const;
    ComponentList getInactiveRenderPipelines() const;
    void adopt(std::weak_ptr<Group> group, std::shared_ptr<Component> component);
    void unregister(std::weak_ptr<Component> component);
    void clear(bool rebuild);
    bool isClearing() const { return clearing; }

    // The per-type sets; an id outside the slots gives nullptr.
    ComponentSet* getActiveSet(int typeId);
    ComponentSet* getInactiveSet(int typeId);
    const ComponentSet* getActiveSet(int typeId) const;
    const ComponentSet* getInactiveSet(int typeId) const;

    std::shared_ptr<Group> getGroupByName(const std::string& name) const;
    std::shared_ptr<Group> getGroupByIndex(int index) const;
    bool hasGroupByName(const std::string& name) const { return groupsByName.count(name) != 0; }
    bool hasGroupByIndex(int index) const { return groupsByIndex.count(index) != 0; }
    std::vector<std::weak_ptr<Group>> getGroupsByNamePrefix(const std::string& prefix) const;
    void rebuildNameIndex();
    std::vector<std::weak_ptr<Group>> getGroupsWithinRadius(float radius, float x, float y, float z) const;

    // The designation maps, written by the designation components.
    std::map<int32_t, std::weak_ptr<Group>>& groupIndexMap() { return groupsByIndex; }
    std::map<std::string, std::weak_ptr<Group>>& groupNameMap() { return groupsByName; }
    const std::map<int32_t, std::weak_ptr<Group>>& getGroupIndexMap() const { return groupsByIndex; }
    const std::map<std::string, std::weak_ptr<Group>>& getGroupNameMap() const { return groupsByName; }

    SceneDynamicsImpl* getDynamics() const { return dynamics; }
    SceneGraphicsImpl* getGraphics() const { return graphics; }
    SceneScriptImpl* getScript() const { return script; }

private:
    void buildRootGroup();

    float step = 1.0f;
    float timeScale = 1.0f;
    std::shared_ptr<Log> log;
    uint32_t stepCount = 0;
    std::weak_ptr<Core> core;
    std::shared_ptr<Timer> stepTimer;
    std::vector<ComponentSet> activeSets;
    std::vector<ComponentSet> inactiveSets;
    std::shared_ptr<Group> rootGroup;
    bool fixedStep = false;
    float fixedRate = 60.0f;
    std::map<int32_t, std::weak_ptr<Group>> groupsByIndex;
    std::map<std::string, std::weak_ptr<Group>> groupsByName;
    bool clearing = false;
    SceneDynamicsImpl* dynamics = nullptr;
    SceneGraphicsImpl* graphics = nullptr;
    SceneScriptImpl* script = nullptr;
    double updateSeconds = 0.0;
    std::vector<std::shared_ptr<Creator>> creators;
    std::vector<std::shared_ptr<ComponentUpdater>> updaters;
    int typeSlots = 0;
};

} // namespace eng
