// The game-time rules: the game timer is unsigned 32-bit milliseconds that wrap, and a stored
// time or deadline of 0 means none.
#pragma once

#include <cstdint>

// True when the interval (ms) has passed since last: last is 0 (never), or the unsigned
// difference now - last is at least the interval, so it holds across the timer's wrap.
bool IntervalPassed(uint32_t now, uint32_t last, uint32_t interval);

// A time to store where 0 means "never": now, or 1 when now is 0.
uint32_t StoredTime(uint32_t now);

// A deadline at now + delayMs, kept away from 0, which means "none".
uint32_t DeadlineAfter(uint32_t now, uint32_t delayMs);

// True once the game time has reached the deadline: the signed difference
// now - deadline is 0 or more, so it holds across the timer's wrap. A deadline of 0 is
// tested like any other: what "none" means (nothing pending, or no wait) is the caller's,
// so a caller that may hold 0 tests it first.
bool DeadlineReached(uint32_t now, uint32_t deadline);
