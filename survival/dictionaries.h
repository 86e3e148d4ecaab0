// The wolf's animations: dictionary names per model family, animation names, durations and flags.
#pragma once

#include <cstdint>

// One animation the wolf's actions play. The dictionary is chosen by the wolf's model
// family at each use (WolfDictionary); a duration of -1 sets no time limit; flags 1 mark
// the loops that their callers keep alive.
struct WolfAnimation {
    const char* defaultDictionary;  // the default wolf model, and any other model
    const char* mediumDictionary;   // the medium wolf model
    const char* smallDictionary;    // the small wolf model
    const char* animation;
    int32_t durationMs;  // ms; -1 = no limit
    int32_t flags;
};

// Lowering into the hunting stance.
constexpr WolfAnimation kStanceEnterAnimation = {
    .defaultDictionary = "amb_creature_mammal@world_wolf_resting@stand_enter",
    .mediumDictionary = "amb_creature_mammal@world_wolf_resting@wolf_medium@stand_enter",
    .smallDictionary = "amb_creature_mammal@world_wolf_resting@wolf_small@stand_enter",
    .animation = "enter",
    .durationMs = 1200,
    .flags = 2,
};

// Lying in the hunting stance (a loop).
constexpr WolfAnimation kStanceLyingAnimation = {
    .defaultDictionary = "amb_creature_mammal@world_wolf_resting@base",
    .mediumDictionary = "amb_creature_mammal@world_wolf_resting@wolf_medium@base",
    .smallDictionary = "amb_creature_mammal@world_wolf_resting@wolf_small@base",
    .animation = "base",
    .durationMs = -1,
    .flags = 1,
};

// Rising from the hunting stance.
constexpr WolfAnimation kStanceExitAnimation = {
    .defaultDictionary = "amb_creature_mammal@world_wolf_resting@stand_exit",
    .mediumDictionary = "amb_creature_mammal@world_wolf_resting@wolf_medium@stand_exit",
    .smallDictionary = "amb_creature_mammal@world_wolf_resting@wolf_small@stand_exit",
    .animation = "exit",
    .durationMs = 1100,
    .flags = 2,
};

// Drinking (a loop).
constexpr WolfAnimation kDrinkingAnimation = {
    .defaultDictionary = "amb_creature_mammal@world_wolf_drinking@base",
    .mediumDictionary = "amb_creature_mammal@world_wolf_drinking@wolf_medium@base",
    .smallDictionary = "amb_creature_mammal@world_wolf_drinking@wolf_small@base",
    .animation = "base",
    .durationMs = -1,
    .flags = 1,
};

// Feeding on a carcass (a loop).
constexpr WolfAnimation kFeedingAnimation = {
    .defaultDictionary = "amb_creature_mammal@world_wolf_eat_corpse@idle0",
    .mediumDictionary = "amb_creature_mammal@world_wolf_eat_corpse@wolf_medium@idle0",
    .smallDictionary = "amb_creature_mammal@world_wolf_eat_corpse@wolf_small@idle0",
    .animation = "idle_d",
    .durationMs = -1,
    .flags = 1,
};

// The bite.
constexpr WolfAnimation kBiteAnimation = {
    .defaultDictionary = "creatures_mammal@wolf@melee@attacks@streamed_core",
    .mediumDictionary = "creatures_mammal@wolf_medium@melee@attacks@streamed_core",
    .smallDictionary = "creatures_mammal@wolf_small@melee@attacks@streamed_core",
    .animation = "attack",
    .durationMs = -1,
    .flags = 0,
};

// The howl.
constexpr WolfAnimation kHowlAnimation = {
    .defaultDictionary = "amb_creature_mammal@world_wolf_howling@idle0",
    .mediumDictionary = "amb_creature_mammal@world_wolf_howling@wolf_medium@idle0",
    .smallDictionary = "amb_creature_mammal@world_wolf_howling@wolf_small@idle0",
    .animation = "idle_d",
    .durationMs = 4200,
    .flags = 0,
};

// The dictionary of an animation for the ped's current model family.
const char* AnimationDictionary(int32_t ped, const WolfAnimation& animation);

// How PlayWolfAnimation treats an animation that the ped may already be playing.
enum class AnimationStart {
    Always,                // starts it whatever the ped plays
    UnlessPlaying,         // loads, then starts it only when the ped is not playing it
    UnlessPlayingAskFirst  // asks first, and loads and starts it only when not playing
};

// Plays one of the wolf's animations on the ped, in the dictionary of the ped's model
// family, once that dictionary is loaded (LoadAnimDictionary, which may wait up to
// 2,500 ms). Returns whether the dictionary loaded, true also when the animation was
// left playing; with UnlessPlayingAskFirst, true when it was playing without a load.
bool PlayWolfAnimation(int32_t ped, const WolfAnimation& animation, AnimationStart start);
