// The physics and script shells: created by type, bound to their resources, registered and
// updated like every component, and doing nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/render/ColliderResource.h"
#include "engine/render/InterpreterResource.h"
#include "engine/render/RigidBodyResource.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Group.h"
#include "engine/scene/Interpreter.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

namespace {

// Each test gets a Core and a ResourceManager over a temporary data root, a Scene initialized with
// that core, and a group named "crate" under the root.
class ShellComponentsTest : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        core = std::make_shared<eng::Core>(eng::Path(dataRoot));
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core);
        group = scene->addComponent<eng::Group>(scene->getRootGroup(), "crate");
    }

    void TearDown() override
    {
        // Released in the reverse order of creation, before the temporary directory goes.
        group.reset();
        scene.reset();
        manager.reset();
        core.reset();
        TempDirTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> load(const std::string& path, const std::string& bytes)
    {
        testenv::writeFile(dataRoot + path, bytes);
        // Writes the file first so the manager can load it, then asks for T's static type. The
        // dynamic cast gives null if another class comes back.
        return std::dynamic_pointer_cast<T>(manager->getResource(eng::Path(path), T::staticType()));
    }

    std::shared_ptr<eng::Core> core;
    std::shared_ptr<eng::ResourceManager> manager;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::Group> group;
};

TEST_F(ShellComponentsTest, TypesAndResourcesByKind)
{
    struct Case {
        int component;
        int resource;
        const char* file;
    } cases[] = {{6, 4, "body.rigid"}, {24, 24, "box.collider"}, {12, 13, "brain.script"}};
    for (const Case& c : cases) {
        auto component = scene->addComponent(c.component, group, "shell");
        ASSERT_TRUE(component) << c.component;
        EXPECT_EQ(c.component, component->getType());
        EXPECT_EQ(c.resource, component->getResourceType());
        // The resource is asked for once before the file exists and again after writing it; only
        // the second answer is checked.
        auto resource = manager->getResource(eng::Path(c.file), c.resource);
        testenv::writeFile(dataRoot + c.file, "anything\0at all");
        resource = manager->getResource(eng::Path(c.file), c.resource);
        ASSERT_TRUE(resource) << c.file;
        EXPECT_EQ(c.resource, resource->getType());
        component->setResource(resource);
        EXPECT_EQ(resource, component->getResource());

        // Their record is the common one: the type byte and the resource's path hash.
        std::ostringstream out;
        component->write(out);
        // writePayload adds nothing, so the whole record is the common 5 bytes, starting with the
        // component's type.
        ASSERT_EQ(5u, out.str().size());
        EXPECT_EQ(c.component, static_cast<unsigned char>(out.str()[0]));
        std::ostringstream payload;
        component->writePayload(payload);
        EXPECT_EQ("", payload.str());
    }
}

TEST_F(ShellComponentsTest, UpdatingAndMovingChangeNothing)
{
    auto body = scene->addComponent<eng::RigidBody>(group, "body");
    auto collider = scene->addComponent<eng::Collider>(group, "collider");
    auto brain = scene->addComponent<eng::Interpreter>(group, "brain");
    body->setResource(load<eng::RigidBodyResource>("body.rigid", "x"));
    collider->setResource(load<eng::ColliderResource>("box.collider", "x"));
    brain->setResource(load<eng::InterpreterResource>("brain.script", "print 1"));
    ASSERT_TRUE(body->getResource() && collider->getResource() && brain->getResource());

    std::ostringstream before, after;
    // debugPrint output before and after three updates must match: updating changes nothing it
    // prints.
    group->debugPrint(before, 0);
    for (int i = 0; i < 3; ++i)
        scene->update();
    group->debugPrint(after, 0);
    EXPECT_EQ(before.str(), after.str());
    EXPECT_FALSE(body->getFlag());

    auto rigid = std::dynamic_pointer_cast<eng::RigidBodyResource>(body->getResource());
    // A one-byte file still gives the resource mass 1 and inertia (1,1,1).
    EXPECT_FLOAT_EQ(1.0f, rigid->getMass());
    EXPECT_EQ(eng::Vector3f(1, 1, 1), rigid->getInertia());

    // setReference and dropReference switch hasReference on and then off.
    body->setReference(collider);
    EXPECT_TRUE(body->hasReference());
    body->dropReference(collider);
    EXPECT_FALSE(body->hasReference());
}

TEST_F(ShellComponentsTest, OperationsDoNothingAndQueriesAnswerZero)
{
    auto body = scene->addComponent<eng::RigidBody>(group, "body");
    auto brain = scene->addComponent<eng::Interpreter>(group, "brain");
    body->setResource(load<eng::RigidBodyResource>("body.rigid", "x"));
    brain->setResource(load<eng::InterpreterResource>("brain.script", "print 1"));
    std::ostringstream before, log;
    group->debugPrint(before, 0);
    // The log stream is added after the first print, so any line logged by the calls below would
    // be caught; the streams are cleared before the check.
    eng::Log::addStream(&log);

    body->applyForce(eng::Vector3f(1, 2, 3));
    body->applyImpulse(eng::Vector3f(0, 9, 0));
    body->applyTorque(eng::Vector3f(4, 0, 0));
    body->setLinearVelocity(eng::Vector3f(5, 5, 5));
    body->setAngularVelocity(eng::Vector3f(1, 0, 0));
    body->setMass(12.0f);
    body->setKinematic(true);
    body->getDynamics().addToWorld();
    body->getDynamics().syncTransform();
    body->getDynamics().removeFromWorld();
    brain->start();
    brain->runText("x = 1");
    brain->runFile("brain.script");
    brain->registerFunction("f");
    brain->callFunction("f");
    brain->setNumber("n", 2.5);
    brain->setText("t", "text");
    brain->setFlag("b", true);
    brain->step(0.25);
    brain->pause();
    brain->resume();
    brain->collectGarbage();
    brain->reset();
    brain->stop();
    for (int i = 0; i < 2; ++i)
        scene->update();

    // The body answers 0 for its mass even after setMass(12) and with a resource of mass 1, and it
    // answers zero for speed and both velocities. getOwner still points back at the body.
    EXPECT_EQ(0.0f, body->getMass());
    EXPECT_EQ(0.0f, body->getSpeed());
    EXPECT_EQ(eng::Vector3f::Zero(), body->getLinearVelocity());
    EXPECT_EQ(eng::Vector3f::Zero(), body->getAngularVelocity());
    EXPECT_EQ(0.0f, body->getDynamics().getSpeed());
    EXPECT_EQ(eng::Vector3f::Zero(), body->getDynamics().getLinearVelocity());
    EXPECT_EQ(body.get(), body->getDynamics().getOwner());
    EXPECT_FALSE(body->getFlag());
    std::ostringstream after;
    group->debugPrint(after, 0);
    EXPECT_EQ(before.str(), after.str()) << "nothing moved or changed";
    eng::Log::clearStreams();
    EXPECT_EQ("", log.str()) << "nothing logged";
}

TEST_F(ShellComponentsTest, ScriptTextIsReadAndTheStreamPutBack)
{
    // Three texts: one holding a zero byte (its length of 16 is given explicitly so the string
    // keeps it), one with no zero byte, and an empty one.
    for (const std::string text : {std::string("print 1\0trailing", 16), std::string("no zero byte"), std::string()}) {
        eng::InterpreterResource script{eng::Path("s.script")};
        eng::CachedFile file(0, eng::Path("s.script"));
        file.setData(text);
        file.stream().seekg(0);
        script.loadFile(file);
        // After loadFile the stream must still be good and back at offset 0, for every text.
        EXPECT_TRUE(file.stream().good());
        EXPECT_EQ(0, static_cast<int>(file.stream().tellg())) << text;
    }
}

} // namespace
