// World reactions: the player's horse is sent away again and again, and
// living people near the wolf flee from it.
#include "config/config.h"
#include "game/game_time.h"
#include "game/natives.h"
#include "game/ped_scratch.h"
#include "present/present.h"
#include "world/world.h"

WorldReactionState worldReactions;

void StartWorldReactions() {
    worldReactions.lastHorseRefreshTime = 0;
    worldReactions.lastFearScanTime = 0;
}

void StopWorldReactions() { worldReactions.horseHandle = 0; }

// The player's horse: the kept one while it exists (with keepCached), else
// the first query's when it exists, else whatever the second query gives.
// The result is also kept in horseHandle.
int32_t FindPlayerHorse(int32_t player, bool keepCached) {
    if (keepCached && worldReactions.horseHandle != 0 && EntityExists(worldReactions.horseHandle)) {
        return worldReactions.horseHandle;
    }
    worldReactions.horseHandle = FirstHorseQuery(player);
    if (worldReactions.horseHandle != 0 && EntityExists(worldReactions.horseHandle)) {
        return worldReactions.horseHandle;
    }
    worldReactions.horseHandle = SecondHorseQuery(player);
    return worldReactions.horseHandle;
}

// Once per tick: every HorseRefreshMilliseconds, sends the player's horse
// away from the wolf.
void UpdateHorseDismissal(uint32_t now, int32_t wolfPed) {
    if (!settings.WorldReactions.DismissHorse) return;
    if (!IntervalPassed(now, worldReactions.lastHorseRefreshTime,
                        static_cast<uint32_t>(settings.WorldReactions.HorseRefreshMilliseconds))) {
        return;
    }
    // A refresh time of 0 means never; a refresh at game time 0 is kept as 1.
    worldReactions.lastHorseRefreshTime = StoredTime(now);
    const int32_t player = PlayerIndex();
    const int32_t horse = FindPlayerHorse(player, true);
    if (horse == 0 || !EntityExists(horse)) return;
    SetPlayerHorseSwitch(player, 0);
    GivePedFleeTask(horse, wolfPed,
                    static_cast<float>(settings.WorldReactions.HorseDismissDistance));
    LogEvent("HORSE_DISMISSED", worldReactions.horseHandle,
             settings.WorldReactions.HorseDismissDistance, 0);
}

// Once per tick, right after the horse: every HumanReactionMilliseconds,
// gives every living person within the fear radius (height counts) a task to
// flee from the wolf.
void UpdateHumanFear(uint32_t now, int32_t wolfPed) {
    if (!settings.WorldReactions.HumansFearWolf) return;
    if (!IntervalPassed(now, worldReactions.lastFearScanTime,
                        static_cast<uint32_t>(settings.WorldReactions.HumanReactionMilliseconds))) {
        return;
    }
    // A scan time of 0 means never; a scan at game time 0 is kept as 1.
    worldReactions.lastFearScanTime = StoredTime(now);
    const Vector3 wolfPosition = EntityPosition(wolfPed);
    const float radius = static_cast<float>(settings.WorldReactions.HumanFearRadius);
    const float radiusSquared = radius * radius;
    const float fleeDistance = static_cast<float>(settings.WorldReactions.HumanFleeDistance);
    const int32_t count = FillPedScratch();
    for (int32_t index = 0; index < count; ++index) {
        const int32_t ped = pedScratch[index];
        if (ped == 0 || ped == wolfPed) continue;
        if (!EntityExists(ped)) continue;
        if (IsPedSkippedBySearches(ped)) continue;
        if (!IsPedHuman(ped)) continue;
        if (IsPedDead(ped)) continue;
        const Vector3 position = EntityPosition(ped);
        const float dx = position.x - wolfPosition.x;
        const float dy = position.y - wolfPosition.y;
        const float dz = position.z - wolfPosition.z;
        if (dx * dx + dy * dy + dz * dz > radiusSquared) continue;
        GivePedFleeTask(ped, wolfPed, fleeDistance);
    }
}
