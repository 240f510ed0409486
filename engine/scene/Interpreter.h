#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

class InterpreterScriptImpl {
public:
    virtual ~InterpreterScriptImpl() = default;
};

// Script shell: holds a script resource and runs nothing.
class Interpreter : public KindComponent<ComponentType::Interpreter, ResourceType::InterpreterResource> {
public:
    Interpreter(std::weak_ptr<Group> parent, const std::string& debugName);

private:
    std::unique_ptr<InterpreterScriptImpl> script;
};

} // namespace eng
