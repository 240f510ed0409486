#include "Generators.h"

namespace datagen {

// The post pass's full-view quad is written once the geometry writer exists.
bool makeGeometry(const Output&)
{
    return true;
}

} // namespace datagen
