/*
 * Keeps the per-type component registry of a scene and drives its time steps. Each type id below
 * typeSlots owns one creator, one updater, an active set and an inactive set, and every lookup
 * checks the id against typeSlots, answering nullptr or doing nothing when it falls outside.
 * initialize must run first: it registers the engine's creators, which buildRootGroup then uses to
 * give the root group its designation, Transform and Table components, and it starts the timer
 * that update reads to size each step. Groups are found either through the designation maps or by
 * scanning the active sets.
 */
#include "engine/scene/Scene.h"

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/scene/Creator.h"
#include "engine/scene/Designation.h"
#include "engine/scene/Group.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace eng {

// A negative slot count is clamped to 0, which leaves every vector empty, so each id check fails
// and nothing can be registered.
Scene::Scene(int typeSlots)
    : activeSets(static_cast<size_t>(std::max(typeSlots, 0)))
    , inactiveSets(static_cast<size_t>(std::max(typeSlots, 0)))
    , creators(static_cast<size_t>(std::max(typeSlots, 0)))
    , updaters(static_cast<size_t>(std::max(typeSlots, 0)))
    , typeSlots(std::max(typeSlots, 0))
{
    // The three helper objects keep a raw pointer back to this scene; they are owned here and
    // deleted by the destructor.
    dynamics = new SceneDynamicsImpl(this);
    graphics = new SceneGraphicsImpl(this);
    script = new SceneScriptImpl(this);
}

Scene::~Scene()
{
    // Set before anything is released, so isClearing() answers true for the rest of teardown.
    clearing = true;
    if (stepTimer)
        stepTimer->restart();
    // With no step run yet, the count is taken as 1; the result is steps per second of time spent
    // inside update, e.g. 120 steps over 0.5 s gives 240.
    const double updates = std::max<uint32_t>(stepCount, 1u);
    // A clock that never moved gives no average rather than an infinite one.
    const double average = updateSeconds > 0.0 ? updates / updateSeconds : 0.0;
    defaultLog << LogLevel::Debug << "Average Scene::update(): " << average << LogEnd;
    defaultLog << LogLevel::Debug << "~Scene took "
               << static_cast<float>(stepTimer ? stepTimer->elapsed() : 0.0) << LogEnd;

    updaters.clear();
    creators.clear();
    // The helpers are deleted and their pointers nulled before the groups and sets go, so
    // getDynamics, getGraphics and getScript answer nullptr rather than a freed object during the
    // rest of teardown.
    delete script;
    delete graphics;
    delete dynamics;
    script = nullptr;
    graphics = nullptr;
    dynamics = nullptr;
    groupsByName.clear();
    groupsByIndex.clear();
    rootGroup.reset();
    inactiveSets.clear();
    activeSets.clear();
    stepTimer.reset();
    core.reset();
    log.reset();
}

void Scene::initialize(std::weak_ptr<Core> engineCore)
{
    core = std::move(engineCore);
    // Creators must be registered before buildRootGroup: without them addComponent answers nullptr
    // and the root gets none of its designation or Table components.
    registerComponentKinds(*this);
    // The log is taken only while the core is still alive; an expired core leaves log empty.
    if (std::shared_ptr<Core> locked = core.lock())
        log = locked->log();
    buildRootGroup();
    // Started last, so the first update's step measures from the end of initialization.
    stepTimer = std::make_shared<Timer>();
    stepTimer->restart();
}

void Scene::registerCreator(std::shared_ptr<Creator> creator, int typeId)
{
    // An out-of-range id is logged and the creator dropped.
    if (typeId < 0 || typeId >= typeSlots) {
        defaultLog << LogLevel::Error << "No headroom for Creator, type " << typeId
                   << " because there are only " << typeSlots << " spots." << LogEnd;
        return;
    }
    // A second creator for the same id is refused, so the first registration stays.
    if (creators[typeId]) {
        defaultLog << LogLevel::Error << "Creator already registered: " << typeId << LogEnd;
        return;
    }
    creators[typeId] = std::move(creator);
}

void Scene::registerUpdater(std::shared_ptr<ComponentUpdater> updater, int typeId)
{
    if (typeId < 0 || typeId >= typeSlots) {
        defaultLog << LogLevel::Error << "No headroom for Updater, type " << typeId
                   << " because there are only " << typeSlots << " spots." << LogEnd;
        return;
    }
    // As for creators, the first updater registered for an id stays.
    if (updaters[typeId]) {
        defaultLog << LogLevel::Error << "Updater already registered: " << typeId << LogEnd;
        return;
    }
    updaters[typeId] = std::move(updater);
}

std::shared_ptr<Creator> Scene::getCreator(int typeId) const
{
    // Answers nullptr both for ids outside the slots and for ids with nothing registered.
    if (typeId < 0 || typeId >= typeSlots)
        return nullptr;
    return creators[typeId];
}

std::shared_ptr<ComponentUpdater> Scene::getUpdater(int typeId) const
{
    if (typeId < 0 || typeId >= typeSlots)
        return nullptr;
    return updaters[typeId];
}

void Scene::update()
{
    Timer runTime;
    runTime.restart();
    // Fixed mode ignores the clock and the time scale: at the default rate of 60 the step is about
    // 0.0167 s. Otherwise the real time since the last step is capped at one second and scaled, so
    // a 3 s stall with scale 0.5 gives 0.5.
    if (fixedStep) {
        step = 1.0f / fixedRate;
    } else {
        // Without a step timer, as before initialize, the step is 0.
        const double elapsed = stepTimer ? stepTimer->elapsed() : 0.0;
        step = timeScale * static_cast<float>(std::min(elapsed, 1.0));
    }
    // Restarted after the read, so the next step measures from here.
    if (stepTimer)
        stepTimer->restart();
    ++stepCount;
    // Only the active sets are passed; inactive components are not updated.
    for (int typeId = 0; typeId < typeSlots; ++typeId) {
        if (updaters[typeId])
            updaters[typeId]->update(step, activeSets[typeId]);
    }
    // Only time spent inside this method counts; it feeds the destructor's average.
    updateSeconds += runTime.elapsed();
}

void Scene::setFixedStep(bool fixed, float rate)
{
    fixedStep = fixed;
    // A rate of 0 keeps the previous rate, so update never computes 1 / 0.
    if (rate != 0.0f)
        fixedRate = rate;
}

std::shared_ptr<Component> Scene::addComponent(int typeId, std::weak_ptr<Group> parent,
                                               const std::string& debugName)
{
    // An expired parent falls back to the root group, which is itself empty before initialize and
    // after clear(false).
    if (parent.expired())
        parent = rootGroup;
    // An unregistered id gets the same warning as one out of range.
    if (typeId < 0 || typeId >= typeSlots || !creators[typeId]) {
        defaultLog << LogLevel::Warning << "Scene::addComponent : ComponentType is invalid!" << LogEnd;
        return nullptr;
    }
    return creators[typeId]->create(parent, debugName);
}

ComponentList Scene::getComponents(int typeId) const
{
    ComponentList result;
    const ComponentSet* set = getActiveSet(typeId);
    if (!set)
        return result;
    result.reserve(set->size());
    // Expired entries stay in the list as null pointers, so the list always has the set's size.
    for (const std::weak_ptr<Component>& entry : *set)
        result.push_back(entry.lock());
    return result;
}

int Scene::countRenderPipelines() const
{
    const int typeId = static_cast<int>(ComponentType::RenderPipeline);
    const ComponentSet* active = getActiveSet(typeId);
    const ComponentSet* inactive = getInactiveSet(typeId);
    // Active and inactive pipelines both count: 2 active and 1 inactive give 3.
    return static_cast<int>((active ? active->size() : 0) + (inactive ? inactive->size() : 0));
}

ComponentList Scene::getInactiveRenderPipelines() const
{
    ComponentList result;
    if (const ComponentSet* set = getInactiveSet(static_cast<int>(ComponentType::RenderPipeline)))
        for (const std::weak_ptr<Component>& entry : *set)
            result.push_back(entry.lock());
    return result;
}

void Scene::adopt(std::weak_ptr<Group> group, std::shared_ptr<Component> component)
{
    std::shared_ptr<Group> target = group.lock();
    if (!target || !component)
        return;
    // A group placed under itself or under one of its own descendants would own itself and
    // make every walk up or down the tree endless.
    for (std::shared_ptr<Group> above = target; above; above = above->getParent()) {
        if (above == component) {
            defaultLog << LogLevel::Error << "Scene::adopt : a group can not be placed under itself, debug name "
                       << component->getDebugName() << LogEnd;
            return;
        }
    }
    // The component is detached only when its old parent still lists it among its children.
    if (std::shared_ptr<Group> oldParent = component->getParent()) {
        const ComponentList& siblings = oldParent->getChildren();
        if (std::find(siblings.begin(), siblings.end(), component) != siblings.end())
            component->detachFromParent();
    }
    target->appendChild(component);
    component->setParentLink(target);
}

void Scene::unregister(std::weak_ptr<Component> handle)
{
    std::shared_ptr<Component> component = handle.lock();
    if (!component)
        return;
    // The type picks the sets; a type outside the slots leaves the component where it is.
    const int typeId = component->getType();
    ComponentSet* active = getActiveSet(typeId);
    ComponentSet* inactive = getInactiveSet(typeId);
    if (!active || !inactive)
        return;
    // The handle is looked up in the active set first; any handle not found there goes to the
    // inactive set's erase.
    if (active->count(handle) != 0)
        active->erase(handle);
    else
        inactive->erase(handle);
}

void Scene::clear(bool rebuild)
{
    // The previous flag is restored afterwards, so a clear during teardown keeps isClearing()
    // true.
    const bool wasClearing = clearing;
    clearing = true;
    // Components are removed through the root before the sets are emptied.
    if (rootGroup)
        rootGroup->removeAllComponents();
    // Only the engine's own ids, at most 26, are swept and emptied; the sets of a program's ids
    // from 26 on keep their entries.
    const int last = std::min(engineTypeCount, typeSlots);
    for (int typeId = 0; typeId < last; ++typeId) {
        // This pass only logs expired entries; it removes nothing.
        for (const ComponentSet* set : {&activeSets[typeId], &inactiveSets[typeId]})
            for (const std::weak_ptr<Component>& entry : *set)
                if (entry.expired())
                    defaultLog << LogLevel::Warning << "Scene::clear() found expired Group!" << LogEnd;
    }
    for (int typeId = 0; typeId < last; ++typeId) {
        activeSets[typeId].clear();
        inactiveSets[typeId].clear();
    }
    // Without rebuild the scene has no root group until buildRootGroup runs again.
    rootGroup.reset();
    clearing = wasClearing;
    if (rebuild)
        buildRootGroup();
}

ComponentSet* Scene::getActiveSet(int typeId)
{
    return typeId >= 0 && typeId < typeSlots ? &activeSets[typeId] : nullptr;
}

ComponentSet* Scene::getInactiveSet(int typeId)
{
    return typeId >= 0 && typeId < typeSlots ? &inactiveSets[typeId] : nullptr;
}

const ComponentSet* Scene::getActiveSet(int typeId) const
{
    return typeId >= 0 && typeId < typeSlots ? &activeSets[typeId] : nullptr;
}

const ComponentSet* Scene::getInactiveSet(int typeId) const
{
    return typeId >= 0 && typeId < typeSlots ? &inactiveSets[typeId] : nullptr;
}

std::shared_ptr<Group> Scene::getGroupByName(const std::string& name) const
{
    // A name still in the map whose group is gone gives nullptr without a warning.
    auto found = groupsByName.find(name);
    if (found == groupsByName.end()) {
        defaultLog << LogLevel::Warning << "Group with NAME " << name << " does not exist; returning NULL."
                   << LogEnd;
        return nullptr;
    }
    return found->second.lock();
}

std::shared_ptr<Group> Scene::getGroupByIndex(int index) const
{
    auto found = groupsByIndex.find(index);
    if (found == groupsByIndex.end()) {
        defaultLog << LogLevel::Warning << "Group with INDEX " << index << " does not exist; returning NULL."
                   << LogEnd;
        return nullptr;
    }
    return found->second.lock();
}

std::vector<std::weak_ptr<Group>> Scene::getGroupsByNamePrefix(const std::string& prefix) const
{
    std::vector<std::weak_ptr<Group>> result;
    // Scans the active DesignationString components rather than the name map.
    const ComponentSet* set = getActiveSet(static_cast<int>(ComponentType::DesignationString));
    if (!set)
        return result;
    for (const std::weak_ptr<Component>& entry : *set) {
        std::shared_ptr<DesignationString> component = std::dynamic_pointer_cast<DesignationString>(entry.lock());
        if (!component)
            continue;
        const std::string name = component->getDesignation();
        // compare looks at the first prefix.size() characters, so an empty prefix matches every
        // name and a name shorter than the prefix never matches.
        if (name.compare(0, prefix.size(), prefix) == 0 && name.size() >= prefix.size())
            result.push_back(component->getParent());
    }
    return result;
}

void Scene::rebuildNameIndex()
{
    // Adds or overwrites entries but never removes one, so names of gone groups stay; when two
    // designations share a name, the later one in set order wins.
    const ComponentSet* set = getActiveSet(static_cast<int>(ComponentType::DesignationString));
    if (!set)
        return;
    for (const std::weak_ptr<Component>& entry : *set) {
        std::shared_ptr<DesignationString> component = std::dynamic_pointer_cast<DesignationString>(entry.lock());
        if (!component)
            continue;
        groupsByName[component->getDesignation()] = component->getParent();
    }
}

std::vector<std::weak_ptr<Group>> Scene::getGroupsWithinRadius(float radius, float x, float y, float z) const
{
    std::vector<std::weak_ptr<Group>> result;
    // Each active group walks up to the root for its world transform.
    const ComponentSet* set = getActiveSet(static_cast<int>(ComponentType::Group));
    if (!set)
        return result;
    const Vector3f point(x, y, z);
    for (const std::weak_ptr<Component>& entry : *set) {
        std::shared_ptr<Group> group = std::dynamic_pointer_cast<Group>(entry.lock());
        if (!group)
            continue;
        const Matrix4f world = getWorldTransform(group);
        const Vector3f position = world.block<3, 1>(0, 3);
        // Squared distances avoid a square root; the test is strict, so with radius 2 a group
        // exactly 2 away is left out.
        if ((position - point).squaredNorm() < radius * radius)
            result.push_back(group);
    }
    return result;
}

void Scene::buildRootGroup()
{
    // The root has no parent, so every walk up the tree stops here.
    rootGroup = std::make_shared<Group>(std::weak_ptr<Group>(), "RootGroup");
    // weak_from_this yields a live handle only when the scene is held by a shared pointer.
    rootGroup->setScene(weak_from_this());
    // Each designation is set only if its creator produced the component; the root takes index 0.
    if (std::shared_ptr<DesignationIndex> index = addComponent<DesignationIndex>(rootGroup, "RootDesignationIndex"))
        index->setIndex(0);
    if (std::shared_ptr<DesignationString> name = addComponent<DesignationString>(rootGroup, "RootDesignationString"))
        name->setDesignation("");
    rootGroup->requireComponent(static_cast<int>(ComponentType::Transform));
    addComponent(static_cast<int>(ComponentType::Table), rootGroup, "RootTable");
}

} // namespace eng
