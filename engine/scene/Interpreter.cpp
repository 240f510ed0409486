/*
 * Builds the script shell and gives it an empty back-end object at construction.
 */
#include "engine/scene/Interpreter.h"

namespace eng {

Interpreter::Interpreter(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName)
{
    script = std::make_unique<InterpreterScriptImpl>();
}

} // namespace eng
