// The game sheet's turned and faded sprites drawn by the real game: a window under Xvfb, the
// game room's pipeline and the batch shader, read back pixel by pixel. The player's plane,
// put together from its parts as the game does, and every enemy gun stay one closed silhouette
// rimmed with its darkest colour at every angle, the repair plus fades inside its own arms, and a
// batch of upright sprites draws the same picture without the turned sprites' look. With
// VO_SHOT_DIR set, the frames are also written there as enlarged PNGs to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "Output.h"
#include "engine/Hash.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"
#include "game/framework/Globals.h"
#include "game/framework/Object.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "support/GameWindowTest.h"
#include "support/WindowPixels.h"

namespace {

using testpixels::Rgb;

constexpr float kPi = 3.14159265358979323846f;

// The pixels of a square around a point that differ from the same square drawn empty.
struct Shape {
    int size = 0;
    std::vector<Rgb> colour;
    std::vector<bool> on;

    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size && on[static_cast<size_t>(y * size + x)]; }
    int count() const
    {
        int n = 0;
        for (bool b : on)
            n += b;
        return n;
    }
    // Pieces that touch at least at a corner, counting only those of more than `speck` pixels.
    int pieces(int speck = 2) const
    {
        std::vector<bool> seen(on.size(), false);
        int n = 0;
        for (int start = 0; start < size * size; ++start) {
            if (!on[static_cast<size_t>(start)] || seen[static_cast<size_t>(start)])
                continue;
            int pixels = 0;
            std::vector<int> todo{start};
            seen[static_cast<size_t>(start)] = true;
            while (!todo.empty()) {
                const int p = todo.back();
                todo.pop_back();
                ++pixels;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p % size + dx, y = p / size + dy;
                        if (at(x, y) && !seen[static_cast<size_t>(y * size + x)]) {
                            seen[static_cast<size_t>(y * size + x)] = true;
                            todo.push_back(y * size + x);
                        }
                    }
            }
            n += pixels > speck;
        }
        return n;
    }
    // Share of the rim (shape pixels beside an empty one) in the shape's darkest colour.
    double darkRim() const
    {
        int darkest = 1 << 30;
        for (size_t i = 0; i < on.size(); ++i)
            if (on[i])
                darkest = std::min(darkest, colour[i][0] + colour[i][1] + colour[i][2]);
        int rim = 0, dark = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (!at(x, y) || (at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1)))
                    continue;
                ++rim;
                const Rgb& c = colour[static_cast<size_t>(y * size + x)];
                dark += c[0] + c[1] + c[2] <= darkest + 6;
            }
        return rim ? static_cast<double>(dark) / rim : 0.0;
    }
};

class TurnedSprites : public testenv::GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Emptied only, the room would start a flight on its next step, and its clouds, placed
        // by the time-seeded random stream, would drift through the squares read back (with
        // seed 2 one crosses the plane). Nothing of the room may draw here, and the seed is
        // fixed so that anything random repeats.
        vo::random = std::make_shared<eng::Random>(2);
        clearOpening();
        frame([] {});
        ASSERT_EQ(0u, room->size()) << "objects of the room would draw into the read-back";
        ASSERT_TRUE(vo::spriteBatch);
    }
    std::shared_ptr<vo::Object> object() { return sheetObject(vo::spriteBatch); }
    template <typename Draw>
    void frame(Draw draw)
    {
        drawStep(eng::Vector2f(origin[0], origin[1]), draw);
    }
    // What `draw` adds in the size x size square centred on view pixel (cx, cy).
    template <typename Draw>
    Shape shapeOf(Draw draw, int cx, int cy, int size)
    {
        frame([] {});
        const testpixels::Frame empty = pixels;
        frame(draw);
        Shape s;
        s.size = size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int px = cx - size / 2 + x, py = cy - size / 2 + y;
                const Rgb c = at(px, py);
                s.colour.push_back(c);
                s.on.push_back(c != empty.at(px, py));
            }
        return s;
    }
    // With VO_SHOT_DIR set: the square around (cx, cy) of the last frame, enlarged.
    void shot(const std::string& name, int cx, int cy, int w, int h, int zoom) const
    {
        const char* dir = std::getenv("VO_SHOT_DIR");
        if (!dir)
            return;
        std::vector<uint8_t> rgba;
        for (int y = 0; y < h * zoom; ++y)
            for (int x = 0; x < w * zoom; ++x) {
                const int px = std::clamp(cx - w / 2 + x / zoom, 0, kViewWidth - 1);
                const int py = std::clamp(cy - h / 2 + y / zoom, 0, kViewHeight - 1);
                const Rgb c = at(px, py);
                rgba.insert(rgba.end(), {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                                         static_cast<uint8_t>(c[2]), 255});
            }
        datagen::writePng(datagen::Output(dir), name + ".png", w * zoom, h * zoom, 4, rgba);
    }

    float origin[2] = {-300, -900}; // high in the sky, away from the sea line and space
};

// The plane as the game puts it together: engine, body, then the wings, which are seen from
// above and squeezed by how far the plane points up or down.
void drawPlane(vo::Object& plane, float degrees, int engineFrame = 0)
{
    const float a = degrees * kPi / 180.0f;
    plane.setDirection(std::cos(a), -std::sin(a));
    plane.setSpriteScale(eng::Hash("wings"), 1.0f, std::fabs(std::sin(a)));
    plane.drawSprite(engineFrame, eng::Hash("engine"));
    plane.drawSprite(0, eng::Hash("body"));
    plane.drawSprite(0, eng::Hash("wings"));
}

TEST_F(TurnedSprites, EveryPlaneStaysOneClosedOutlinedShapeAtEveryAngle)
{
    const char* bodies[] = {"body_original", "body_armor", "body_light", "body_ram", "body_bomb", "body_nuke"};
    const char* wings[] = {"wings_original", "wings_laser", "wings_spread", "wings_missiles", "wings_cannon",
                           "wings_submarine"};
    const char* engines[] = {"engine_original", "engine_twin", "engine_gungine", "engine_hover"};
    const float angles[] = {0.0f, 30.0f, 45.0f, 90.0f, 135.0f, 200.0f};
    const int cx = 300, cy = 200;
    auto plane = object();
    plane->setPosition(origin[0] + cx, origin[1] + cy);
    for (int k = 0; k < 6; ++k) {
        plane->setSprite(engines[k % 4], eng::Hash("engine"));
        plane->setSprite(bodies[k], eng::Hash("body"));
        plane->setSprite(wings[k], eng::Hash("wings"));
        for (float degrees : angles) {
            const Shape s = shapeOf([&] { drawPlane(*plane, degrees); }, cx, cy, 48);
            const std::string what = std::string(bodies[k]) + " + " + wings[k] + " + " + engines[k % 4] +
                                     " at " + std::to_string(static_cast<int>(degrees)) + " degrees";
            EXPECT_GT(s.count(), 120) << what;
            EXPECT_EQ(1, s.pieces()) << what << " falls apart into pieces";
            EXPECT_GT(s.darkRim(), 0.65) << what << ": its rim is not outlined";
            if (k == 0 || s.pieces() != 1)
                shot("plane_" + std::to_string(k) + "_" + std::to_string(static_cast<int>(degrees)), cx, cy, 48, 48, 8);
        }
    }
}

// The enemies' guns turn toward their target: at rest and running out each stays one closed
// shape rimmed with its darkest colour at every angle, and the shot's flash stays on it.
TEST_F(TurnedSprites, EveryGunStaysOneClosedOutlinedShapeAtEveryAngle)
{
    const float angles[] = {0.0f, 30.0f, 45.0f, 90.0f, 135.0f, 200.0f, 300.0f};
    const int cx = 300, cy = 200;
    auto gun = object();
    gun->setPosition(origin[0] + cx, origin[1] + cy);
    for (const char* name : {"boat_gun", "big_boat_gun", "blimp_gun", "acemarine_gun"}) {
        gun->setSprite(name);
        ASSERT_EQ(3, gun->getSpriteFrameCount()) << name;
        for (int f = 0; f < 3; ++f)
            for (float degrees : angles) {
                const float a = degrees * kPi / 180.0f;
                const Shape s = shapeOf(
                    [&] {
                        gun->setDirection(std::cos(a), -std::sin(a));
                        gun->drawSprite(f);
                    },
                    cx, cy, 72);
                const std::string what = std::string(name) + " frame " + std::to_string(f) + " at " +
                                         std::to_string(static_cast<int>(degrees)) + " degrees";
                EXPECT_GT(s.count(), 40) << what;
                EXPECT_EQ(1, s.pieces()) << what << " falls apart into pieces";
                // The shot's flash is the one part drawn past the rim.
                if (f < 2)
                    EXPECT_GT(s.darkRim(), 0.65) << what << ": its rim is not outlined";
                if (degrees == 30.0f || s.pieces() != 1)
                    shot(std::string("gun_") + name + "_" + std::to_string(f), cx, cy, 48, 32, 8);
            }
    }
}

TEST_F(TurnedSprites, TheRepairPlusFadesInsideItsOwnArms)
{
    const int cx = 300, cy = 200;
    auto plus = object();
    plus->setSprite("fx_repair");
    plus->setPosition(origin[0] + cx, origin[1] + cy);
    const int frames = plus->getSpriteFrameCount();
    ASSERT_GE(frames, 2);
    const Shape first = shapeOf([&] { plus->drawSprite(0); }, cx, cy, 16);
    const Shape last = shapeOf([&] { plus->drawSprite(frames - 1); }, cx, cy, 16);
    EXPECT_GT(last.count(), 0);
    EXPECT_LT(last.count(), first.count() / 2) << "the last frame does not shrink";
    // No pixel of the last frame lies outside the first frame's plus.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_FALSE(last.at(x, y) && !first.at(x, y)) << "at " << x << ", " << y;
}

TEST_F(TurnedSprites, AnUprightBatchLeavesOutTheTurnedLookAndDrawsTheSamePicture)
{
    // A batch whose every sprite lies at whole quarter turns is drawn under the upright define,
    // which builds the shader without the look around each pixel that a turned sprite takes: the
    // frame is the same, pixel for pixel, drawn again with the define taken off. One turned
    // sprite takes the define away, and there the look does change the picture.
    const int cx = 300, cy = 200;
    auto plane = object();
    plane->setSprite("engine_twin", eng::Hash("engine"));
    plane->setSprite("body_armor", eng::Hash("body"));
    plane->setSprite("wings_spread", eng::Hash("wings"));
    plane->setPosition(origin[0] + cx, origin[1] + cy);
    auto gun = object();
    gun->setSprite("boat_gun");
    gun->setPosition(origin[0] + cx + 60, origin[1] + cy);
    const std::shared_ptr<eng::Renderer> batch = vo::spriteBatch->getRenderer();
    ASSERT_TRUE(batch);
    const auto differing = [&](const testpixels::Frame& a) {
        int n = 0;
        for (int y = 0; y < kViewHeight; ++y)
            for (int x = 0; x < kViewWidth; ++x)
                n += at(x, y) != a.at(x, y);
        return n;
    };
    int turnedLookChanged = 0;
    for (const float degrees : {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 30.0f, 45.0f, 200.0f}) {
        const bool upright = std::fmod(std::fabs(degrees), 90.0f) == 0.0f;
        SCOPED_TRACE(std::to_string(static_cast<int>(degrees)) + " degrees");
        frame([&] {
            drawPlane(*plane, degrees);
            const float a = degrees * kPi / 180.0f;
            gun->setDirection(std::cos(a), std::sin(a));
            gun->drawSprite(0);
        });
        const testpixels::Frame drawn = pixels;
        ASSERT_EQ(batch->getDefines().count(vo::SpriteBatch::kUprightDefine), upright ? 1u : 0u);
        if (upright) {
            batch->removeDefine(vo::SpriteBatch::kUprightDefine);
            renderAndRead();
            EXPECT_EQ(differing(drawn), 0) << "pixels that the look around would change";
        } else {
            batch->addDefine(vo::SpriteBatch::kUprightDefine);
            renderAndRead();
            turnedLookChanged += differing(drawn);
            batch->removeDefine(vo::SpriteBatch::kUprightDefine);
        }
    }
    EXPECT_GT(turnedLookChanged, 0) << "turned sprites drawn without their look are the same";
}

// Pictures only, for a person to look at: a healing plane, the space band, the big enemies
// whole and wrecked, the armed craft with their guns and the far traffic.
TEST_F(TurnedSprites, ShotsOfTheWorldAndTheBigEnemies)
{
    if (!std::getenv("VO_SHOT_DIR"))
        GTEST_SKIP() << "VO_SHOT_DIR not set";
    auto plane = object();
    plane->setSprite("engine_original", eng::Hash("engine"));
    plane->setSprite("body_original", eng::Hash("body"));
    plane->setSprite("wings_original", eng::Hash("wings"));
    plane->setPosition(origin[0] + 300, origin[1] + 200);
    std::vector<std::shared_ptr<vo::Object>> pluses;
    for (int i = 0; i < 6; ++i) {
        auto p = object();
        p->setSprite("fx_repair");
        p->setPosition(origin[0] + 290 + (i * 7) % 22, origin[1] + 190 - i * 4);
        pluses.push_back(p);
    }
    frame([&] {
        drawPlane(*plane, 20.0f);
        for (size_t i = 0; i < pluses.size(); ++i)
            pluses[i]->drawSprite(static_cast<int>(i % 4));
    });
    shot("healing", 300, 190, 80, 60, 6);

    // The space band where the game puts it, seen from just under it.
    origin[0] = 0;
    origin[1] = -1450;
    auto band = object();
    band->setSprite("space_clouds");
    auto blank = object();
    blank->setSprite("space_clouds_blank");
    frame([&] {
        band->setPosition(300.0f, -1300.0f + 1450.0f * 0.025f - 30.0f);
        band->depth = 0.49f;
        band->drawSprite(2);
        band->setPosition(300.0f, -1320.0f);
        band->depth = 0.505f;
        band->drawSprite(0);
        blank->setPosition(300.0f, -1320.0f);
        blank->setScale(1.0f, 400.0f);
        blank->depth = 0.505f;
        blank->drawSprite(0);
    });
    shot("space", 300, 200, 600, 400, 2);

    origin[0] = -300;
    origin[1] = -900;
    struct Big { const char* name; const char* wreck; };
    const Big bigs[] = {{"blimp", "blimp_die"}, {"big_boat", "big_boat_sink"}, {"submarine", "submarine_sink"},
                        {"acemarine", nullptr}, {"boat", "small_boat_sink"}};
    for (const Big& b : bigs) {
        auto whole = object();
        whole->setSprite(b.name);
        whole->setPosition(origin[0] + 300, origin[1] + 120);
        std::shared_ptr<vo::Object> wreck;
        if (b.wreck) {
            wreck = object();
            wreck->setSprite(b.wreck);
            wreck->setPosition(origin[0] + 300, origin[1] + 290);
        }
        frame([&] {
            whole->drawSprite(0);
            if (wreck)
                wreck->drawSprite(wreck->getSpriteFrameCount() / 2);
        });
        shot(std::string("enemy_") + b.name, 300, 200, 300, 380, 2);
    }

    // The craft with their guns on the mounts, the guns turned up toward a plane at the upper
    // left, one of them firing.
    struct Armed {
        const char* hull;
        const char* gun;
        std::vector<std::pair<float, float>> mounts;
    };
    const Armed armed[] = {{"big_boat", "big_boat_gun", {{-68, -24}, {68, -24}}},
                           {"blimp", "blimp_gun", {{-41, -88}, {-147, -88}, {-13, 80}, {-55, 80}}},
                           {"acemarine", "acemarine_gun", {{-74, -16}, {74, -16}}},
                           {"boat", "boat_gun", {{-15, -10}}}};
    for (const Armed& a : armed) {
        auto hull = object();
        hull->setSprite(a.hull);
        hull->depth = 0.5f;
        hull->setPosition(origin[0] + 300, origin[1] + 230);
        std::vector<std::shared_ptr<vo::Object>> guns;
        for (size_t i = 0; i < a.mounts.size(); ++i) {
            auto g = object();
            g->setSprite(a.gun);
            g->depth = 0.503f;
            g->setPosition(origin[0] + 300 + a.mounts[i].first, origin[1] + 230 + a.mounts[i].second);
            const float degrees = 150.0f - 25.0f * static_cast<float>(i);
            g->setDirection(std::cos(degrees * kPi / 180.0f), -std::sin(degrees * kPi / 180.0f));
            guns.push_back(g);
        }
        frame([&] {
            hull->drawSprite(0);
            for (size_t i = 0; i < guns.size(); ++i)
                guns[i]->drawSprite(i == 0 ? 2 : 0);
        });
        shot(std::string("armed_") + a.hull, 300, 200, 400, 380, 2);
    }

    // The far traffic at its own size over the sky, as the game draws it.
    const char* far[] = {"bg_boat", "bg_plane", "bg_jet", "bg_blimp", "bg_sub", "bg_ace"};
    std::vector<std::shared_ptr<vo::Object>> traffic;
    for (size_t i = 0; i < 6; ++i) {
        auto t = object();
        t->setSprite(far[i]);
        t->depth = 0.4945f;
        t->setPosition(origin[0] + 60 + 90 * static_cast<float>(i), origin[1] + 200);
        traffic.push_back(t);
    }
    auto trail = object();
    trail->setSprite("bg_jet_trail");
    trail->depth = 0.494f;
    trail->setPosition(origin[0] + 240, origin[1] + 200);
    frame([&] {
        trail->drawSprite(0);
        for (const auto& t : traffic)
            t->drawSprite(0);
    });
    shot("far_traffic", 300, 200, 600, 80, 3);
}

} // namespace
