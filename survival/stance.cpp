// The hunting stance (lying down, rising, the recovery freeze), resting heal and the rest hint.
#include <atomic>

#include "config/config.h"
#include "game/game_time.h"
#include "game/natives.h"
#include "present/present.h"
#include "survival/actions.h"
#include "survival/dictionaries.h"
#include "survival/survival.h"

HuntingStance huntingStance = {};

namespace {

// The wolf must be this slow (m/s) or slower to lie down.
constexpr float kMaxEnterSpeed = 0.55f;
// From the enter animation's start until the wolf counts as lying, ms.
constexpr uint32_t kEnterDurationMs = 1050;
// From the exit animation's start until the wolf is up, ms; without the animation, 1 ms.
constexpr uint32_t kExitDurationMs = 900;
constexpr uint32_t kExitWithoutAnimationMs = 1;
constexpr float kFrozenMoveRate = 0.0f;
constexpr float kNormalMoveRate = 1.0f;
// Health must be back to this percentage of its maximum before the rest hint re-arms.
constexpr int32_t kRestHintRearmPercent = 95;
constexpr uint32_t kMillisecondsPerSecond = 1000;

// The least hunger (hundredths) at which resting heals.
float MinimumHunger() {
    return static_cast<float>(settings.HuntingProne.MinimumHungerPercent *
                              settings.Wolf.MaxHunger) /
           100.0f;
}

// The least thirst (hundredths) at which resting heals.
float MinimumThirst() {
    return static_cast<float>(settings.HuntingProne.MinimumThirstPercent *
                              settings.Wolf.MaxThirst) /
           100.0f;
}

// A prone press outside the stance: lie down when standing still and the enter animation loads.
// Returns false when the wolf stays up.
bool EnterHuntingStance(uint32_t now, int32_t wolf) {
    if (FrameEntitySpeed(wolf) > kMaxEnterSpeed) {
        ShowScreenMessage("Stop moving before entering the hunting stance");
        return false;
    }
    StopPedAnimation(wolf);
    if (!PlayWolfAnimation(wolf, kStanceEnterAnimation, AnimationStart::Always)) {
        ShowScreenMessage("Hunting stance animation failed to load");
        LogEvent("HUNTING_PRONE_FAILED", wolf, 0, 0);
        return false;
    }
    huntingStance.stanceState = StanceStage::Entering;
    huntingStance.stanceTimer = DeadlineAfter(now, kEnterDurationMs);
    SetPedMoveRate(wolf, kFrozenMoveRate);
    ShowScreenMessage("Wolf lowers into a hunting stance - use the prone control again to rise");
    LogEvent("HUNTING_PRONE_ENTER", wolf, 0, 0);
    return true;
}

// Keeps the stance's animations going and moves it on when its timer is reached.
void StanceUpkeep(uint32_t now, int32_t wolf) {
    switch (huntingStance.stanceState) {
        case StanceStage::Exiting:
            if (DeadlineReached(now, huntingStance.stanceTimer)) {
                huntingStance.stanceState = StanceStage::None;
                huntingStance.stanceTimer = 0;
                huntingStance.recoveryEndTime = DeadlineAfter(
                    now, static_cast<uint32_t>(settings.HuntingProne.RecoveryMilliseconds));
                StopPedAnimation(wolf);
                SetPedMoveRate(wolf, kFrozenMoveRate);
                ShowScreenMessage("Wolf rises from the hunting stance");
            }
            break;
        case StanceStage::Lying:
            PlayWolfAnimation(wolf, kStanceLyingAnimation, AnimationStart::UnlessPlayingAskFirst);
            break;
        case StanceStage::Entering:
            if (DeadlineReached(now, huntingStance.stanceTimer)) {
                PlayWolfAnimation(wolf, kStanceLyingAnimation, AnimationStart::Always);
                huntingStance.stanceState = StanceStage::Lying;
                huntingStance.stanceTimer = 0;
            }
            break;
        case StanceStage::None:
            break;
    }
}

}  // namespace

// The stance step of the tick: the recovery freeze, the prone press, the auto-exit on sprint
// and the stance's animations. Sets outsideStance; the wolf is frozen while in the stance.
void StanceStep(TickContext& context) {
    const uint32_t now = context.now;
    const int32_t wolf = context.ped;
    context.outsideStance = true;

    // The freeze after leaving the stance; a prone press waits until it is over.
    if (huntingStance.recoveryEndTime != 0) {
        if (!DeadlineReached(now, huntingStance.recoveryEndTime)) {
            SetPedMoveRate(wolf, kFrozenMoveRate);
            return;
        }
        huntingStance.recoveryEndTime = 0;
        SetPedMoveRate(wolf, kNormalMoveRate);
    }

    if (!settings.HuntingProne.Enabled) {
        if (huntingStance.stanceState != StanceStage::None) CancelHuntingStance(wolf);
        PronePressed.store(0, std::memory_order_relaxed);
        return;
    }

    if (TakePressed(PronePressed)) {
        switch (huntingStance.stanceState) {
            case StanceStage::Exiting:
                break;
            case StanceStage::Entering:
            case StanceStage::Lying:
                ExitHuntingStance(now, wolf);
                break;
            case StanceStage::None:
                if (!EnterHuntingStance(now, wolf)) return;
                break;
        }
    }

    if (settings.HuntingProne.AutoExitOnSprint && huntingStance.stanceState != StanceStage::None &&
        SprintHeld()) {
        ExitHuntingStance(now, wolf);
    }

    StanceUpkeep(now, wolf);

    if (huntingStance.stanceState != StanceStage::None) {
        SetPedMoveRate(wolf, kFrozenMoveRate);
        context.outsideStance = false;
    }
}

// Rises from the stance with the stand-up animation (or at once when it does not load); the
// wolf is up when the stance timer is reached.
void ExitHuntingStance(uint32_t now, int32_t wolf) {
    if (huntingStance.stanceState == StanceStage::None ||
        huntingStance.stanceState == StanceStage::Exiting)
        return;
    uint32_t delay = kExitWithoutAnimationMs;
    int32_t played = 0;
    if (PlayWolfAnimation(wolf, kStanceExitAnimation, AnimationStart::Always)) {
        delay = kExitDurationMs;
        played = 1;
    }
    huntingStance.stanceState = StanceStage::Exiting;
    huntingStance.stanceTimer = DeadlineAfter(now, delay);
    SetPedMoveRate(wolf, kFrozenMoveRate);
    LogEvent("HUNTING_PRONE_SAFE_EXIT", wolf, played, 0);
}

// Puts the stance back to None with no timer and no freeze (switches of wolf mode, the pause,
// a new life).
void ResetHuntingStance() {
    huntingStance.stanceState = StanceStage::None;
    huntingStance.stanceTimer = 0;
    huntingStance.recoveryEndTime = 0;
}

// Leaves the stance at once, without an animation, when another action needs the wolf; the
// recovery freeze follows.
void CancelHuntingStance(int32_t wolf) {
    if (huntingStance.stanceState == StanceStage::None) return;
    const uint32_t recoveryMs = static_cast<uint32_t>(settings.HuntingProne.RecoveryMilliseconds);
    huntingStance.stanceState = StanceStage::None;
    huntingStance.stanceTimer = 0;
    huntingStance.recoveryEndTime = DeadlineAfter(GameTimer(), recoveryMs);
    StopPedAnimation(wolf);
    SetPedMoveRate(wolf, kFrozenMoveRate);
    LogEvent("HUNTING_PRONE_CANCELLED", wolf, settings.HuntingProne.RecoveryMilliseconds, 0);
}

// The rest heal (the tick skips it while feeding or drinking): a lying, injured wolf heals in whole
// points when fed and watered enough; otherwise healing pauses with a message on a cooldown.
void RestHealStep(TickContext& context) {
    const int32_t wolf = context.ped;
    int32_t health = 0;
    int32_t maxHealth = 0;
    bool applies = huntingStance.stanceState == StanceStage::Lying &&
                   settings.HuntingProne.HealthRegenPerSecondX100 > 0;
    if (applies) {
        health = FramePedHealth(wolf);
        maxHealth = FramePedMaxHealth(wolf);
        applies = health > 0 && health < maxHealth;
    }
    if (!applies) {
        huntingStance.restHealCarry = 0.0f;
        huntingStance.restHealPaused = false;
        huntingStance.healPausedMsgNextTime = 0;
        return;
    }

    const bool hungerLow = needs.hunger < MinimumHunger();
    const bool thirstLow = needs.thirst < MinimumThirst();
    const int32_t hunger = TruncateForLog(needs.hunger);
    const int32_t thirst = TruncateForLog(needs.thirst);

    if (!hungerLow && !thirstLow) {
        if (huntingStance.restHealPaused) {
            if (settings.Tutorial.HealingPausedMessageEnabled) {
                ShowScreenMessage("Healing resumed - resting is restoring health");
            }
            LogEvent("PRONE_HEAL_RESUMED", health, hunger, thirst);
        }
        huntingStance.restHealCarry +=
            static_cast<float>(settings.HuntingProne.HealthRegenPerSecondX100) *
            context.stepSeconds;
        huntingStance.restHealPaused = false;
        huntingStance.healPausedMsgNextTime = 0;
        const int32_t whole = static_cast<int32_t>(huntingStance.restHealCarry / 100.0f);
        if (whole > 0) {
            int32_t healed = health + whole;
            if (healed > maxHealth) healed = maxHealth;
            SetPedHealth(wolf, healed);
            huntingStance.restHealCarry -= static_cast<float>((healed - health) * 100);
            LogEvent("PRONE_HEAL", healed, hunger, thirst);
        }
        return;
    }

    huntingStance.restHealCarry = 0.0f;
    const uint32_t nextTime = huntingStance.healPausedMsgNextTime;
    if (settings.Tutorial.HealingPausedMessageEnabled &&
        (nextTime == 0 || DeadlineReached(context.now, nextTime))) {
        if (hungerLow && thirstLow) {
            ShowScreenMessage("Healing paused - hunger and thirst are too low");
        } else if (hungerLow) {
            ShowScreenMessage("Healing paused - hunger is too low. Hunt and eat first");
        } else {
            ShowScreenMessage("Healing paused - thirst is too low. Find water first");
        }
        const uint32_t cooldownMs =
            static_cast<uint32_t>(settings.Tutorial.HealingPausedMessageCooldownSeconds) *
            kMillisecondsPerSecond;
        huntingStance.healPausedMsgNextTime = DeadlineAfter(context.now, cooldownMs);
    }
    if (!huntingStance.restHealPaused) LogEvent("PRONE_HEAL_PAUSED", health, hunger, thirst);
    huntingStance.restHealPaused = true;
}

// The rest hint: reminds an injured wolf outside the stance to lie down, once per injury
// (re-armed when health is back near full) and no more often than its cooldown.
void RestHintStep(TickContext& context) {
    if (!settings.Tutorial.RestHintEnabled || huntingStance.stanceState != StanceStage::None)
        return;
    const int32_t wolf = context.ped;
    const int32_t health = FramePedHealth(wolf);
    const int32_t maxHealth = FramePedMaxHealth(wolf);
    if (health <= 0 || maxHealth <= 0) return;
    if (health >= maxHealth * kRestHintRearmPercent / 100) {
        huntingStance.restHintShown = false;
        return;
    }
    const uint32_t nextTime = huntingStance.restHintNextTime;
    const bool injured = health <= maxHealth * settings.Tutorial.RestHintHealthPercent / 100;
    if (!injured || huntingStance.restHintShown ||
        (nextTime != 0 && !DeadlineReached(context.now, nextTime))) {
        return;
    }
    if (needs.hunger < MinimumHunger() || needs.thirst < MinimumThirst()) {
        ShowScreenMessage("Injured - eat and drink, then press Z and lay down to heal");
    } else {
        ShowScreenMessage("Injured - press Z and lay down to recover health");
    }
    huntingStance.restHintShown = true;
    const uint32_t cooldownMs =
        static_cast<uint32_t>(settings.Tutorial.RestHintCooldownSeconds) * kMillisecondsPerSecond;
    huntingStance.restHintNextTime = DeadlineAfter(context.now, cooldownMs);
    LogEvent("REST_HEAL_HINT", health, TruncateForLog(needs.hunger), TruncateForLog(needs.thirst));
}
