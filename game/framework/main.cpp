#include <iostream>
#include <memory>

#include "engine/Core.h"
#include "engine/Log.h"

int main(int, char**)
{
    std::cout << "entered main()" << std::endl;
    auto core = std::make_shared<eng::Core>(eng::Path("../data/"));
    eng::defaultLog << eng::LogLevel::Info << "Engine core started on " << core->dataRoot() << eng::LogEnd;
    core.reset();
    return 0;
}
