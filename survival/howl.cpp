// Howl: the howl press with its cooldown, and the check that the game really
// plays the howl, with two retries.
#include <atomic>

#include "config/config.h"
#include "game/game_time.h"
#include "game/natives.h"
#include "present/present.h"
#include "survival/dictionaries.h"
#include "survival/survival.h"

HowlState howlState;

constexpr uint32_t kHowlCooldownMs = 4000;   // least time between two accepted howls
constexpr uint32_t kHowlCheckDelayMs = 300;  // from a sound request to its check

// The pending check: a vocalising wolf confirms the howl; otherwise the next
// variant is requested, and after the third the howl is given up.
static void CheckHowlSound(int32_t wolf, uint32_t now) {
    howlState.howlCheckTime = 0;
    if (IsVocalising(wolf)) {
        LogEvent("HOWL_SOUND_PLAYING", wolf, static_cast<int32_t>(howlState.howlStage), 0);
        howlState.howlStage = 0;
        return;
    }
    switch (howlState.howlStage) {
        case 1:
            PlayVocalisation(wolf, "HOWL", 1);
            howlState.howlStage = 2;
            howlState.howlCheckTime = DeadlineAfter(now, kHowlCheckDelayMs);
            break;
        case 2:
            PlayVocalisation(wolf, "HOWL_LONG", 0);
            howlState.howlStage = 3;
            howlState.howlCheckTime = DeadlineAfter(now, kHowlCheckDelayMs);
            break;
        default:
            LogEvent("HOWL_SOUND_NOT_CONFIRMED", wolf, 0, 0);
            howlState.howlStage = 0;
            break;
    }
}

// One howl press: leaves the stance, then, past the cooldown, plays the
// animation and the sound and starts the sound check.
static void HowlPress(int32_t wolf, uint32_t now) {
    if (huntingStance.stanceState != StanceStage::None) CancelHuntingStance(wolf);
    // A last howl time of 0 means no howl was accepted yet.
    if (!IntervalPassed(now, howlState.lastHowlTime, kHowlCooldownMs)) return;
    howlState.lastHowlTime = StoredTime(now);
    const char* text = "Howl input detected - animation dictionary did not load";
    bool animated = false;
    if (settings.Controls.HowlAnimation &&
        PlayWolfAnimation(wolf, kHowlAnimation, AnimationStart::Always)) {
        animated = true;
        text = "The wolf raises its head and howls";
    }
    if (settings.Controls.HowlSound) {
        PlayVocalisation(wolf, "HOWL", 0);
        howlState.howlStage = 1;
        howlState.howlCheckTime = DeadlineAfter(now, kHowlCheckDelayMs);
    }
    ShowScreenMessage(text);
    LogEvent("HOWL", wolf, animated ? 1 : 0, settings.Controls.HowlSound ? 1 : 0);
}

// The howl step of the survival tick: the pending sound check, then the howl press.
void HowlStep(TickContext& context) {
    if (howlState.howlCheckTime != 0 && DeadlineReached(context.now, howlState.howlCheckTime)) {
        CheckHowlSound(context.ped, context.now);
    }
    if (TakePressed(HowlPressed)) HowlPress(context.ped, context.now);
}
