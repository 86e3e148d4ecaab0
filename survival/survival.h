// Survival simulation: the per-frame tick and needs, feeding, drinking, bite,
// howl, hunting stance, and the animation and sound helpers.
#pragma once

#include <cstdint>

#include "game/ped_scratch.h"

// ---- Needs and the tick ---------------------------------------------------

// The wolf's meters, in hundredths of a point, each in [0, its maximum].
struct NeedsState {
    float stamina;
    float hunger;  // fullness: high is well fed
    float thirst;  // water level: high is well watered
};
extern NeedsState needs;
// After a configuration reload: each meter limited into [0, its new maximum].
void LimitNeedsToMaxima();

struct TickState {
    uint32_t lastTickTime;   // game time, ms, of the previous tick
    int32_t lastPed;         // player ped seen on the previous tick; 0 = none
    bool wasDead;            // seen dead and not yet seen alive
    float starvationCarry;   // ms at zero hunger not yet turned into damage
    float dehydrationCarry;  // ms at zero thirst not yet turned into damage
    // What each meter was given or charged but its float could not hold, in hundredths:
    // near a full meter a float moves in steps of about 0.001, so a frame's small loss or
    // gain would be lost to rounding (or rounded up to a whole step). Dropped with the
    // action carries and on a new life.
    double staminaCarry;
    double hungerCarry;
    double thirstCarry;
};
extern TickState tickState;

// Values one tick hands to its steps.
struct TickContext {
    int32_t ped;
    uint32_t now;        // game time, ms
    float stepMs;        // capped step, ms
    float stepSeconds;   // stepMs / 1000
    bool outsideStance;  // the stance was not active when the stance step finished
    bool feedingOrDrinking;
    bool recovering;  // the freeze after leaving the stance has not run out
};

constexpr uint32_t kDefaultWolfModel = 0xBBD91DDA;
constexpr uint32_t kMediumWolfModel = 0xCB391381;
constexpr uint32_t kSmallWolfModel = 0xCE924A27;

// True for the three wolf models, whatever variant the settings choose.
constexpr bool IsWolfModel(uint32_t model) {
    return model == kDefaultWolfModel || model == kMediumWolfModel || model == kSmallWolfModel;
}

// How a tick ended. Only a missing player ped or a model that is not a wolf ends it early;
// on NotAWolf the caller pauses wolf mode.
enum class TickEnd : uint8_t {
    Ran,
    NoPlayerPed,
    NotAWolf,
};

// The steps of one tick, in their order, are the calls in SurvivalTick's body.
TickEnd SurvivalTick(uint32_t now);

// ---- Starting and stopping the survival rules -------------------------------
//
// Wolf mode itself (ModeState) changes only in host/; what the survival rules, the world
// reactions and the state file keep is cleared by their own operations, which host/ calls:
//
// - start-up, StartUpSurvival and RestartAutoSave: an empty carcass table; the tick's clock
//   and the autosave interval start at the start-up time.
// - switch-on, StartSurvival, StartWorldReactions and RestartAutoSave: the tick's ped and
//   its dead test, the rest hint, both damage carries, the tick's clock, an empty carcass
//   table (with its current carcass and heal carry), the stance at None with no timer and
//   no freeze, PronePressed, the action carries (DropActionCarries), the feed and drink
//   sound times, the horse refresh and fear scan times, and the autosave interval.
// - pause (the tick reported NotAWolf; host/ saves first), PauseSurvival: the tick's ped and
//   its dead test, the pending bite, the howl's stages, the stance, PronePressed and the
//   action carries.
// - switch-off, StopSurvival and StopWorldReactions: what the pause clears, and also the rest
//   hint, the carcass table (with its current carcass) and the kept horse.
//
// The lists differ where one of them already covers the rest:
// - the switch-on does not clear the pending bite or the howl's stages: every way out of
//   wolf mode clears them and nothing sets them while it is off;
// - the pause and the switch-off keep the damage carries, the sound times and the world
//   timers: nothing runs them while wolf mode is off and the switch-on clears them;
// - the pause keeps the kept horse because it leaves the horse alone; the switch-on finds
//   the horse again before it starts the rules;
// - the pause keeps the rest hint and the carcass table: nothing reads them until the next
//   switch-on, which empties both (the switch-off empties them too).

// At start-up: an empty carcass table and the tick's clock at now.
void StartUpSurvival(uint32_t now);
// Switch-on, once wolf mode is on for the wolf ped, with the game time of the switch.
void StartSurvival(int32_t ped, uint32_t now);
// The pause: forgets the wolf's ped and its transient action state.
void PauseSurvival();
// Switch-off: what the pause forgets, the rest hint and the carcass table.
void StopSurvival();
// Forgets what feeding, drinking and resting keep only while the wolf acts:
// the two loop flags, "Drinking fresh water" shown, the two heal carries and
// the three meter carries.
void DropActionCarries();
void StartNewLife(int32_t ped);
void UpdateStamina(TickContext& context);
void ApplyNeedDamage(TickContext& context);
// Limits a meter (hundredths) into [0, maximum]; NaN is left as it is.
float ClampMeter(float value, int32_t maximum);
// Adds amount (hundredths; negative takes away) and what the meter's carry holds to a
// meter, and keeps in the carry the part that the float could not hold. The meter is
// limited into [0, maximum]; a meter that reaches either end carries nothing.
void AddToMeter(float& meter, double& carry, double amount, int32_t maximum);
// A rate in hundredths a second over the tick's step, taken in double so that a step
// such as 16 ms (no exact float in seconds) counts as its whole length.
double StepAmount(double perSecond, const TickContext& context);
// Sets a ped's health, passed as an unsigned 16-bit value.
void SetPedHealth(int32_t ped, int32_t health);
// True while the sprint binding is held: the SprintKey keys, or the controller's sprint.
bool SprintHeld();

// ---- Feeding --------------------------------------------------------------

constexpr int kCarcassSlots = 40;

enum CarcassClass : uint32_t {
    kCarcassHuman = 0,
    kCarcassSmall = 1,
    kCarcassMedium = 2,
    kCarcassLarge = 3,
};

struct CarcassEntry {
    int32_t ped;       // 0 = empty
    float food;        // hunger still to be eaten, hundredths
    float healthPool;  // healing still to be given, hundredths of a health point
    uint32_t carcassClass;
};

struct CarcassTable {
    CarcassEntry entries[kCarcassSlots];
    int32_t current;      // carcass being eaten; 0 = not feeding
    float feedHealCarry;  // healing taken but not yet applied, hundredths
};
extern CarcassTable carcassTable;

struct FeedState {
    bool feedAnimActive;
    uint32_t lastFeedSoundTime;  // ms; 0 = none yet
    uint32_t feedSoundStep;      // 0..2, never reset
};
extern FeedState feedState;

void ResetCarcassTable();
int32_t ClassifyCarcass(int32_t ped);
void FeedDrinkStep(TickContext& context);
void Feed(TickContext& context, int32_t carcass);

// ---- Drinking -------------------------------------------------------------

struct DrinkState {
    bool drinkAnimActive;
    bool drinkAnnounced;
    uint32_t lastDrinkSoundTime;  // ms
    uint32_t drinkSoundStep;      // 0..2, never reset
};
extern DrinkState drinkState;

bool FindDrinkableWater(int32_t ped, float* height);
bool DrinkStep(TickContext& context);

// ---- Bite -----------------------------------------------------------------

struct BiteState {
    int32_t biteTarget;          // pending hit's target; 0 = none
    uint32_t biteHitTime;        // ms; 0 = none
    uint32_t lastBiteTime;       // ms, cooldown; never reset
    uint32_t lastBiteHintTime;   // ms, shared by the two hints; never reset
    uint32_t nativeAttackCount;  // presses of the game's own attack control seen
};
extern BiteState biteState;

void BiteStep(TickContext& context);

// ---- Howl -----------------------------------------------------------------

struct HowlState {
    uint32_t howlStage;      // 0 none, 1 HOWL, 2 HOWL again, 3 HOWL_LONG
    uint32_t howlCheckTime;  // ms; 0 = none
    uint32_t lastHowlTime;   // ms; never reset
};
extern HowlState howlState;

void HowlStep(TickContext& context);

// ---- Hunting stance and resting heal --------------------------------------

enum class StanceStage : uint32_t {
    None = 0,
    Entering = 1,
    Lying = 2,
    Exiting = 3,
};

struct HuntingStance {
    StanceStage stanceState;
    uint32_t stanceTimer;      // ms: Entering, lying begins; Exiting, the wolf is up
    uint32_t recoveryEndTime;  // ms; 0 = no freeze
    float restHealCarry;       // hundredths of a health point
    bool restHealPaused;
    uint32_t healPausedMsgNextTime;  // ms; 0 = now
    bool restHintShown;
    uint32_t restHintNextTime;  // ms; 0 = now
};
extern HuntingStance huntingStance;

void StanceStep(TickContext& context);
// Back to None with no timer and no recovery freeze, as the switches of wolf
// mode, the pause and a new life leave the stance.
void ResetHuntingStance();
void ExitHuntingStance(uint32_t now, int32_t wolf);
void CancelHuntingStance(int32_t wolf);
void RestHealStep(TickContext& context);
void RestHintStep(TickContext& context);

// ---- Animation and sound helpers ------------------------------------------

const char* WolfDictionary(int32_t ped, const char* defaultName, const char* mediumName,
                           const char* smallName);
bool LoadAnimDictionary(const char* dictionary);
void PlayPedAnimation(int32_t ped, const char* dictionary, const char* animation,
                      int32_t durationMs, int32_t flags);
void StopPedAnimation(int32_t ped);
bool IsPlayingAnimation(int32_t ped, const char* dictionary, const char* animation);
void PlayVocalisation(int32_t ped, const char* name, int32_t flag);
bool IsVocalising(int32_t ped);
void PlayRotatingSound(int32_t ped, uint32_t now, int32_t enabled, int32_t intervalMs,
                       uint32_t& lastTime, uint32_t& step, const char* thirdName,
                       const char* eventName);
