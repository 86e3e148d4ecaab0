// The one buffer of ped handles that the carcass search, the bite search and the fear
// scan each fill from the hook's worldGetAllPeds before use.
#pragma once

#include <cstdint>

constexpr int kPedScratchCapacity = 512;

extern int32_t pedScratch[kPedScratchCapacity];

// Fills pedScratch from the world; returns how many handles to read: min(count, capacity),
// and 0 when the world reports none (or a negative count).
int32_t FillPedScratch();
