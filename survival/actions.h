// Pure pieces of the wolf's actions, shared by their steps and the unit tests.
#pragma once

#include <cstdint>

#include "game/game_time.h"
#include "game/native_invoker.h"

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

// Truncates a float toward zero into the whole number that the log, the state
// file and the status line record, limiting out-of-range values to the largest
// float below 2^31 (either sign) and NaN to 0 instead of leaving them undefined.
int32_t TruncateForLog(float value);
