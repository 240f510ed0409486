#pragma once
#include <istream>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

class InterpreterResourceScriptImpl {
public:
    virtual ~InterpreterResourceScriptImpl() = default;
};

// Reads a script's text up to its first zero byte and puts the stream back where it was.
void readScriptText(std::istream& in);

// A script file; its text is read and not kept.
class InterpreterResource : public Resource {
public:
    explicit InterpreterResource(const Path& path) : Resource(path), m_script(new InterpreterResourceScriptImpl) {}
    ~InterpreterResource() override { delete m_script; }
    InterpreterResource(const InterpreterResource&) = delete;
    InterpreterResource& operator=(const InterpreterResource&) = delete;
    static int staticType() { return static_cast<int>(ResourceType::InterpreterResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

private:
    InterpreterResourceScriptImpl* m_script;
};

} // namespace eng
