// Hands arbitrary bytes to the shells' resources (rigid body, collider, script) and to the
// component record reader of their components; they keep their records and nothing more.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/render/ColliderResource.h"
#include "engine/render/InterpreterResource.h"
#include "engine/render/RigidBodyResource.h"
#include "engine/resources/FileCache.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Interpreter.h"
#include "engine/scene/RigidBody.h"

namespace {

template <class T>
void load(const std::string& bytes)
{
    T resource{eng::Path("fuzz.bin")};
    eng::CachedFile file(0, eng::Path("fuzz.bin"));
    file.setData(bytes);
    resource.loadFile(file);
}

template <class C>
void readRecord(const std::string& bytes)
{
    auto component = std::make_shared<C>(std::weak_ptr<eng::Group>(), "fuzz");
    std::istringstream in(bytes);
    component->read(in, std::weak_ptr<eng::ResourceManager>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0: load<eng::RigidBodyResource>(bytes); break;
    case 1: load<eng::ColliderResource>(bytes); break;
    case 2: load<eng::InterpreterResource>(bytes); break;
    case 3: readRecord<eng::RigidBody>(bytes); break;
    case 4: readRecord<eng::Collider>(bytes); break;
    default: readRecord<eng::Interpreter>(bytes); break;
    }
    return 0;
}
