// The post pass's quad as the build ships it: a geometry file the engine reads whole, whose
// two triangles cover exactly the view of the game's centred 600 x 400 orthographic camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Geometry.h"
#include "engine/render/HordeGeometry.h"
#include "support/TestEnv.h"

namespace {

TEST(ScreenPlane, TheShippedFileReadsWholeAndCoversTheCentredView)
{
    const std::string bytes = testenv::readFile(testenv::builtDataDir() + "/gfx/geo/screenplane.geo");
    ASSERT_GE(bytes.size(), 4u) << "no gfx/geo/screenplane.geo in the built data root";
    EXPECT_EQ(eng::geometryFileTag, bytes.substr(0, 4));
    EXPECT_EQ(eng::geometryFileBytes(datagen::screenPlaneMesh()), bytes);

    std::istringstream in(bytes.substr(4));
    eng::MeshFormat mesh;
    eng::GeometryRead result = eng::GeometryRead::Refused;
    eng::readHordeGeometry(in, mesh, &result);
    ASSERT_EQ(eng::GeometryRead::Complete, result);
    ASSERT_EQ(4u, mesh.vertexCount());
    ASSERT_EQ(6u, mesh.indexCount());

    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : mesh.positions()) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
        EXPECT_EQ(0.0f, p.z()) << "inside the camera's near -1 and far 1";
    }
    // The camera maps view x -300..300 and y -200..200 onto clip space -1..1.
    EXPECT_EQ(-300.0f, minX);
    EXPECT_EQ(300.0f, maxX);
    EXPECT_EQ(-200.0f, minY);
    EXPECT_EQ(200.0f, maxY);

    // Texture coordinates follow clip space: the corner at clip (-1, -1) reads (0, 0).
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const auto& p = mesh.positions()[i];
        const auto& t = mesh.texCoords()[i];
        EXPECT_FLOAT_EQ((p.x() + 300.0f) / 600.0f, t.x()) << "vertex " << i;
        EXPECT_FLOAT_EQ((p.y() + 200.0f) / 400.0f, t.y()) << "vertex " << i;
    }

    // Two triangles sharing the diagonal cover the whole rectangle: their areas add up.
    double area = 0;
    for (size_t k = 0; k + 2 < mesh.indexCount(); k += 3) {
        const auto& a = mesh.positions()[mesh.indices()[k]];
        const auto& b = mesh.positions()[mesh.indices()[k + 1]];
        const auto& c = mesh.positions()[mesh.indices()[k + 2]];
        const double cross = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
        EXPECT_GT(cross, 0) << "triangle " << k / 3 << " winds counter-clockwise in clip space";
        area += cross / 2;
    }
    EXPECT_DOUBLE_EQ(600.0 * 400.0, area);
}

} // namespace
