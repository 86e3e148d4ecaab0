// Drinking: the water test in front of the wolf or where it stands, and one
// tick of drinking.
#include <atomic>

#include "config/config.h"
#include "game/natives.h"
#include "present/present.h"
#include "survival/actions.h"
#include "survival/dictionaries.h"
#include "survival/survival.h"

DrinkState drinkState;

// The water surface must lie within this window around the ped's position, metres.
constexpr float kWaterBelowLimit = 0.85f;
constexpr float kWaterAboveLimit = 0.75f;
// Water is probed from this far above the ped's position, metres.
constexpr float kProbeLift = 2.0f;

// True when the ped can drink: not too deep, and a water surface at about its
// body's height either the drinking range ahead or, when it stands in water,
// where it is. Writes the surface height through height when given.
bool FindDrinkableWater(int32_t ped, float* height) {
    if (ped == 0 || !FrameEntityExists(ped)) return false;
    if (PedSubmersion(ped) * 100.0f > static_cast<float>(settings.Drinking.MaxSubmergedPercent)) {
        return false;
    }
    const Vector3 position = EntityPosition(ped);
    const Vector3 forward = EntityForward(ped);
    const float range = static_cast<float>(settings.Drinking.DrinkRangeCentimeters) / 100.0f;
    float surface = 0.0f;
    if (!ProbeWaterHeight(position.x + forward.x * range, position.y + forward.y * range,
                          position.z + kProbeLift, &surface)) {
        if (!IsPedInWater(ped)) return false;
        if (!ProbeWaterHeight(position.x, position.y, position.z + kProbeLift, &surface)) {
            return false;
        }
    }
    if (surface < position.z - kWaterBelowLimit || surface > position.z + kWaterAboveLimit) {
        return false;
    }
    if (height != nullptr) *height = surface;
    return true;
}

// One tick of drinking, called by the feed/drink control when no carcass is
// in reach. False when there is no drinkable water (nothing else happens).
bool DrinkStep(TickContext& context) {
    const int32_t wolf = context.ped;
    float height = 0.0f;
    if (!FindDrinkableWater(wolf, &height)) return false;
    FeedPressed.store(0, std::memory_order_relaxed);

    if (!drinkState.drinkAnnounced) {
        drinkState.drinkAnnounced = true;
        ShowScreenMessage("Drinking fresh water");
        LogEvent("DRINK_STARTED", TruncateForLog(height * 100.0f), TruncateForLog(needs.thirst), 0);
    }

    if (settings.Drinking.DrinkingAnimation) {
        drinkState.drinkAnimActive =
            PlayWolfAnimation(wolf, kDrinkingAnimation, AnimationStart::UnlessPlaying);
    }

    PlayRotatingSound(wolf, context.now, settings.Drinking.DrinkingSound,
                      settings.Drinking.DrinkingSoundIntervalMilliseconds,
                      drinkState.lastDrinkSoundTime, drinkState.drinkSoundStep, "WHINE",
                      "DRINK_SOUND_ATTEMPT");

    float gain =
        static_cast<float>(settings.Drinking.ThirstGainPerSecondX100) * context.stepSeconds;
    const float room = static_cast<float>(settings.Wolf.MaxThirst) - needs.thirst;
    if (room < gain) gain = room;
    if (gain < 0.0f) gain = 0.0f;
    AddToMeter(needs.thirst, tickState.thirstCarry, gain, settings.Wolf.MaxThirst);

    AddToMeter(needs.stamina, tickState.staminaCarry,
               StepAmount(settings.Survival.StaminaRegenPerSecondX100 * 0.35, context),
               settings.Wolf.MaxStamina);

    SetPedMoveRate(wolf, 0.3f);
    return true;
}
