// World reactions: sending the player's horse away and making people flee.
#pragma once

#include <cstdint>

struct WorldReactionState {
    int32_t horseHandle;            // the player's horse as last found; 0 = none
    uint32_t lastHorseRefreshTime;  // ms; 0 = never
    uint32_t lastFearScanTime;      // ms; 0 = never
};
extern WorldReactionState worldReactions;

// Switch-on: the horse refresh and the fear scan run at the first tick. The kept horse is
// left to FindPlayerHorse, which the switch-on calls before.
void StartWorldReactions();
// Switch-off: forgets the kept horse. The pause keeps it, since it leaves the horse alone.
void StopWorldReactions();
int32_t FindPlayerHorse(int32_t player, bool keepCached);
void UpdateHorseDismissal(uint32_t now, int32_t wolfPed);
void UpdateHumanFear(uint32_t now, int32_t wolfPed);
