// Optional observers of a run, for tools that check the world while it plays (soak, fault sweeps).
#pragma once

#include <cstdint>

// Called after every frame, once the scripts have waited; null = none.
using FrameObserver = void (*)();
// Called for every native the plug-in calls, before the simulator answers it;
// null = none. The observer may change the world (make a ped vanish).
using NativeObserver = void (*)(uint64_t hash);

extern FrameObserver frameObserver;
extern NativeObserver nativeObserver;
