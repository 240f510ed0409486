// The start-up dialogs as the real program draws them in its window, read back pixel by pixel
// while each one waits for the player: at 1x, 2x and 3x the window, in the palette of a first
// start and in an inverted one, every dialog shows whole over the striped backdrop. Its frame
// (the title tab included) shows in its art's colours, its title, lines and prompt are drawn
// on it, its disk icon shows, and the stripes run down the view's margins from top to bottom.
// With VOLANDROS_SHOTS naming a folder, every frame read is written there (PPM) for a look.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TextBoxes.h"
#include "engine/Window.h"
#include "game/app/Volandros.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/hud/Text.h"
#include "game/screens/MissionUnlockMsg.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

namespace {

using testpixels::bytesOf;
using testpixels::near;
using testpixels::Rgb;
using textboxes::Box;

// A menu sprite's first frame as palette indices (-1 where it draws nothing), placed on the view
// the way the sprite batch places it.
struct IndexedArt {
    explicit IndexedArt(const std::string& name) : sprite(textboxes::menuSprite(name)) {}
    int at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= sprite.w || y >= sprite.h)
            return -1;
        const uint8_t grey = sprite.grey[static_cast<size_t>(y) * sprite.w + x];
        return grey == 0 ? -1 : (grey - 16) / 32;
    }
    textboxes::MenuSprite sprite;
};

// What one dialog showed at one window scale, in words; empty when it showed whole.
struct Reading {
    std::string title;
    int scale = 1;
    std::string faults;
};

class SplashPixelsTest : public testenv::ProgramRunTest {
protected:
    // The program started on the assembled data root, its start-up dialogs each read back at
    // every window scale and then answered with fire; the start-up over.
    void startReadingDialogs()
    {
        app = std::make_shared<vo::Volandros>(testenv::builtDataDir() + "/");
        app->setSleeper([this](float seconds) {
            testenv::SteppingClock::passStartUpSleep(seconds);
            onFrame();
        });
        testenv::SteppingClock::perRead = testenv::SteppingClock::kStartUpPerRead;
        app->start();
        testenv::SteppingClock::perRead = 0;
        app->setSleeper([](float) {});
        held->keys.clear();
        if (vo::window)
            vo::window->setSize(eng::Vector2i(600, 400));
    }

    // After every start-up frame: a new dialog is read back at each scale in turn, a few frames
    // after the window took that size, then fire is pressed and let go.
    void onFrame()
    {
        const std::shared_ptr<vo::Room> room = vo::currentRoom;
        const auto dialog =
            room ? std::dynamic_pointer_cast<vo::MissionUnlockMsg>(room->findFirst(vo::ObjectType::MissionUnlockMsg))
                 : nullptr;
        if (!dialog || !dialog->titleText) {
            held->keys.clear();
            return;
        }
        if (dialog != current.lock()) {
            current = dialog;
            scaleIndex = 0;
            frames = 0;
            held->keys.clear();
            vo::window->setSize(eng::Vector2i(600, 400));
        }
        ++frames;
        if (scaleIndex < 3 && frames == kSettleFrames) {
            const int scale = scaleIndex + 1;
            readings.push_back({dialog->titleText->getText(), scale, faultsOf(*room, *dialog, scale)});
            if (++scaleIndex < 3)
                vo::window->setSize(eng::Vector2i(600 * (scale + 1), 400 * (scale + 1)));
            frames = 0;
        } else if (scaleIndex == 3) {
            // Held for one frame, then let go: a fire release answers the dialog.
            if (frames == 1)
                held->keys = {SDLK_x};
            else
                held->keys.clear();
        }
    }

    // The frame just drawn, compared with what the dialog should show at that scale.
    std::string faultsOf(const vo::Room& room, const vo::MissionUnlockMsg& dialog, int scale)
    {
        const testpixels::Frame frame = testpixels::Frame::read(600 * scale, 400 * scale);
        if (const char* folder = std::getenv("VOLANDROS_SHOTS")) {
            std::string name = dialog.titleText->getText();
            const auto notAlphanumeric = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); };
            std::replace_if(name.begin(), name.end(), notAlphanumeric, '_');
            frame.writePpm((std::string(folder) + "/startup_" + name + "_" + std::to_string(scale) + "x_palette" +
                            std::to_string(vo::gameData ? vo::gameData->lastColorPaletteID() : 0) + ".ppm")
                               .c_str());
        }
        const eng::Vector2f origin = room.getViewOrigin();
        const vo::Palette palette = vo::getCurrentPalette();
        // The window pixel in the middle of a view pixel.
        const auto shown = [&](float viewX, float viewY) {
            const int x = static_cast<int>((viewX - origin.x()) * static_cast<float>(scale));
            const int y = static_cast<int>((viewY - origin.y()) * static_cast<float>(scale));
            return x < 0 || y < 0 || x >= frame.width || y >= frame.height ? Rgb{-100, -100, -100} : frame.at(x, y);
        };
        std::ostringstream faults;

        // What lies on the frame: the texts (with their shadows and rings) and where each stands,
        std::vector<std::pair<std::string, Box>> covers;
        for (const std::shared_ptr<vo::Text>& text :
             {dialog.titleText, dialog.hintText, dialog.hintLine2, dialog.hintLine3, dialog.promptText})
            if (text && text->getText().find_first_not_of(' ') != std::string::npos) {
                Box box = textboxes::shownOf(*text).box;
                box = {box.left - 3.0f, box.top - 3.0f, box.right + 3.0f, box.bottom + 3.0f};
                covers.emplace_back(text->getText(), box);
            }
        // and the icon's rectangle (no words). The frame shows under none of them.
        const IndexedArt iconArt("save_icon");
        if (dialog.icon) {
            const eng::Vector2f at = dialog.icon->getPosition();
            const float left = at.x() - iconArt.sprite.pivotX, top = at.y() - iconArt.sprite.pivotY;
            covers.emplace_back("", Box{left, top, left + static_cast<float>(iconArt.sprite.w),
                                       top + static_cast<float>(iconArt.sprite.h)});
        }
        const auto covered = [&](float x, float y) {
            return std::any_of(covers.begin(), covers.end(), [&](const auto& t) {
                return x >= t.second.left && x < t.second.right && y >= t.second.top && y < t.second.bottom;
            });
        };

        // A sprite's drawn pixels in their palette colours (those covered left out); of
        // the rows above `splitRow` and of all rows, the share that shows as drawn.
        struct Match {
            int top = 0, topShown = 0, all = 0, allShown = 0;
        };
        const auto compare = [&](const IndexedArt& art, eng::Vector2f at, int splitRow, bool checkCovered) {
            Match m;
            const float left = at.x() - art.sprite.pivotX, top = at.y() - art.sprite.pivotY;
            for (int r = 0; r < art.sprite.h; ++r)
                for (int c = 0; c < art.sprite.w; ++c) {
                    const int index = art.at(c, r);
                    const float x = left + static_cast<float>(c) + 0.5f, y = top + static_cast<float>(r) + 0.5f;
                    if (index < 0 || (checkCovered && covered(x, y)))
                        continue;
                    const bool same = near(shown(x, y), bytesOf(palette[static_cast<size_t>(index)]));
                    ++m.all;
                    m.allShown += same;
                    if (r < splitRow) {
                        ++m.top;
                        m.topShown += same;
                    }
                }
            return m;
        };
        const auto share = [](int shownCount, int count) { return count == 0 ? 0.0 : double(shownCount) / count; };

        // The frame, whose title tab is its upper rows: in its art's colours all over.
        const IndexedArt frameArt("unlock_mission_frame");
        const Match framed = compare(frameArt, dialog.getPosition(), 44, true);
        if (share(framed.topShown, framed.top) < 0.97)
            faults << "the frame's upper 44 rows (its title tab) show " << framed.topShown << " of " << framed.top
                   << " pixels in the art's colours; ";
        if (share(framed.allShown, framed.all) < 0.97)
            faults << "the frame shows " << framed.allShown << " of " << framed.all << " pixels in the art's colours; ";

        // The disk icon in its art's colours.
        if (!dialog.icon) {
            faults << "no icon; ";
        } else {
            const Match icon = compare(iconArt, dialog.icon->getPosition(), 0, false);
            if (icon.all < 50 || share(icon.allShown, icon.all) < 0.9)
                faults << "the icon shows " << icon.allShown << " of " << icon.all << " pixels in the art's colours; ";
        }

        // Each text draws: inside its box, pixels other than the frame's own colours there.
        for (const auto& [words, box] : covers) {
            if (words.empty())
                continue;
            int drawn = 0, count = 0;
            const eng::Vector2f at = dialog.getPosition();
            const float left = at.x() - frameArt.sprite.pivotX, top = at.y() - frameArt.sprite.pivotY;
            for (float y = box.top + 0.5f; y < box.bottom; y += 1.0f)
                for (float x = box.left + 0.5f; x < box.right; x += 1.0f) {
                    const int c = static_cast<int>(x - left), r = static_cast<int>(y - top);
                    const int index = frameArt.at(c, r);
                    if (index < 0)
                        continue;
                    ++count;
                    drawn += !near(shown(x, y), bytesOf(palette[static_cast<size_t>(index)]));
                }
            const int wanted = static_cast<int>(words.size()) * 6;
            if (drawn < wanted)
                faults << "\"" << words << "\" changes " << drawn << " of " << count
                       << " pixels of the frame under it, expected " << wanted << " or more; ";
        }

        // The backdrop: the stripes over the background colour down both margins, the same
        // colours in the view's upper quarter as in its lower one.
        const auto coloursIn = [&](float y0, float y1) {
            std::set<Rgb> seen;
            for (float y = y0 + 0.5f; y < y1; y += 1.0f)
                for (float x : {origin.x() + 20.5f, origin.x() + 90.5f, origin.x() + 510.5f, origin.x() + 580.5f})
                    seen.insert(shown(x, y));
            return seen;
        };
        const std::set<Rgb> upper = coloursIn(origin.y(), origin.y() + 100.0f);
        const std::set<Rgb> lower = coloursIn(origin.y() + 300.0f, origin.y() + 400.0f);
        if (upper.size() < 2 || upper != lower)
            faults << "the margins show " << upper.size() << " colours in the view's upper quarter and " << lower.size()
                   << " in its lower one, expected the same stripes in both; ";
        return faults.str();
    }

    static constexpr int kSettleFrames = 4;
    std::weak_ptr<vo::MissionUnlockMsg> current;
    int scaleIndex = 0;
    int frames = 0;
    std::vector<Reading> readings;
};

// The dialogs read, one line each: title and scale, and what was wrong.
std::string describe(const std::vector<Reading>& readings)
{
    std::string out;
    for (const Reading& r : readings)
        out += r.title + " at " + std::to_string(r.scale) + "x: " + (r.faults.empty() ? "whole" : r.faults) + "\n";
    return out;
}

std::vector<std::string> titlesRead(const std::vector<Reading>& readings)
{
    std::vector<std::string> titles;
    // A dialog shown again (the autosave notice after a loaded record's timer) counts once.
    for (const Reading& r : readings)
        if (r.scale == 1 && (titles.empty() || titles.back() != r.title))
            titles.push_back(r.title);
    return titles;
}

TEST_F(SplashPixelsTest, EveryStartUpDialogShowsWholeAtEachWindowScale)
{
    // A first start: no save file, the first palette.
    startReadingDialogs();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    EXPECT_EQ(titlesRead(readings), (std::vector<std::string>{"CREATE SAVE FILE", "SAVE FILE CREATED", "AUTOSAVE"}))
        << describe(readings);
    for (const Reading& r : readings)
        EXPECT_EQ(r.faults, "") << r.title << " at " << r.scale << "x";

    // The next start loads the record, now in an inverted palette.
    ASSERT_TRUE(vo::gameData);
    vo::gameData->lastColorPaletteID() = 9;
    app->end();
    app.reset();
    readings.clear();
    current.reset();
    startReadingDialogs();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    EXPECT_EQ(titlesRead(readings), (std::vector<std::string>{"LOADED SAVE FILE", "AUTOSAVE"})) << describe(readings);
    for (const Reading& r : readings)
        EXPECT_EQ(r.faults, "") << r.title << " at " << r.scale << "x";
}

} // namespace
