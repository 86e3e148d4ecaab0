// Bite attack: the game's own attack control, the attack press with its
// cooldown, stamina and target search, and the pending hit.
#include <atomic>

#include "config/config.h"
#include "game/game_time.h"
#include "game/natives.h"
#include "present/present.h"
#include "survival/actions.h"
#include "survival/dictionaries.h"
#include "survival/survival.h"

BiteState biteState;

constexpr uint32_t kGameAttackControl = 0x07CE1E61;  // the game's own melee attack
constexpr uint32_t kHitDelayPlainMs = 220;           // hit delay without the animation
constexpr uint32_t kHitDelayAnimatedMs = 420;        // hit delay with the attack animation
constexpr uint32_t kBiteHintIntervalMs = 1601;       // least time between two bite hints
constexpr float kStandingSpeed = 0.35f;              // below this the wolf stands still, m/s
constexpr int32_t kAssistReachCentimeters = 125;     // extra reach of the damage assist

// True when a bite hint may be shown now; then restarts the shared hint timer.
// A hint time of 0 means no hint was shown yet.
static bool TakeBiteHint(uint32_t now) {
    if (!IntervalPassed(now, biteState.lastBiteHintTime, kBiteHintIntervalMs)) return false;
    biteState.lastBiteHintTime = StoredTime(now);
    return true;
}

// The nearest living ped in the forward cone within the attack range, 0 when none.
static int32_t FindBiteTarget(int32_t wolf) {
    const Vector3 wolfPosition = EntityPosition(wolf);
    const Vector3 forward = EntityForward(wolf);
    const float cone = static_cast<float>(settings.Combat.TargetConePercent) / 100.0f;
    const float coneSquared = cone * cone;
    const float range = static_cast<float>(settings.Combat.AttackRangeCentimeters) / 100.0f;
    float bestDistanceSquared = range * range;  // square metres
    const int32_t count = FillPedScratch();
    if (count == 0) return 0;
    const bool allowHumans = settings.Combat.AllowHumanTargets != 0;
    int32_t best = 0;
    for (int32_t index = 0; index < count; ++index) {
        const int32_t ped = pedScratch[index];
        if (ped == 0 || ped == wolf) continue;
        if (!EntityExists(ped)) continue;
        if (IsPedSkippedBySearches(ped)) continue;
        if (IsPedDead(ped)) continue;
        if (!allowHumans && IsPedHuman(ped)) continue;
        const Vector3 position = EntityPosition(ped);
        const Vector3 offset = {position.x - wolfPosition.x, position.y - wolfPosition.y,
                                position.z - wolfPosition.z};
        if (!BiteConeAccepts(offset, forward, coneSquared, bestDistanceSquared)) continue;
        best = ped;
        bestDistanceSquared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    }
    return best;
}

// One attack press: leaves the stance, then, past the cooldown and with the
// stamina, the movement and a target, starts a bite.
static void AttackPress(TickContext& context) {
    const int32_t wolf = context.ped;
    const uint32_t now = context.now;
    if (huntingStance.stanceState != StanceStage::None && settings.HuntingProne.AutoExitOnAttack) {
        CancelHuntingStance(wolf);
    }
    // A last bite time of 0 means no bite has started yet.
    if (!IntervalPassed(now, biteState.lastBiteTime,
                        static_cast<uint32_t>(settings.Combat.AttackCooldownMilliseconds))) {
        return;
    }
    if (static_cast<float>(settings.Survival.AttackStaminaCostX100) > needs.stamina) {
        ShowScreenMessage("Too exhausted to bite");
        return;
    }
    const float speed = FrameEntitySpeed(wolf);
    if (speed < kStandingSpeed && settings.Controls.RequireMovementToAttack) {
        if (TakeBiteHint(now)) {
            ShowScreenMessage("Move toward prey and use the configured attack control to bite");
        }
        return;
    }
    const int32_t target = FindBiteTarget(wolf);
    if (target == 0 || !EntityExists(target)) {
        if (TakeBiteHint(now)) {
            ShowScreenMessage(
                "Attack detected - no person or animal is close enough in front of the wolf");
        }
        return;
    }

    biteState.lastBiteTime = StoredTime(now);
    needs.stamina =
        ClampMeter(needs.stamina - static_cast<float>(settings.Survival.AttackStaminaCostX100),
                   settings.Wolf.MaxStamina);

    bool animated = false;
    uint32_t hitDelay = kHitDelayPlainMs;
    if (settings.Controls.AttackAnimation &&
        PlayWolfAnimation(wolf, kBiteAnimation, AnimationStart::Always)) {
        animated = true;
        hitDelay = kHitDelayAnimatedMs;
    }
    if (settings.Controls.AttackSound) PlayVocalisation(wolf, "SNARL", 0);

    biteState.biteTarget = target;
    biteState.biteHitTime = DeadlineAfter(now, hitDelay);
    LogEvent("BITE_STARTED", target, animated ? 1 : 0, TruncateForLog(speed * 100.0f));
}

// Resolves the pending hit once its time has come: damage when the target is
// still alive and within the assist reach.
static void ResolvePendingHit(TickContext& context) {
    const int32_t wolf = context.ped;
    const int32_t target = biteState.biteTarget;
    biteState.biteTarget = 0;
    biteState.biteHitTime = 0;
    if (!settings.Controls.DamageAssist) return;
    if (!EntityExists(target) || IsPedDead(target)) return;
    const Vector3 wolfPosition = EntityPosition(wolf);
    const Vector3 position = EntityPosition(target);
    const float dx = position.x - wolfPosition.x;
    const float dy = position.y - wolfPosition.y;
    const float dz = position.z - wolfPosition.z;
    const float reach =
        static_cast<float>(settings.Combat.AttackRangeCentimeters + kAssistReachCentimeters) /
        100.0f;
    if (dx * dx + dy * dy + dz * dz > reach * reach) return;
    ApplyPedDamage(target, settings.Combat.AttackDamage, wolf);
    ForgetFrameHealth();
    LogEvent("BITE_HIT", target, settings.Combat.AttackDamage, TruncateForLog(needs.stamina));
}

// The bite step of the survival tick: the game's own attack control, the pending
// hit, then the attack press. A hit whose time has come lands before a press
// of the same tick can start the next bite: with long frames (or the cooldown
// close to the hit delay) no tick falls between the two, and the new bite
// would replace a hit that is already due. A bite started before the pending
// hit's time still replaces it.
void BiteStep(TickContext& context) {
    if (settings.Controls.NativeAttackInputs && FrameKeyboardActive() &&
        FrameControlPressed(0, kGameAttackControl)) {
        biteState.nativeAttackCount += 1;
        AttackPressed.store(1, std::memory_order_relaxed);
    }
    if (biteState.biteTarget != 0 && biteState.biteHitTime != 0 &&
        DeadlineReached(context.now, biteState.biteHitTime)) {
        ResolvePendingHit(context);
    }
    if (TakePressed(AttackPressed)) AttackPress(context);
}
