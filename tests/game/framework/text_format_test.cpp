// Text made from the game's numbers: play time in steps shown as hours, minutes and seconds.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "game/framework/TextFormat.h"

TEST(TextFormat, FormatTimeShowsHoursMinutesAndSecondsOfSteps)
{
    const struct {
        uint32_t steps;
        const char* shown;
    } cases[] = {
        {0, "0:00:00"},        {29, "0:00:00"},          {30, "0:00:01"},      {1799, "0:00:59"},
        {1800, "0:01:00"},     {107999, "0:59:59"},      {108000, "1:00:00"},  {1000000, "9:15:33"},
        {1080000, "10:00:00"}, {UINT32_MAX, "39768:12:56"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vo::formatTime(c.steps), c.shown) << "steps " << c.steps;
}
