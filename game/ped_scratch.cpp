// The shared ped buffer, filled from the hook.
#include "game/ped_scratch.h"

#include "game/script_hook.h"

int32_t pedScratch[kPedScratchCapacity];

int32_t FillPedScratch() {
    const int32_t count = worldGetAllPeds(pedScratch, kPedScratchCapacity);
    if (count <= 0) return 0;
    return count < kPedScratchCapacity ? count : kPedScratchCapacity;
}
