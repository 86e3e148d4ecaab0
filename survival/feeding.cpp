// Feeding on carcasses: the carcass table, the shared ped buffer, the carcass
// search and the feed/drink control.
#include <atomic>

#include "config/config.h"
#include "game/natives.h"
#include "present/present.h"
#include "survival/actions.h"
#include "survival/dictionaries.h"
#include "survival/survival.h"

CarcassTable carcassTable;
FeedState feedState;

// Share of the settings' maxima that a carcass of each class holds, in percent.
struct CarcassShares {
    int32_t food;
    int32_t healing;
};

// The name of a carcass class as the feeding message shows it; any value
// above Medium reads as Large.
static const char* CarcassClassName(uint32_t carcassClass) {
    switch (carcassClass) {
        case kCarcassHuman:
            return "human remains";
        case kCarcassSmall:
            return "small-game carcass";
        case kCarcassMedium:
            return "medium-game carcass";
        default:
            return "large-game carcass";
    }
}

static CarcassShares SharesOf(uint32_t carcassClass) {
    switch (carcassClass) {
        case kCarcassHuman:
            return {settings.Feeding.HumanFoodPercent, settings.Feeding.HumanHealthRecoveryPercent};
        case kCarcassSmall:
            return {settings.Feeding.SmallAnimalFoodPercent,
                    settings.Feeding.SmallAnimalHealthRecoveryPercent};
        case kCarcassMedium:
            return {settings.Feeding.MediumAnimalFoodPercent,
                    settings.Feeding.MediumAnimalHealthRecoveryPercent};
        default:
            return {settings.Feeding.LargeAnimalFoodPercent,
                    settings.Feeding.LargeAnimalHealthRecoveryPercent};
    }
}

// Empties every carcass entry and ends the current feeding spell. Called at
// start-up, when wolf mode is switched on or off, and on a new life.
void ResetCarcassTable() {
    for (CarcassEntry& entry : carcassTable.entries) {
        entry.ped = 0;
        entry.food = 0.0f;
        entry.healthPool = 0.0f;
        entry.carcassClass = kCarcassSmall;
    }
    carcassTable.current = 0;
    carcassTable.feedHealCarry = 0.0f;
}

// Chooses the class of a dead ped by the game's human test and its maximum
// health (a maximum of 0 or less counts as 100).
static uint32_t CarcassClassOf(int32_t ped) {
    if (IsPedHuman(ped)) return kCarcassHuman;
    return CarcassClassFor(false, PedMaxHealth(ped), settings.Feeding.SmallAnimalMaxHealth,
                           settings.Feeding.MediumAnimalMaxHealth);
}

// The index of the ped's carcass entry, -1 when it has none.
static int32_t CarcassEntryOf(int32_t ped) {
    for (int32_t index = 0; index < kCarcassSlots; ++index) {
        if (carcassTable.entries[index].ped == ped) return index;
    }
    return -1;
}

// The first free slot of the carcass table (empty, or its ped gone from the
// game), -1 when all 40 hold peds that still exist.
static int32_t FreeCarcassSlot() {
    for (int32_t index = 0; index < kCarcassSlots; ++index) {
        const int32_t held = carcassTable.entries[index].ped;
        if (held == 0 || !EntityExists(held)) return index;
    }
    return -1;
}

// The slot a new carcass takes when no slot is free: game timer mod 40,
// whatever it held.
static int32_t EvictedCarcassSlot() {
    return static_cast<int32_t>(GameTimer() % static_cast<uint32_t>(kCarcassSlots));
}

// The squared straight-line distance of two positions, square metres.
static float DistanceSquared(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// The slot a new carcass within reach takes when every slot holds a ped that
// still exists: searching from game timer mod 40, the first whose ped is no
// longer dead or lies beyond the feeding range (rangeSquared, square metres,
// from the wolf's position). -1 when every slot holds a dead ped within reach:
// such an entry is never taken, or the carcass being eaten (or one already
// picked clean) would come back with full food, and two new carcasses would
// take the one slot from each other on every tick.
static int32_t TakeableCarcassSlot(Vector3 wolfPosition, float rangeSquared) {
    const int32_t start = EvictedCarcassSlot();
    for (int32_t step = 0; step < kCarcassSlots; ++step) {
        const int32_t index = (start + step) % kCarcassSlots;
        const int32_t held = carcassTable.entries[index].ped;
        if (!IsPedDead(held)) return index;
        if (DistanceSquared(EntityPosition(held), wolfPosition) > rangeSquared) return index;
    }
    return -1;
}

// Writes a new entry for the ped into the slot, with full food and healing
// for its class, and logs CARCASS_CLASSIFIED. Returns the slot.
static int32_t WriteCarcassEntry(int32_t ped, int32_t slot) {
    const uint32_t carcassClass = CarcassClassOf(ped);
    const CarcassShares shares = SharesOf(carcassClass);
    CarcassEntry& entry = carcassTable.entries[slot];
    entry.ped = ped;
    entry.carcassClass = carcassClass;
    entry.food = static_cast<float>(settings.Wolf.MaxHunger * shares.food) / 100.0f;
    entry.healthPool = static_cast<float>(settings.Wolf.MaxHealth * shares.healing);
    LogEvent("CARCASS_CLASSIFIED", ped, static_cast<int32_t>(carcassClass), shares.food);
    return slot;
}

// Finds the ped's carcass entry, or creates it with full food and healing in
// the first free slot (empty, or its ped gone from the game); with no free
// slot the entry at game timer mod 40 is overwritten. Returns its index.
int32_t ClassifyCarcass(int32_t ped) {
    // A known carcass needs no existence tests: look for it first.
    const int32_t known = CarcassEntryOf(ped);
    if (known >= 0) return known;
    int32_t slot = FreeCarcassSlot();
    if (slot < 0) slot = EvictedCarcassSlot();
    return WriteCarcassEntry(ped, slot);
}

// The nearest dead ped with food left within the feeding range, 0 when none.
// Classifies the dead peds it meets, near or far, while the carcass table has
// a free slot. Once all 40 slots hold peds that still exist, a carcass that is
// new to the table is classified only when it lies within the feeding range,
// and only into the slot of a carcass that is out of reach or no longer dead;
// when there is none it is passed over this tick. A distant one could never be
// eaten, and a carcass within reach keeps its entry, so the carcass being
// eaten never comes back with full food and the table stops changing while
// the key is held.
static int32_t FindCarcass(int32_t wolf) {
    const Vector3 wolfPosition = EntityPosition(wolf);
    const int32_t count = FillPedScratch();
    if (count == 0) return 0;
    const float range = static_cast<float>(settings.Feeding.FeedRangeCentimeters) / 100.0f;
    const float rangeSquared = range * range;  // square metres
    float bestDistanceSquared = rangeSquared;
    int32_t best = 0;
    const bool allowHumans = settings.Feeding.AllowHumanCarcasses != 0;
    // Set once a full table is found to hold only dead peds within reach; nothing
    // changes that for the rest of this search.
    bool noTakeableSlot = false;
    for (int32_t index = 0; index < count; ++index) {
        const int32_t ped = pedScratch[index];
        if (ped == 0 || ped == wolf) continue;
        if (!EntityExists(ped)) continue;
        if (IsPedSkippedBySearches(ped)) continue;
        if (!allowHumans && IsPedHuman(ped)) continue;
        if (!IsPedDead(ped)) continue;
        int32_t entry = CarcassEntryOf(ped);
        bool havePosition = false;
        Vector3 position{};
        if (entry < 0) {
            int32_t slot = FreeCarcassSlot();
            if (slot < 0) {
                position = EntityPosition(ped);
                havePosition = true;
                if (DistanceSquared(position, wolfPosition) > rangeSquared) continue;
                if (noTakeableSlot) continue;
                slot = TakeableCarcassSlot(wolfPosition, rangeSquared);
                if (slot < 0) {
                    noTakeableSlot = true;
                    continue;
                }
            }
            entry = WriteCarcassEntry(ped, slot);
        }
        if (carcassTable.entries[entry].food <= 0.0f) continue;
        if (!havePosition) position = EntityPosition(ped);
        const float distanceSquared = DistanceSquared(position, wolfPosition);
        if (distanceSquared <= bestDistanceSquared) {
            best = ped;
            bestDistanceSquared = distanceSquared;
        }
    }
    return best;
}

// Stops the eating loop if this plug-in started it.
static void StopFeedAnimation(int32_t wolf) {
    if (!feedState.feedAnimActive) return;
    feedState.feedAnimActive = false;
    StopPedAnimation(wolf);
}

// Stops the drinking loop if this plug-in started it.
static void StopDrinkAnimation(int32_t wolf) {
    if (!drinkState.drinkAnimActive) return;
    drinkState.drinkAnimActive = false;
    StopPedAnimation(wolf);
}

// One tick of eating from the carcass: the message at the start of a spell,
// the loop and mouth sounds, food into hunger, healing from the pool,
// stamina at half the normal rate and the slowed movement.
void Feed(TickContext& context, int32_t carcass) {
    const int32_t wolf = context.ped;
    drinkState.drinkAnnounced = false;
    StopDrinkAnimation(wolf);
    FeedPressed.store(0, std::memory_order_relaxed);

    CarcassEntry& entry = carcassTable.entries[ClassifyCarcass(carcass)];
    if (entry.food <= 0.0f) {
        StopFeedAnimation(wolf);
        return;
    }

    if (carcassTable.current != carcass) {
        carcassTable.current = carcass;
        carcassTable.feedHealCarry = 0.0f;
        ClearMessageBuffer();
        AppendText("Feeding from ");
        AppendText(CarcassClassName(entry.carcassClass));
        ShowScreenMessage(messageBuffer);
        LogEvent("FEED_STARTED", carcass, static_cast<int32_t>(entry.carcassClass),
                 TruncateForLog(entry.food));
    }

    if (settings.Feeding.FeedingAnimation) {
        feedState.feedAnimActive =
            PlayWolfAnimation(wolf, kFeedingAnimation, AnimationStart::UnlessPlaying);
    }

    PlayRotatingSound(wolf, context.now, settings.Feeding.FeedingSound,
                      settings.Feeding.FeedingSoundIntervalMilliseconds,
                      feedState.lastFeedSoundTime, feedState.feedSoundStep, "SNARL",
                      "FEED_SOUND_ATTEMPT");

    // Food moves from the carcass into hunger; a full wolf eats nothing.
    float gain = static_cast<float>(settings.Feeding.HungerGainPerSecondX100) * context.stepSeconds;
    if (entry.food < gain) gain = entry.food;
    const float room = static_cast<float>(settings.Wolf.MaxHunger) - needs.hunger;
    if (room < gain) gain = room;
    if (gain < 0.0f) gain = 0.0f;
    AddToMeter(needs.hunger, tickState.hungerCarry, gain, settings.Wolf.MaxHunger);
    entry.food -= gain;

    // Healing moves from the carcass's pool into the carry, then in whole points to the wolf.
    const int32_t health = FramePedHealth(wolf);
    const int32_t maxHealth = FramePedMaxHealth(wolf);
    if (health > 0 && maxHealth - health > 0 && settings.Feeding.HealthGainPerSecondX100 > 0 &&
        entry.healthPool > 0.0f) {
        float heal =
            static_cast<float>(settings.Feeding.HealthGainPerSecondX100) * context.stepSeconds;
        const float missing = static_cast<float>(maxHealth - health) * 100.0f;
        if (missing < heal) heal = missing;
        if (entry.healthPool < heal) heal = entry.healthPool;
        if (heal > 0.0f) {
            entry.healthPool -= heal;
            carcassTable.feedHealCarry += heal;
            const int32_t whole = static_cast<int32_t>(carcassTable.feedHealCarry / 100.0f);
            if (whole > 0) {
                int32_t healed = health + whole;
                if (healed > maxHealth) healed = maxHealth;
                SetPedHealth(wolf, healed);
                carcassTable.feedHealCarry -= static_cast<float>(healed - health) * 100.0f;
            }
        }
    }

    AddToMeter(needs.stamina, tickState.staminaCarry,
               StepAmount(settings.Survival.StaminaRegenPerSecondX100 * 0.5, context),
               settings.Wolf.MaxStamina);

    SetPedMoveRate(wolf, 0.35f);
    context.feedingOrDrinking = true;

    if (entry.food <= 0.0f) {
        entry.food = 0.0f;
        ShowScreenMessage("The carcass has been picked clean");
        LogEvent("CARCASS_EMPTY", carcass, TruncateForLog(needs.hunger), 0);
        carcassTable.current = 0;
        carcassTable.feedHealCarry = 0.0f;
        StopFeedAnimation(wolf);
    }
}

// The feed/drink step of the survival tick: while the feed/drink control is
// held, feed on the nearest carcass, else drink, else tell a fresh key press that there is
// nothing. Sets feedingOrDrinking when the wolf fed or drank.
void FeedDrinkStep(TickContext& context) {
    const int32_t wolf = context.ped;
    context.feedingOrDrinking = false;
    const bool held =
        KeyBindingHeld(settings.FeedKey) || PadFeedHeld.load(std::memory_order_relaxed) != 0;
    if (held && huntingStance.stanceState != StanceStage::None) CancelHuntingStance(wolf);

    if (!held) {
        carcassTable.current = 0;
        carcassTable.feedHealCarry = 0.0f;
        drinkState.drinkAnnounced = false;
        StopFeedAnimation(wolf);
        StopDrinkAnimation(wolf);
        return;
    }

    const int32_t carcass = FindCarcass(wolf);
    if (carcass != 0 && EntityExists(carcass)) {
        Feed(context, carcass);
        return;
    }

    carcassTable.current = 0;
    carcassTable.feedHealCarry = 0.0f;
    StopFeedAnimation(wolf);
    if (DrinkStep(context)) {
        context.feedingOrDrinking = true;
        return;
    }
    // Only the keyboard callback latches FeedPressed, so this shows once per key press.
    if (TakePressed(FeedPressed)) ShowScreenMessage("No edible carcass or drinkable water nearby");
    drinkState.drinkAnnounced = false;
    StopDrinkAnimation(wolf);
}
