// The game-time rules across the timer's wrap and with a stored time of 0.
#include <gtest/gtest.h>

#include "game/game_time.h"

namespace {

struct IntervalCase {
    uint32_t now;
    uint32_t last;
    uint32_t interval;
    bool passed;
};

TEST(GameTime, IntervalPassedIsAtLeastTheIntervalAndZeroIsNever) {
    const IntervalCase cases[] = {
        {5000u, 1000u, 4000u, true},               // exactly the interval
        {4999u, 1000u, 4000u, false},              // one millisecond short
        {1000u, 1000u, 0u, true},                  // an interval of 0 has always passed
        {100u, 0u, 4000u, true},                   // never before: passed at once
        {0u, 0u, 0xFFFFFFFFu, true},               // whatever the interval
        {100u, 0xFFFFFFFFu - 1500u, 1601u, true},  // across the wrap: 1,601 ms
        {99u, 0xFFFFFFFFu - 1500u, 1601u, false},  // across the wrap: 1,600 ms
        {1u, 2u, 4000u, true},                     // a timer that went back counts as long ago
    };
    for (const IntervalCase& c : cases) {
        EXPECT_EQ(IntervalPassed(c.now, c.last, c.interval), c.passed)
            << "now " << c.now << " last " << c.last << " interval " << c.interval;
    }
}

struct DeadlineCase {
    uint32_t now;
    uint32_t deadline;
    bool reached;
};

TEST(GameTime, DeadlineReachedIsTheSignedDifference) {
    const DeadlineCase cases[] = {
        {15500u, 15500u, true},    {15499u, 15500u, false}, {15501u, 15500u, true},
        {0xFFFFFFF0u, 20u, false},  // deadline past the wrap, not yet there
        {20u, 20u, true},           // reached after the wrap
        {5u, 0xFFFFFFF0u, true},    // the time wrapped past the deadline
        {0x7FFFFFFFu, 0u, true},    // up to 2^31 - 1 ms past the deadline: reached
        {0x80000000u, 0u, false},   // 2^31 ms apart: the deadline counts as ahead
    };
    for (const DeadlineCase& c : cases) {
        EXPECT_EQ(DeadlineReached(c.now, c.deadline), c.reached)
            << "now " << c.now << " deadline " << c.deadline;
    }
}

}  // namespace
