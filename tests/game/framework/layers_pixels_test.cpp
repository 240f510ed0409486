// What is laid over the world in the running game room, read back from a real window (Xvfb):
// pages, panels, texts and presenters are drawn neither swayed nor tinted by the water, at any
// view height, in the first palettes and at twice the window's size; nothing of the battle
// shows over a page, an unlock panel, a message or the credits; a cutscene replayed from the
// options hides the rows behind its backdrop; the player's own plane still reads under the water; and the
// reflection, drawn only where it can show, and the pipeline's other shortcuts keep the picture
// pixel for pixel. With
// LAYERS_SCREENSHOT set, the frames are written beside that path prefix for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/render/PipelineDescription.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/SpriteDefinition.h"
#include "game/framework/SpriteSheet.h"
#include "game/framework/Statistics.h"
#include "game/hud/MissionText.h"
#include "game/screens/Credits.h"
#include "game/screens/Cutscenes.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/Options.h"
#include "game/screens/Projector.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"
#include "mod/gfx-gles/eng/WindowGraphicsImpl.h"
#include "support/GameWindowTest.h"

namespace {

using testpixels::bytesOf;
using testpixels::Frame;
using testpixels::near;
using testpixels::Rgb;
using testpixels::text;

// The passes of what is laid over the world, and of the world itself.
const std::initializer_list<const char*> kInterfacePasses = {"menu", "character", "text", "cutscene"};
const std::initializer_list<const char*> kWorldPasses = {"batch", "nuke"};

class LayersPixelsTest : public testenv::GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        clearOpening();
        vo::gameData->playTutorial() = 0;
        vo::random = std::make_shared<eng::Random>(20261215);
    }
    void TearDown() override
    {
        if (vo::window)
            vo::window->setSize(eng::Vector2i(kViewWidth, kViewHeight));
        if (vo::gameData)
            vo::gameData->lastColorPaletteID() = 0;
        vo::backgroundColour = vo::palettes[0][5];
        GameWindowTest::TearDown();
    }

    void usePalette(int palette)
    {
        vo::gameData->lastColorPaletteID() = static_cast<int8_t>(palette);
        vo::backgroundColour = vo::palettes[static_cast<size_t>(palette)][5];
    }

    // Steps at the view's top-left corner with the water's sway held at one moment, so that the
    // frames rendered after them can be compared.
    void stepsAt(const eng::Vector2f& origin, int n)
    {
        for (int i = 0; i < n; ++i) {
            vo::shaderTime = 0.0f;
            frameAt(origin.x(), origin.y());
        }
    }

    // The window's frame as it is now, at its present size.
    Frame render()
    {
        vo::window->update(std::weak_ptr<eng::Component>(vo::camera.lock()));
        const eng::Vector2i size = vo::window->getSize();
        return Frame::read(size.x(), size.y());
    }

    static std::vector<std::shared_ptr<eng::Renderer>> renderersOf(std::initializer_list<const char*> passes)
    {
        std::vector<std::shared_ptr<eng::Renderer>> found;
        for (const auto& component : vo::scene->getComponents(eng::Renderer::staticType())) {
            auto renderer = std::dynamic_pointer_cast<eng::Renderer>(component);
            if (!renderer)
                continue;
            for (const char* pass : passes)
                if (renderer->getPasses().count(eng::Hash(pass))) {
                    found.push_back(renderer);
                    break;
                }
        }
        return found;
    }

    // The frame drawn with these renderers switched off.
    Frame renderWithout(const std::vector<std::shared_ptr<eng::Renderer>>& off)
    {
        for (const auto& renderer : off)
            renderer->setActive(false);
        const Frame frame = render();
        for (const auto& renderer : off)
            renderer->setActive(true);
        return frame;
    }
    // The frame drawn with the renderers of these passes switched off.
    Frame renderWithout(std::initializer_list<const char*> passes) { return renderWithout(renderersOf(passes)); }

    static eng::RenderCommand& command(const char* name)
    {
        std::shared_ptr<eng::RenderPipeline> pipeline;
        for (const auto& c : vo::scene->getComponents(eng::RenderPipeline::staticType()))
            if (!pipeline)
                pipeline = std::dynamic_pointer_cast<eng::RenderPipeline>(c);
        EXPECT_TRUE(pipeline);
        return pipeline->getDescription().findCommand(name);
    }

    // The frame with the world straight into the window over the whole view in place of the sky
    // and the water: what every pixel would be without the water.
    template <typename Draw>
    Frame withoutWater(Draw draw)
    {
        eng::RenderCommand& sky = command("skyPass");
        eng::RenderCommand& sea = command("postSea");
        const eng::Viewport skyRows = sky.scissor;
        sky.scissor = eng::Viewport::absent();
        sea.skip = true;
        const Frame frame = draw();
        sky.scissor = skyRows;
        sea.skip = false;
        return frame;
    }

    void shot(const Frame& frame, const std::string& name) const
    {
        if (const char* prefix = std::getenv("LAYERS_SCREENSHOT"))
            frame.writePpm((std::string(prefix) + "-" + name + ".ppm").c_str());
    }

    // Where the interface draws over the world left out, without the water.
    std::vector<bool> interfaceMask()
    {
        const Frame with = withoutWater([&] { return renderWithout(kWorldPasses); });
        const Frame without = withoutWater([&] {
            const auto off = renderersOf(kInterfacePasses);
            for (const auto& renderer : off)
                renderer->setActive(false);
            const Frame frame = renderWithout(kWorldPasses);
            for (const auto& renderer : off)
                renderer->setActive(true);
            return frame;
        });
        std::vector<bool> mask(static_cast<size_t>(with.width) * with.height, false);
        for (int row = 0; row < with.height; ++row)
            for (int x = 0; x < with.width; ++x)
                mask[static_cast<size_t>(row) * with.width + x] = with.at(x, row) != without.at(x, row);
        return mask;
    }

    // Pixels of the mask (all pixels for an empty mask) in rows [r0, r1) where two frames differ;
    // the first of them described in `first`.
    static int differing(const Frame& actual, const Frame& expected, const std::vector<bool>& mask, int r0, int r1,
                         std::string& first)
    {
        int n = 0;
        for (int row = r0; row < r1; ++row)
            for (int x = 0; x < actual.width; ++x) {
                if (!mask.empty() && !mask[static_cast<size_t>(row) * actual.width + x])
                    continue;
                if (actual.at(x, row) != expected.at(x, row) && n++ == 0)
                    first = "row " + std::to_string(row) + ", column " + std::to_string(x) + ": expected " +
                            text(expected.at(x, row)) + ", actual " + text(actual.at(x, row));
            }
        return n;
    }
    static int count(const std::vector<bool>& mask, int width, int r0, int r1)
    {
        int n = 0;
        for (int row = r0; row < r1; ++row)
            for (int x = 0; x < width; ++x)
                n += mask[static_cast<size_t>(row) * width + x];
        return n;
    }

    // The title with its mission panels and level line, the view's top 200 above the sea line.
    void showTitle()
    {
        room->startGame();
        stepsAt(kTitleView, 40);
        ASSERT_GT(room->count(vo::ObjectType::MissionBlock), 0) << "the title's mission panels";
    }

    // The projector down and lit over the title's view, its first page (the results) open.
    std::shared_ptr<vo::Projector> showResults()
    {
        room->startGame();
        stepsAt(kTitleView, 2);
        auto projector = room->create<vo::Projector>(0.0f, 0.0f);
        for (int i = 0; i < 80 && !projector->getCurrentPage(); ++i)
            stepsAt(kTitleView, 1);
        EXPECT_TRUE(projector->getCurrentPage()) << "the results page opened";
        stepsAt(kTitleView, 30);
        return projector;
    }

    // Squares of the game sheet's solid sprite at the depths of the battle (smoke, fighters,
    // explosions, enemies, shots, the sea line), spread over the view.
    void battleOver(const eng::Vector2f& origin)
    {
        const auto blank = vo::spriteSheet->getSprite("space_clouds_blank");
        ASSERT_TRUE(blank && !blank->frames.empty());
        const float depths[] = {0.4985f, 0.5f, 0.502f, 0.503f, 0.504f, 0.505f};
        int i = 0;
        for (float y = 20.0f; y < 400.0f; y += 45.0f)
            for (float x = 20.0f; x < 600.0f; x += 45.0f, ++i) {
                vo::SpriteRecord record;
                record.x = origin.x() + x;
                record.y = origin.y() + y;
                record.width = static_cast<float>(blank->width);
                record.height = static_cast<float>(blank->height);
                record.scaleX = 24.0f / blank->width;
                record.scaleY = 24.0f / blank->height;
                record.atlasX = static_cast<float>(blank->frames[0].first);
                record.atlasY = static_cast<float>(blank->frames[0].second);
                record.depth = depths[i % 6];
                vo::spriteBatch->add(record);
            }
    }

    static constexpr float kSeaRowAtTitle = 200.0f;
    const eng::Vector2f kTitleView{-300.0f, -kSeaRowAtTitle};
};

TEST_F(LayersPixelsTest, InterfaceIsNeitherSwayedNorTintedByTheWater)
{
    // At the title (panels and level line under the sea line) and at the results page, in the
    // first three palettes, in the window and at twice its size: every pixel the interface
    // draws is the pixel of the same frame drawn without the water.
    struct Case {
        const char* screen;
        int palette;
        int scale;
    };
    const Case cases[] = {{"title", 0, 1}, {"title", 1, 1}, {"title", 2, 2}, {"results", 0, 1}, {"results", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + ", palette " + std::to_string(c.palette) + ", scale " +
                     std::to_string(c.scale));
        usePalette(c.palette);
        vo::window->setSize(eng::Vector2i(kViewWidth * c.scale, kViewHeight * c.scale));
        if (std::string(c.screen) == "title")
            showTitle();
        else
            showResults();
        if (HasFatalFailure())
            return;
        const Frame drawn = render();
        const Frame plain = withoutWater([&] { return render(); });
        const std::vector<bool> mask = interfaceMask();
        shot(drawn, std::string(c.screen) + "-" + std::to_string(c.palette) + "x" + std::to_string(c.scale));
        const int seaRow = static_cast<int>(kSeaRowAtTitle) * c.scale;
        EXPECT_GT(count(mask, drawn.width, seaRow + 4 * c.scale, drawn.height), 2000 * c.scale * c.scale)
            << "interface pixels under the sea line";
        std::string first;
        EXPECT_EQ(differing(drawn, plain, mask, 0, drawn.height, first), 0)
            << "interface pixels swayed or tinted; first at " << first;
        emptyRoom();
    }
}

TEST_F(LayersPixelsTest, NothingOfTheBattleShowsOverPagesPanelsMessagesOrCredits)
{
    // Squares at the battle's depths are spread over the view while each screen shows; a page
    // (the lit projector's frame has no screen of its own behind it), a panel, a message or a
    // credits line hides them where it draws: there the frame is the frame with the world's
    // batches switched off. Around it the battle shows.
    struct Case {
        const char* what;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"results page", [this] { showResults(); }},
        {"unlock panel over the results page",
         [this] {
             showResults();
             auto panel = room->create<vo::MissionUnlockMsg>(0.0f, 0.0f);
             panel->showEvent(vo::UnlockEvent{0, 5, 56000}, "", "", "", "", true);
             stepsAt(kTitleView, 60);
         }},
        {"unlock panel over the title",
         [this] {
             showTitle();
             auto panel = room->create<vo::MissionUnlockMsg>(0.0f, 0.0f);
             panel->showEvent(vo::UnlockEvent{3, 0, 0}, "", "", "", "", true);
             stepsAt(kTitleView, 60);
         }},
        {"mission message",
         [this] {
             showTitle();
             vo::MissionText::show("COMPLETED: KILL 10 FIGHTERS IN TOTAL", 35.0f, 61.0f, 1);
             stepsAt(kTitleView, 25);
         }},
        {"credits",
         [this] {
             room->startGame();
             stepsAt(kTitleView, 2);
             room->create<vo::Credits>(0.0f, 0.0f);
             stepsAt(kTitleView, vo::Credits::kFirstLine + 4 * vo::Credits::kLineSteps);
             ASSERT_GT(room->count(vo::ObjectType::CreditText), 0) << "credits lines risen";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        if (HasFatalFailure())
            return;
        room->setViewOrigin(kTitleView);
        room->afterStep();
        battleOver(kTitleView);
        vo::shaderTime = 0.0f;
        room->update();
        const std::vector<bool> mask = interfaceMask();
        std::vector<bool> around(mask.size());
        for (size_t i = 0; i < mask.size(); ++i)
            around[i] = !mask[i];
        const Frame battle = render();
        const Frame behind = renderWithout(kWorldPasses);
        shot(battle, std::string("battle-") + c.what);
        std::string first;
        EXPECT_EQ(differing(battle, behind, mask, 0, battle.height, first), 0)
            << "the battle shows over it; first at " << first;
        EXPECT_GT(differing(battle, behind, around, 0, battle.height, first), 5000) << "the battle around it";
        emptyRoom();
    }
}

TEST_F(LayersPixelsTest, ACutsceneReplayedFromTheOptionsHidesTheRowsBehindItsBackdrop)
{
    // The options opened over the waiting title, the arrival replayed from them: its backdrop
    // lies in front of the rows and behind the presenter; the back hint, a heads-up text, is
    // drawn over the backdrop; the scene's pieces stand in front of all of them.
    showTitle();
    if (HasFatalFailure())
        return;
    room->create<vo::Options>(0.0f, 0.0f);
    const eng::Vector2f view = room->getViewOrigin();
    stepsAt(view, 10);
    auto cutscenes = room->create<vo::Cutscenes>(0.0f, 0.0f);
    cutscenes->play(0);
    stepsAt(view, 20);
    ASSERT_EQ(room->count(vo::ObjectType::Cutscenes), 1);
    const Frame drawn = render();
    shot(drawn, "cutscene-over-options");
    std::string first;

    // The rows and their outlines, the menu's texts: switched off, nothing changes.
    std::vector<std::shared_ptr<eng::Renderer>> rows;
    for (const auto& renderer : renderersOf({"menu"}))
        if (renderer != vo::menuSpriteBatch->getRenderer())
            rows.push_back(renderer);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(differing(drawn, renderWithout(rows), {}, 0, drawn.height, first), 0)
        << "a row of the options shows over the cutscene; first at " << first;

    // The presenter and the hint show over the backdrop, each where it stands.
    const auto presenter = renderersOf({"character"});
    const auto hint = renderersOf({"text"});
    ASSERT_FALSE(presenter.empty() || hint.empty());
    EXPECT_GT(differing(drawn, renderWithout(presenter), {}, 0, drawn.height, first), 2000) << "the presenter";
    EXPECT_GT(differing(drawn, renderWithout(hint), {}, 0, drawn.height, first), 100) << "the back hint";

    // Where a piece of the scene is drawn, neither of them shows.
    const Frame noPieces = renderWithout({"cutscene"});
    std::vector<bool> pieces(static_cast<size_t>(drawn.width) * drawn.height, false);
    for (int row = 0; row < drawn.height; ++row)
        for (int x = 0; x < drawn.width; ++x)
            pieces[static_cast<size_t>(row) * drawn.width + x] = drawn.at(x, row) != noPieces.at(x, row);
    ASSERT_GT(count(pieces, drawn.width, 0, drawn.height), 20000) << "the radar room's pieces";
    std::vector<std::shared_ptr<eng::Renderer>> both = presenter;
    both.insert(both.end(), hint.begin(), hint.end());
    EXPECT_EQ(differing(drawn, renderWithout(both), pieces, 0, drawn.height, first), 0)
        << "the presenter or the hint over a piece of the scene; first at " << first;
}

TEST_F(LayersPixelsTest, ThePlayersOwnPlaneReadsUnderTheWater)
{
    // The plane's body under the sea line at the player's depth, and the same sprite beside it at
    // an enemy's depth: the plane stands out from the water around it more than the enemy does.
    const auto body = vo::spriteSheet->getSprite("body_original");
    ASSERT_TRUE(body && !body->frames.empty());
    room->startGame();
    for (auto& ref : room->getObjectsOfType(vo::ObjectType::UVromer))
        if (auto sub = ref.lock())
            sub->destroy();
    const eng::Vector2f view(-300.0f, -100.0f);
    for (int palette : {0, 1, 2, 9}) {
        SCOPED_TRACE("palette " + std::to_string(palette));
        usePalette(palette);
        stepsAt(view, 3);
        auto planeAt = [&](float x, float depth) {
            vo::SpriteRecord record;
            record.x = x;
            record.y = 80.0f;
            record.width = static_cast<float>(body->width);
            record.height = static_cast<float>(body->height);
            record.scaleX = 2.0f;
            record.scaleY = 2.0f;
            record.atlasX = static_cast<float>(body->frames[0].first);
            record.atlasY = static_cast<float>(body->frames[0].second);
            record.depth = depth;
            vo::spriteBatch->add(record);
        };
        const auto frameWith = [&](bool planes) {
            room->setViewOrigin(view);
            room->afterStep();
            if (planes) {
                planeAt(-150.0f, 0.5031f);
                planeAt(50.0f, 0.503f);
            }
            vo::shaderTime = 0.0f;
            room->update();
            return render();
        };
        const Frame water = frameWith(false);
        const Frame planes = frameWith(true);
        shot(planes, "plane-under-water-" + std::to_string(palette));
        // Summed channel distance from the water, over the pixels each copy changed.
        auto contrast = [&](int x0) {
            long sum = 0;
            for (int row = 140; row < 220; ++row)
                for (int x = x0; x < x0 + 100; ++x) {
                    const Rgb a = planes.at(x, row), b = water.at(x, row);
                    sum += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                }
            return sum;
        };
        const long own = contrast(100);
        const long enemy = contrast(300);
        EXPECT_GT(enemy, 0) << "the enemy's copy shows";
        EXPECT_GT(own, enemy + enemy / 5) << "own plane " << own << ", enemy " << enemy;
    }
}

TEST_F(LayersPixelsTest, ReflectionDrawnOnlyWhereItShowsKeepsThePicture)
{
    // The reflection pass leaves out the quads whose mirror image lies wholly above where it
    // shows and draws only the rows under the sea line, as does the world's buffer; the sky draws
    // only the rows above the water; and the post passes draw without a depth test. With every
    // quad drawn and the pipeline's shortcuts off (no scissor, every renderer depth-tested) the
    // frame is the same, pixel for pixel: at view heights from the sky to under the sea, between
    // rows too, with squares of the battle under and over the sea line, in the window, at twice
    // its size and at a size whose rows fall between the view's units.
    room->startGame();
    std::shared_ptr<eng::Renderer> batch = vo::spriteBatch->getRenderer();
    ASSERT_TRUE(batch);
    render();
    eng::PipelineState* pipeline = vo::window->graphics().pipelineState();
    ASSERT_TRUE(pipeline);
    for (const eng::Vector2i size : {eng::Vector2i(600, 400), eng::Vector2i(1200, 800), eng::Vector2i(701, 467)}) {
        vo::window->setSize(size);
        for (const float top : {-900.0f, -380.0f, -250.5f, -200.0f, -120.0f, -40.25f, -1.3f, 0.0f, 30.0f}) {
            SCOPED_TRACE("window " + std::to_string(size.x()) + " x " + std::to_string(size.y()) + ", view top " +
                         std::to_string(top));
            const eng::Vector2f view(-300.0f, top);
            stepsAt(view, 2);
            room->setViewOrigin(view);
            room->afterStep();
            battleOver(view);
            vo::shaderTime = 0.0f;
            room->update();
            const Frame drawn = render();
            batch->addDefine("WHOLE_REFLECTION");
            pipeline->shortcuts = false;
            const Frame whole = render();
            pipeline->shortcuts = true;
            batch->removeDefine("WHOLE_REFLECTION");
            std::string first;
            EXPECT_EQ(differing(drawn, whole, {}, 0, drawn.height, first), 0) << "first at " << first;
        }
    }
}

} // namespace
