// The survival tick: the needs meters, the time step, decay, stamina, starvation and
// dehydration damage, death and a new life; starting, pausing and stopping the rules.
#include <atomic>

#include "config/config.h"
#include "game/game_time.h"
#include "game/natives.h"
#include "present/present.h"
#include "survival/actions.h"
#include "survival/survival.h"
#include "world/world.h"

NeedsState needs = {.stamina = 10000.0f, .hunger = 10000.0f, .thirst = 10000.0f};
TickState tickState = {};

namespace {

// A longer step between two ticks (a pause, a first tick, a timer that went back) counts as this.
constexpr uint32_t kMaxStepMs = 250;
constexpr float kMillisecondsPerSecond = 1000.0f;
constexpr double kMillisecondsPerMinute = 60000.0;
// Need damage lands once per accumulated second at zero.
constexpr float kDamagePulseMs = 1000.0f;
// Below this share of its maximum a meter counts as low for stamina regeneration.
constexpr float kLowNeedShare = 0.25f;
// Below this share of the maximum stamina the wolf slows down. Taken in double: 0.15 has no
// exact float, and maximum * 0.15f lands just above 15 percent for many maxima (3750.0002
// for 250 points), which would slow a wolf at exactly 15 percent.
constexpr double kTiredStaminaShare = 0.15;
constexpr float kExhaustedMoveRate = 0.55f;  // stamina at 0
constexpr float kTiredMoveRate = 0.78f;      // stamina below the tired share
constexpr float kNormalMoveRate = 1.0f;

// A new-life amount limited to [0, maximum].
float NewLifeAmount(int32_t amount, int32_t maximum) {
    return ClampMeter(static_cast<float>(amount), maximum);
}

// Notes a death, and starts a new life once the wolf is alive again or the player's
// ped changed.
void DeathAndNewLife(int32_t ped) {
    if (IsPedDead(ped)) {
        tickState.wasDead = true;
        tickState.lastPed = ped;
        return;
    }
    const bool pedChanged = tickState.lastPed != 0 && tickState.lastPed != ped;
    if (settings.NewLife.ResetNeedsOnRespawn && (tickState.wasDead || pedChanged)) {
        StartNewLife(ped);
    }
    tickState.lastPed = ped;
    tickState.wasDead = false;
}

// Measures the capped step since the previous tick, then drains hunger and thirst.
void TimeStepAndDecay(TickContext& context) {
    uint32_t elapsed = context.now - tickState.lastTickTime;
    if (elapsed >= kMaxStepMs) elapsed = kMaxStepMs;
    tickState.lastTickTime = context.now;
    context.stepMs = static_cast<float>(elapsed);
    context.stepSeconds = context.stepMs / kMillisecondsPerSecond;

    const double stepMs = static_cast<double>(context.stepMs);
    AddToMeter(needs.hunger, tickState.hungerCarry,
               -stepMs * settings.Survival.HungerLossPerMinuteX100 / kMillisecondsPerMinute,
               settings.Wolf.MaxHunger);
    AddToMeter(needs.thirst, tickState.thirstCarry,
               -stepMs * settings.Survival.ThirstLossPerMinuteX100 / kMillisecondsPerMinute,
               settings.Wolf.MaxThirst);
}

// One need's damage: accumulates time at zero and takes damagePerSecond health per whole second.
void NeedDamage(int32_t ped, float meter, int32_t damagePerSecond, float stepMs, float& carry,
                const char* eventName) {
    if (meter > 0.0f || damagePerSecond < 1) {
        carry = 0.0f;
        return;
    }
    carry += stepMs;
    while (carry >= kDamagePulseMs) {
        carry -= kDamagePulseMs;
        int32_t health = FramePedHealth(ped) - damagePerSecond;
        if (health <= 0) health = 0;
        SetPedHealth(ped, health);
        LogEvent(eventName, health, TruncateForLog(meter), 0);
    }
}

}  // namespace

float ClampMeter(float value, int32_t maximum) {
    if (value < 0.0f) return 0.0f;
    const float top = static_cast<float>(maximum);
    if (value > top) return top;
    return value;
}

// Adds a frame's amount to a meter with the meter's carry. The meters are floats, and near a
// full meter one frame's drain or gain is far smaller than the float's step there: added
// alone it would round to no change, or to a whole step. The sum is taken in double, the
// meter becomes the float nearest to it, and the difference (exact, since the two are
// close) waits in the carry for the next frame, so the meter moves by what the rates say
// per second or minute at any frame rate.
void AddToMeter(float& meter, double& carry, double amount, int32_t maximum) {
    const double sum = static_cast<double>(meter) + carry + amount;
    if (sum <= 0.0) {
        meter = 0.0f;
        carry = 0.0;
        return;
    }
    if (sum >= static_cast<double>(maximum)) {
        meter = static_cast<float>(maximum);
        carry = 0.0;
        return;
    }
    meter = static_cast<float>(sum);
    carry = sum - static_cast<double>(meter);
}

double StepAmount(double perSecond, const TickContext& context) {
    return perSecond * static_cast<double>(context.stepMs) /
           static_cast<double>(kMillisecondsPerSecond);
}

// Sets a ped's health; the game takes it as an unsigned 16-bit value. A later read of the
// health asks the game again.
void SetPedHealth(int32_t ped, int32_t health) {
    WritePedHealth(ped, health);
    ForgetFrameHealth();
}

// True while the sprint key binding or the controller's sprint binding is held.
bool SprintHeld() {
    return KeyBindingHeld(settings.SprintKey) || PadSprintHeld.load(std::memory_order_relaxed) != 0;
}

// One survival tick, run by the main loop each iteration while wolf mode is on, with the game
// time the iteration began at. Its steps, in their order, are the calls below. Only a missing
// player ped (nothing changes) or a model that is not a wolf (the caller pauses wolf mode)
// ends it early.
TickEnd SurvivalTick(uint32_t now) {
    const int32_t ped = PlayerPed();
    if (ped == 0 || !FrameEntityExists(ped)) return TickEnd::NoPlayerPed;
    if (!IsWolfModel(FrameEntityModel(ped))) return TickEnd::NotAWolf;

    TickContext context = {};
    context.ped = ped;
    context.now = now;
    context.outsideStance = true;

    DeathAndNewLife(ped);
    TimeStepAndDecay(context);
    StanceStep(context);
    FeedDrinkStep(context);
    if (!context.feedingOrDrinking) RestHealStep(context);
    RestHintStep(context);
    UpdateHorseDismissal(now, ped);
    UpdateHumanFear(now, ped);
    UpdateStamina(context);
    ApplyNeedDamage(context);
    BiteStep(context);
    HowlStep(context);
    if (settings.HUD.Enabled) DrawNeedsPanel(ped);
    AutoSave(now);
    return TickEnd::Ran;
}

// Forgets the feeding, drinking and resting state kept only while the wolf acts, and the
// meter carries, which belong to the meters' values of the running spell. Used when wolf mode
// is off, switched on (after the meters are loaded) or off, and on the pause.
void DropActionCarries() {
    feedState.feedAnimActive = false;
    carcassTable.feedHealCarry = 0.0f;
    huntingStance.restHealCarry = 0.0f;
    drinkState.drinkAnimActive = false;
    drinkState.drinkAnnounced = false;
    tickState.staminaCarry = 0.0;
    tickState.hungerCarry = 0.0;
    tickState.thirstCarry = 0.0;
}

void StartUpSurvival(uint32_t now) {
    ResetCarcassTable();
    tickState.lastTickTime = now;
}

// Starts the rules afresh for the wolf ped: the tick's records, the carcass table, the stance
// and the action states.
void StartSurvival(int32_t ped, uint32_t now) {
    tickState.lastPed = ped;
    tickState.wasDead = IsPedDead(ped);
    huntingStance.restHintShown = false;
    huntingStance.restHintNextTime = 0;
    tickState.starvationCarry = 0.0f;
    tickState.dehydrationCarry = 0.0f;
    tickState.lastTickTime = now;
    ResetCarcassTable();
    ResetHuntingStance();
    PronePressed.store(0, std::memory_order_relaxed);
    DropActionCarries();
    feedState.lastFeedSoundTime = 0;
    drinkState.lastDrinkSoundTime = 0;
}

void PauseSurvival() {
    tickState.lastPed = 0;
    tickState.wasDead = false;
    biteState.biteTarget = 0;
    biteState.biteHitTime = 0;
    howlState.howlStage = 0;
    howlState.howlCheckTime = 0;
    ResetHuntingStance();
    PronePressed.store(0, std::memory_order_relaxed);
    DropActionCarries();
}

void LimitNeedsToMaxima() {
    needs.stamina = ClampMeter(needs.stamina, settings.Wolf.MaxStamina);
    needs.hunger = ClampMeter(needs.hunger, settings.Wolf.MaxHunger);
    needs.thirst = ClampMeter(needs.thirst, settings.Wolf.MaxThirst);
}

void StopSurvival() {
    PauseSurvival();
    huntingStance.restHintShown = false;
    huntingStance.restHintNextTime = 0;
    ResetCarcassTable();
}

// Gives the wolf a fresh start after it died and came back (or the player's ped was replaced):
// the new-life meters, no carries, no stance, no hint, an empty carcass table.
void StartNewLife(int32_t ped) {
    needs.stamina = NewLifeAmount(settings.NewLife.Stamina, settings.Wolf.MaxStamina);
    needs.hunger = NewLifeAmount(settings.NewLife.Hunger, settings.Wolf.MaxHunger);
    needs.thirst = NewLifeAmount(settings.NewLife.Thirst, settings.Wolf.MaxThirst);

    tickState.starvationCarry = 0.0f;
    tickState.dehydrationCarry = 0.0f;
    tickState.staminaCarry = 0.0;
    tickState.hungerCarry = 0.0;
    tickState.thirstCarry = 0.0;
    ResetHuntingStance();
    huntingStance.restHintShown = false;
    huntingStance.restHintNextTime = 0;
    feedState.feedAnimActive = false;
    drinkState.drinkAnimActive = false;
    drinkState.drinkAnnounced = false;
    ResetCarcassTable();

    tickState.lastPed = ped;
    tickState.wasDead = false;
    SaveState();
    LogEvent("NEW_WOLF_LIFE", static_cast<int32_t>(needs.hunger),
             static_cast<int32_t>(needs.thirst), static_cast<int32_t>(needs.stamina));
    ShowScreenMessage("New wolf life - hunger and thirst set to 50 percent");
}

// Spends stamina while sprinting fast enough, else regenerates it (slower when hungry
// or thirsty, faster in the stance), and sets the movement multiplier from the stamina left.
// Feeding and drinking do neither; the stance and the recovery freeze keep their multiplier.
void UpdateStamina(TickContext& context) {
    const float speed = FrameEntitySpeed(context.ped);
    const bool sprinting = SprintHeld();
    const uint32_t recoveryEnd = huntingStance.recoveryEndTime;
    context.recovering = recoveryEnd != 0 && !DeadlineReached(context.now, recoveryEnd);

    if (!context.feedingOrDrinking) {
        // The threshold is compared in metres per second: a speed of exactly 4.2 m/s is
        // 4.2f, and 4.2f * 100 rounds to just below 420, which would miss the "at or
        // above" that the threshold promises.
        const bool fastEnough =
            speed >= static_cast<float>(settings.Survival.SprintSpeedThresholdX100) / 100.0f;
        if (!context.recovering && sprinting && fastEnough) {
            AddToMeter(needs.stamina, tickState.staminaCarry,
                       -StepAmount(settings.Survival.SprintDrainPerSecondX100, context),
                       settings.Wolf.MaxStamina);
        } else {
            float rate = static_cast<float>(settings.Survival.StaminaRegenPerSecondX100);
            if (!context.outsideStance) {
                rate =
                    rate * static_cast<float>(settings.HuntingProne.StaminaRegenPercent) / 100.0f;
            }
            if (needs.hunger < static_cast<float>(settings.Wolf.MaxHunger) * kLowNeedShare) {
                rate =
                    rate * static_cast<float>(settings.Survival.HungryStaminaRegenPercent) / 100.0f;
            }
            if (needs.thirst < static_cast<float>(settings.Wolf.MaxThirst) * kLowNeedShare) {
                rate = rate * static_cast<float>(settings.Survival.ThirstyStaminaRegenPercent) /
                       100.0f;
            }
            AddToMeter(needs.stamina, tickState.staminaCarry, StepAmount(rate, context),
                       settings.Wolf.MaxStamina);
        }
    }
    needs.stamina = ClampMeter(needs.stamina, settings.Wolf.MaxStamina);

    if (context.feedingOrDrinking || huntingStance.stanceState != StanceStage::None ||
        context.recovering) {
        return;
    }
    float moveRate = kNormalMoveRate;
    if (needs.stamina <= 0.0f) {
        moveRate = kExhaustedMoveRate;
    } else if (static_cast<double>(needs.stamina) <
               static_cast<double>(settings.Wolf.MaxStamina) * kTiredStaminaShare) {
        moveRate = kTiredMoveRate;
    }
    SetPedMoveRate(context.ped, moveRate);
}

// Starvation, then dehydration, each in whole-second pulses while its meter is empty.
void ApplyNeedDamage(TickContext& context) {
    NeedDamage(context.ped, needs.hunger, settings.Survival.StarvationDamagePerSecond,
               context.stepMs, tickState.starvationCarry, "STARVATION_DAMAGE");
    NeedDamage(context.ped, needs.thirst, settings.Survival.DehydrationDamagePerSecond,
               context.stepMs, tickState.dehydrationCarry, "DEHYDRATION_DAMAGE");
}
