// The sprite batch without a window: the mesh it lays out from its records, the priming mesh,
// growth past the reserve, the shared high-water message, and the upright define.
#include <gtest/gtest.h>

#include <cmath>

#include "game/framework/Globals.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "RoomFixture.h"

namespace {

using roomtest::RoomTest;

vo::SpriteRecord record(float seed)
{
    vo::SpriteRecord r;
    r.x = seed + 1;
    r.y = seed + 2;
    r.width = seed + 3;
    r.height = seed + 4;
    r.scaleX = seed + 5;
    r.scaleY = seed + 6;
    r.atlasX = seed + 7;
    r.atlasY = seed + 8;
    r.originX = seed + 9;
    r.originY = seed + 10;
    r.angle = seed + 11;
    r.depth = seed + 12;
    return r;
}

class SpriteBatchTest : public RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        vo::SpriteBatch::resetHighWaterMark();
        batch = std::make_shared<vo::SpriteBatch>(std::make_shared<vo::SpriteSheet>(), 4);
    }
    void fill(int n)
    {
        batch->clear();
        for (int i = 0; i < n; ++i)
            batch->add(record(100.0f * i));
    }
    std::shared_ptr<vo::SpriteBatch> batch;
};

TEST_F(SpriteBatchTest, MeshTable)
{
    fill(2);
    batch->draw();
    const auto& mesh = batch->getMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 8u);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int v = 0; v < 8; ++v) {
        const float s = 100.0f * (v / 4);
        const float* c = corners[v % 4];
        EXPECT_EQ(mesh->positions()[v], eng::Vector3f(s + 1, s + 2, s + 11)) << "vertex " << v;
        EXPECT_EQ(mesh->normals()[v], eng::Vector3f(s + 3, s + 4, s + 9)) << "vertex " << v;
        EXPECT_EQ(mesh->tangents()[v], eng::Vector4f(s + 5, s + 6, s + 10, s + 12)) << "vertex " << v;
        EXPECT_EQ(mesh->weights()[v], eng::Vector4f(s + 7, s + 8, c[0], c[1])) << "vertex " << v;
    }
    EXPECT_EQ(mesh->indices(), (std::vector<uint32_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    EXPECT_TRUE(mesh->texCoords().empty());
    EXPECT_TRUE(mesh->jointIds().empty());
    EXPECT_TRUE(mesh->bitangents().empty());
}

TEST_F(SpriteBatchTest, CountsFollowTheRecords)
{
    struct Case {
        int records;
        size_t vertices, indices;
    };
    // Each draw lays out only the records it has; a batch grows past its reserve of 4.
    const Case cases[] = {{1, 4, 6}, {20, 80, 120}, {10, 40, 60}, {5000, 20000, 30000}, {3, 12, 18}};
    for (const Case& c : cases) {
        fill(c.records);
        batch->draw();
        ASSERT_TRUE(batch->getMesh());
        EXPECT_EQ(batch->getMesh()->vertexCount(), c.vertices) << c.records << " records";
        EXPECT_EQ(batch->getMesh()->indexCount(), c.indices) << c.records << " records";
        EXPECT_EQ(batch->getMesh()->indices().back(), c.vertices - 1) << c.records << " records";
    }
    // Two draws without a clear lay out the same mesh again, nothing doubled.
    batch->draw();
    EXPECT_EQ(batch->getMesh()->vertexCount(), 12u);
}

TEST_F(SpriteBatchTest, EmptyDrawKeepsTheLastMesh)
{
    fill(2);
    batch->draw();
    const auto last = batch->getMesh();
    fill(0);
    batch->draw();
    EXPECT_EQ(batch->getMesh(), last);
    EXPECT_EQ(countCaptured("spritebatch"), 1) << capturedText();
}

TEST_F(SpriteBatchTest, PrimingMeshMakesRoomForTheReservedSprites)
{
    struct Case {
        unsigned reserve;
        size_t vertices, indices;
    };
    // The loader's batches (the game, nuke, cutscene and character sheets, and the menu's): each
    // model has room for 10,000 sprites, whatever records its batch reserves.
    const Case cases[] = {{5120, 40000, 60000}, {1024, 40000, 60000}, {256, 40000, 60000}, {128, 40000, 60000},
                          {512, 40000, 60000}};
    for (const Case& c : cases) {
        vo::SpriteBatch sized(std::make_shared<vo::SpriteSheet>(), c.reserve);
        EXPECT_FALSE(sized.getPrimingMesh());
        sized.setCapacity();
        const auto priming = sized.getPrimingMesh();
        ASSERT_TRUE(priming);
        EXPECT_EQ(priming->positions().size(), c.vertices) << c.reserve;
        EXPECT_EQ(priming->normals().size(), c.vertices) << c.reserve;
        EXPECT_EQ(priming->tangents().size(), c.vertices) << c.reserve;
        EXPECT_EQ(priming->weights().size(), c.vertices) << c.reserve;
        EXPECT_EQ(priming->indices(), std::vector<uint32_t>(c.indices, 0u)) << c.reserve;
        sized.setCapacity();
        EXPECT_EQ(sized.getPrimingMesh(), priming) << "a pending priming mesh is kept";
    }
}

TEST_F(SpriteBatchTest, DrawsRefillOneMeshInPlace)
{
    // Step after step the same mesh record is refilled: no new mesh, and no new storage once
    // the lists have grown to the largest count.
    fill(30);
    batch->draw();
    const auto mesh = batch->getMesh();
    ASSERT_TRUE(mesh);
    const auto* positions = mesh->positions().data();
    const auto* indices = mesh->indices().data();
    for (int n : {10, 30, 1, 25}) {
        fill(n);
        batch->draw();
        EXPECT_EQ(batch->getMesh(), mesh);
        EXPECT_EQ(mesh->vertexCount(), static_cast<size_t>(n) * 4);
        EXPECT_EQ(mesh->positions().data(), positions) << n << " records";
        EXPECT_EQ(mesh->indices().data(), indices) << n << " records";
    }
}

TEST_F(SpriteBatchTest, HighWaterMessageIsSharedByAllBatches)
{
    auto other = std::make_shared<vo::SpriteBatch>(std::make_shared<vo::SpriteSheet>(), 4);
    struct Case {
        vo::SpriteBatch* batch;
        int records;
        int logged; // the new mark, or 0 for no message
    };
    const Case cases[] = {{batch.get(), 5, 105}, {other.get(), 100, 0}, {other.get(), 106, 206}, {batch.get(), 206, 0}};
    for (const Case& c : cases) {
        captured.str("");
        c.batch->clear();
        for (int i = 0; i < c.records; ++i)
            c.batch->add(record(0));
        c.batch->draw();
        if (c.logged)
            EXPECT_EQ(countCaptured(" spritebatch size resized to " + std::to_string(c.logged)), 1)
                << c.records << " records\n" << capturedText();
        else
            EXPECT_EQ(countCaptured("resized"), 0) << c.records << " records\n" << capturedText();
    }
}

TEST_F(SpriteBatchTest, UprightOnlyWhileEveryRecordIsTurnedByWholeQuarterTurns)
{
    // The shader takes a sprite for turned from |sin(a) cos(a)| >= 0.0001. The batch is upright
    // at whole quarter turns, as atan2 gives them for the four ways along the axes, and turned
    // anywhere else, even just inside the shader's own margin.
    struct Case {
        const char* name;
        float angle;
        bool upright;
    };
    const Case cases[] = {
        {"facing right", std::atan2(0.0f, 1.0f), true},
        {"facing down", std::atan2(1.0f, 0.0f), true},
        {"facing left", std::atan2(0.0f, -1.0f), true},
        {"facing left from below", std::atan2(-0.0f, -1.0f), true},
        {"facing up", std::atan2(-1.0f, 0.0f), true},
        {"two whole turns", 4.0f * static_cast<float>(M_PI), true},
        {"a thousandth of a radian", 0.001f, false},
        {"inside the shader's margin", 0.00006f, false},
        {"a thousandth off a quarter turn", std::atan2(1.0f, 0.0f) + 0.001f, false},
        {"an eighth of a turn", std::atan2(1.0f, 1.0f), false},
        {"facing back up and left", std::atan2(-1.0f, -2.0f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vo::SpriteBatch::isUpright(c.angle), c.upright) << c.name << " (" << c.angle << ")";

    // The batch is upright while every record is; one turned record among them makes it
    // turned, and it is upright again once that record is gone. (Its renderer's define follows
    // at each draw: the window tests of turned sprites see it.)
    struct Step {
        std::vector<float> angles;
        bool upright;
    };
    const Step steps[] = {{{}, true},
                          {{0.0f, std::atan2(1.0f, 0.0f), std::atan2(0.0f, -1.0f)}, true},
                          {{0.0f, 0.3f, std::atan2(0.0f, -1.0f)}, false},
                          {{std::atan2(-1.0f, 0.0f)}, true},
                          {{2.0f}, false}};
    for (const Step& step : steps) {
        batch->clear();
        for (float angle : step.angles) {
            vo::SpriteRecord r = record(0);
            r.angle = angle;
            batch->add(r);
        }
        EXPECT_EQ(batch->allUpright(), step.upright) << step.angles.size() << " records";
    }
}

TEST_F(SpriteBatchTest, ClearKeepsStorage)
{
    fill(50);
    const size_t capacity = batch->getRecords().capacity();
    batch->clear();
    EXPECT_TRUE(batch->getRecords().empty());
    EXPECT_EQ(batch->getRecords().capacity(), capacity);
}

} // namespace
