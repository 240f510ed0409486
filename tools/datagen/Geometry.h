#pragma once
// The generated geometry.
#include "engine/render/MeshFormat.h"

namespace datagen {

// The post pass's full-view quad in the camera's view space.
eng::MeshFormat screenPlaneMesh();

} // namespace datagen
