// The game-time rules shared by every timed step: intervals, stored times and deadlines.
#include "game/game_time.h"

bool IntervalPassed(uint32_t now, uint32_t last, uint32_t interval) {
    return last == 0 || now - last >= interval;
}

uint32_t StoredTime(uint32_t now) { return now == 0 ? 1u : now; }

// now + delayMs with 32-bit wrap; a sum that lands on 0 becomes 1.
uint32_t DeadlineAfter(uint32_t now, uint32_t delayMs) {
    const uint32_t deadline = now + delayMs;
    return deadline == 0 ? 1u : deadline;
}

bool DeadlineReached(uint32_t now, uint32_t deadline) {
    return static_cast<int32_t>(now - deadline) >= 0;
}
