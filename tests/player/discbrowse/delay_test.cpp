#include "player/discbrowse/disc/delay.h"

#include <gtest/gtest.h>

namespace tessaly::discbrowse {
namespace {

TEST(DelayFromText, TakesWholeSecondsUpToAnHour)
{
    const struct {
        const char* text;
        bool accepted;
        int delayMs;
    } cases[] = {{"4", true, 4000},  {"0", true, 10},  {"3600", true, 3600000}, {"2.9", true, 2000},
                 {"3601", false, 0}, {"-1", false, 0}, {"", true, 10}};
    for (const auto& sample : cases) {
        int delayMs = 0;
        EXPECT_EQ(DelayFromText(sample.text, delayMs), sample.accepted) << sample.text;
        if (sample.accepted) {
            EXPECT_EQ(delayMs, sample.delayMs) << sample.text;
        }
    }
}

} // namespace
} // namespace tessaly::discbrowse
