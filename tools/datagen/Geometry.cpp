#include <cstdio>

#include "Geometry.h"
#include "Generators.h"
#include "engine/render/HordeGeometry.h"
#include "engine/render/MeshFormat.h"

namespace datagen {

// The post pass's full-view quad. It sits in the camera's group, so its corners are in view
// space: the game's orthographic camera is centred and 600 x 400, which maps x -300..300 and
// y -200..200 onto clip space. The texture coordinates run 0..1 over the same extent, so the
// quad reads back the offscreen buffer where the scene pass wrote each point.
eng::MeshFormat screenPlaneMesh()
{
    constexpr float halfW = 300.0f, halfH = 200.0f;
    eng::MeshFormat mesh;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& c : corners) {
        mesh.positions().push_back(eng::Vector3f(c[0] * halfW, c[1] * halfH, 0.0f));
        mesh.normals().push_back(eng::Vector3f(0.0f, 0.0f, 1.0f));
        mesh.texCoords().push_back(eng::Vector2f((c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f));
    }
    mesh.indices() = {0, 1, 2, 1, 3, 2};
    mesh.growToLargest();
    return mesh;
}

bool makeGeometry(const Output& out)
{
    return out.write("gfx/geo/screenplane.geo", eng::geometryFileBytes(screenPlaneMesh()));
}

} // namespace datagen
