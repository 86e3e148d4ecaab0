// World reactions: sending the player's horse away and making people flee.
#pragma once

#include <cstdint>

struct WorldReactionState {
    int32_t horseHandle;            // the player's horse as last found; 0 = none
    uint32_t lastHorseRefreshTime;  // ms; 0 = never
    uint32_t lastFearScanTime;      // ms; 0 = never
};
extern WorldReactionState worldReactions;

int32_t FindPlayerHorse(int32_t player, bool keepCached);
void UpdateHorseDismissal(uint32_t now, int32_t wolfPed);
void UpdateHumanFear(uint32_t now, int32_t wolfPed);
