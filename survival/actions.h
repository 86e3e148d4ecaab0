// Pure pieces of the wolf's actions, shared by their steps and the unit tests.
#pragma once

#include <cstdint>

#include "host/native_invoker.h"

// Whether a ped at offset (from the wolf to the ped, metres) lies in the bite
// cone and strictly nearer than no more than limitSquared (square metres):
// not farther than the limit, not on top of the wolf, in front of it, and at
// an angle whose cosine to the unit forward direction is at least the square
// root of coneSquared.
bool BiteConeAccepts(Vector3 offset, Vector3 forward, float coneSquared, float limitSquared);

// The carcass class for a dead ped: Human when human, otherwise by its
// maximum health against the two at-most bounds (0 or less counts as 100).
uint32_t CarcassClassFor(bool human, int32_t maxHealth, int32_t smallMaxHealth,
                         int32_t mediumMaxHealth);

// A deadline at now + delayMs, kept away from 0, which means "none".
uint32_t DeadlineAfter(uint32_t now, uint32_t delayMs);

// True once the game time has reached the deadline: the signed difference
// now - deadline is 0 or more, so it holds across the timer's wrap.
bool DeadlineReached(uint32_t now, uint32_t deadline);

// A time to store where 0 means "never": now, or 1 when now is 0.
uint32_t StoredTime(uint32_t now);

// Truncates a float toward zero for the log, limiting out-of-range values and
// NaN (which gives 0) instead of leaving them undefined.
int32_t TruncateForLog(float value);
