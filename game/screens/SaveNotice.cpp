/*
 * Builds the save-file notices from the dialog table and puts them on screen as a free-dialog
 * panel. told picks among three dialogs in a fixed order of cases. Paths are fitted to the panel's
 * line width with the current font, measured in pen advance.
 */
#include "game/screens/SaveNotice.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/BitmapFont.h"
#include "game/hud/TextBuilder.h"
#include "game/screens/MissionUnlockMsg.h"

namespace vo {

namespace {

constexpr const char* kLineFont = "gfx/fonts/fntm.fnt";

int64_t advance(const ext::BitmapFont& font, const std::string& text)
{
    // Sums each byte's glyph advance; bytes without a glyph add nothing. The cast to uint8_t keeps
    // bytes above 127 from being looked up as negative codes.
    int64_t width = 0;
    for (const char byte : text)
        if (const ext::BitmapGlyph* glyph = font.glyphFor(static_cast<uint8_t>(byte)))
            width += glyph->xadvance;
    return width;
}

// A path as a dialog line; whole when no font is at hand to measure it.
std::string pathLine(const std::string& path)
{
    if (!textBuilder)
        return SaveNotice::fitPath(ext::BitmapFont(), path, SaveNotice::kLineWidth);
    return SaveNotice::fitPath(textBuilder->font(resourceManager, kLineFont), path, SaveNotice::kLineWidth);
}

// The dialog `inTheWay` naming the entry in the way of the last save and why it stays, when
// there is one; otherwise the dialog of the failure's kind: no space, or the folder.
SplashDialog told(SplashDialog::Id inTheWay, SplashDialog::Id noSpace, SplashDialog::Id folder)
{
    // An entry in the way wins over lack of space, and lack of space over the folder case.
    if (gameData && !gameData->blockedEntry().empty())
        return SplashDialog::get(inTheWay)
            .with(SplashDialog::kEntryMark, pathLine(gameData->blockedEntry()))
            .with(SplashDialog::kReasonMark, std::strerror(gameData->lastSaveError()));
    if (gameData && gameData->isOutOfSpace())
        return SplashDialog::get(noSpace).withKilobytes(gameData->getRequiredSpace() / 1024u);
    return SplashDialog::get(folder).with(SplashDialog::kFolderMark, pathLine(GameData::saveFolder()));
}

} // namespace

SplashDialog SaveNotice::unavailable()
{
    return told(SplashDialog::CanNotSaveInTheWay, SplashDialog::NoSpace, SplashDialog::CanNotSave);
}

SplashDialog SaveNotice::notSaved()
{
    return told(SplashDialog::NotSavedInTheWay, SplashDialog::NotSavedNoSpace, SplashDialog::NotSaved);
}

SplashDialog SaveNotice::repaired(const std::string& kept)
{
    if (kept.empty())
        return SplashDialog::get(SplashDialog::RepairedNotKept);
    // Only the name after the last slash is shown: "/a/b/save.bak" gives "save.bak", and a name
    // with no slash is kept whole.
    const size_t slash = kept.rfind('/');
    return SplashDialog::get(SplashDialog::Repaired)
        .with(SplashDialog::kFileMark, slash == std::string::npos ? kept : kept.substr(slash + 1));
}

std::shared_ptr<MissionUnlockMsg> SaveNotice::show(const SplashDialog& dialog)
{
    if (!currentRoom)
        return nullptr;
    std::shared_ptr<MissionUnlockMsg> panel = currentRoom->create<MissionUnlockMsg>(0.0f, 0.0f);
    // The event's two numbers are 0; the panel takes its title, lines and prompt flag from the
    // dialog.
    panel->showEvent(UnlockEvent{UnlockEvent::FreeDialog, 0, 0}, dialog.title, dialog.lines[0], dialog.lines[1],
                     dialog.lines[2], dialog.prompt);
    return panel;
}

std::string SaveNotice::fitPath(const ext::BitmapFont& font, const std::string& path, int maxWidth)
{
    std::string shown = path;
    // Trailing slashes go, but a lone "/" is kept.
    while (shown.size() > 1 && shown.back() == '/')
        shown.pop_back();
    // A HOME of "/" is skipped, since every absolute path would start with it. The path must
    // continue past HOME with a slash, so HOME itself is not shortened.
    if (const char* home = std::getenv("HOME"); home && *home && std::string(home) != "/") {
        const std::string prefix = std::string(home) + "/";
        if (shown.compare(0, prefix.size(), prefix) == 0)
            shown = "~/" + shown.substr(prefix.size());
    }
    if (advance(font, shown) <= maxWidth)
        return shown;
    // The last names that fit; the last one alone when even it is too wide.
    const std::string elided = ".../";
    size_t cut = shown.rfind('/');
    // With no slash, the loop below is skipped and ".../" is put before the whole name.
    std::string tail = cut == std::string::npos ? shown : shown.substr(cut + 1);
    // Grows the tail leftward one name at a time while ".../" plus it fits. For "/a/b/c" the tail
    // can reach "a/b/c" but never the leading slash, because the loop stops at cut 0.
    while (cut != std::string::npos && cut > 0) {
        const size_t previous = shown.rfind('/', cut - 1);
        const std::string longer = shown.substr(previous == std::string::npos ? 0 : previous + 1);
        if (advance(font, elided + longer) > maxWidth)
            break;
        tail = longer;
        cut = previous;
    }
    return elided + tail;
}

} // namespace vo
