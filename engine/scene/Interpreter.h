#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class InterpreterScriptImpl {
public:
    virtual ~InterpreterScriptImpl() = default;
};

// Script shell: holds a script resource and runs nothing.
class Interpreter : public Component {
public:
    Interpreter(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::Interpreter); }
    static int staticResourceType() { return static_cast<int>(ResourceType::InterpreterResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override { registerWithScene(staticType()); }
private:
    std::unique_ptr<InterpreterScriptImpl> script;
};

} // namespace eng
