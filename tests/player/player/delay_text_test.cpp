// The slide show's delay as typed into the Options dialog and shown there.

#include "player/player/core/delay_text.h"

#include <gtest/gtest.h>

namespace tessaly::player {
namespace {

TEST(DelayText, ReadsSecondsToTheHundredth)
{
    const struct {
        const char* text;
        std::optional<int> ms;
    } cases[] = {
        {"2.345", 2350},
        {"3600.001", 3'600'000},
        {"3601", std::nullopt},
        {"-1", std::nullopt},
        {"0", 1},
        {"5", 5000},
        {"junk", 1},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.text);
        EXPECT_EQ(DelayFromText(sample.text), sample.ms);
    }
}

TEST(DelayText, ShowsWholeSecondsPlainly)
{
    EXPECT_EQ(DelayText(5000), "5");
    EXPECT_EQ(DelayText(2350), "2.35");
    EXPECT_EQ(DelayText(1), "0"); // the stand-in for no delay at all
}

} // namespace
} // namespace tessaly::player
