#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

class InterpreterScriptImpl {
public:
    virtual ~InterpreterScriptImpl() = default;
};

// Script shell: holds a script resource and runs nothing. Its script operations are there for
// a scripting back end to come; each of them does nothing.
class Interpreter : public KindComponent<ComponentType::Interpreter, ResourceType::InterpreterResource> {
public:
    Interpreter(std::weak_ptr<Group> parent, const std::string& debugName);

    void start() {}
    void stop() {}
    void pause() {}
    void resume() {}
    void reset() {}
    void step(double) {}
    void runText(const std::string&) {}
    void runFile(const std::string&) {}
    void callFunction(const std::string&) {}
    void registerFunction(const std::string&) {}
    void setNumber(const std::string&, double) {}
    void setText(const std::string&, const std::string&) {}
    void setFlag(const std::string&, bool) {}
    void collectGarbage() {}

private:
    std::unique_ptr<InterpreterScriptImpl> script;
};

} // namespace eng
