// Arbitrary bytes as a name of a downloaded leaderboard row: what the statistics page draws is
// at most twenty bytes of the fonts' code page with no control byte, what it logs is at most
// twenty characters of valid UTF-8 on one line, and both say the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/framework/LeaderboardScores.h"
#include "game/screens/StatsScreen.h"

namespace {

bool control(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

// The number of characters of valid, shortest-form UTF-8 without surrogates; -1 otherwise.
int utf8Length(const std::string& text)
{
    int count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t extra = b < 0x80 ? 0 : (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : 9;
        if (extra == 9 || i + extra >= text.size())
            return -1;
        uint32_t point = extra == 0 ? b : b & (0x3f >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xc0) != 0x80)
                return -1;
            point = point << 6 | (c & 0x3f);
        }
        const uint32_t lowest[] = {0, 0x80, 0x800, 0x10000};
        if (point < lowest[extra] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return -1;
        i += extra + 1;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string shown = vo::StatsScreen::displayName(name);
    const std::string logged = vo::StatsScreen::logName(name);
    if (shown.size() > vo::LeaderboardScores::kNameLength)
        std::abort();
    for (char c : shown)
        if (control(static_cast<unsigned char>(c)))
            std::abort();
    for (char c : logged)
        if (control(static_cast<unsigned char>(c)))
            std::abort();
    const int characters = utf8Length(logged);
    if (characters < 0 || characters != static_cast<int>(shown.size()))
        std::abort();
    // Cleaning is done once: the cleaned name cleans to itself and draws the same.
    if (vo::StatsScreen::logName(logged) != logged || vo::StatsScreen::displayName(logged) != shown)
        std::abort();
    return 0;
}
