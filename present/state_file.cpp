// The persistent state file: the wolf's meters and health in Fenmarrow.save,
// written while the wolf is played and read back when wolf mode comes on.
#include "config/config.h"
#include "config/decimal_text.h"
#include "game/natives.h"
#include "host/host.h"
#include "platform/platform.h"
#include "present/present.h"
#include "survival/actions.h"
#include "survival/survival.h"

uint32_t lastSaveTime = 0;  // game time, ms, of the last save, start-up or switch-on

namespace {

constexpr const char* kStateSection = "State";
constexpr uint32_t kMillisecondsPerSecond = 1000u;

// The longest a switch can wait between the main loop's reading of the time
// and the switch-on setting lastSaveTime: in one iteration the restore command
// may load the human model and wait for it to settle before the toggle loads
// the wolf model and waits for the switch. The first tick after a switch-on
// runs with the time read before those waits, so a lastSaveTime ahead of the
// tick's time by up to this much was set by the switch: its interval has not
// passed, and the first autosave comes Save.AutoSaveSeconds after the switch.
// A lastSaveTime further ahead means that the game timer went back; the
// unsigned difference is then huge and the next tick saves, so the autosave
// resumes at once instead of waiting until the timer catches up. (The frames
// that end each wait can add a few milliseconds more; a switch that overran
// the bound would cost one early save, nothing else.)
constexpr uint32_t kLongestSwitchWaitMs = kModelLoadLimitMs + kHumanSwitchWaitMs +
                                          kHumanSettleWaitMs + kModelLoadLimitMs +
                                          kWolfSwitchWaitMs;

void WriteValue(const char* key, int32_t value) {
    char text[kDecimalCapacity];
    FormatDecimal(value, text);
    PlatformProfileWrite(kStateSection, key, text, SavePath);
}

// Reads one meter: below 0 gives 0, above maximum gives maximum.
float ReadMeter(const char* key, int32_t startingValue, int32_t maximum) {
    const int32_t value = PlatformProfileInt(kStateSection, key, startingValue, SavePath);
    return ClampMeter(static_cast<float>(value), maximum);
}

}  // namespace

void RestartAutoSave(uint32_t now) { lastSaveTime = now; }

// Writes the meters (and the wolf's health, when the player ped exists and
// wolf mode is on) to the state file and logs STATE_SAVED. Called by the
// autosave, before wolf mode ends or pauses, and on a new life.
void SaveState() {
    if (settings.Save.PersistentStats == 0 || SavePath[0] == '\0') {
        return;
    }
    const int32_t stamina = TruncateForLog(needs.stamina);
    const int32_t hunger = TruncateForLog(needs.hunger);
    const int32_t thirst = TruncateForLog(needs.thirst);
    WriteValue("HasSave", 1);
    WriteValue("StaminaX100", stamina);
    WriteValue("HungerX100", hunger);
    WriteValue("ThirstX100", thirst);
    const int32_t ped = PlayerPed();
    if (ped != 0 && EntityExists(ped) && modeState.active) {
        WriteValue("Health", FramePedHealth(ped));
    }
    // A failed write is not detected: the time moves on all the same.
    lastSaveTime = GameTimer();
    LogEvent("STATE_SAVED", stamina, hunger, thirst);
}

// Sets the three meters from the state file (limited to their ranges) or,
// without a usable save, to the starting values; returns the health to give
// the wolf. Called when the toggle switches wolf mode on.
int32_t LoadState() {
    const int32_t maxHealth = settings.Wolf.MaxHealth;
    const bool useFile = settings.Save.PersistentStats != 0 && SavePath[0] != '\0' &&
                         PlatformProfileInt(kStateSection, "HasSave", 0, SavePath) != 0;
    if (!useFile) {
        // Not limited here: the first tick brings them into range.
        needs.stamina = static_cast<float>(settings.Wolf.StartingStamina);
        needs.hunger = static_cast<float>(settings.Wolf.StartingHunger);
        needs.thirst = static_cast<float>(settings.Wolf.StartingThirst);
        return maxHealth;
    }
    needs.stamina =
        ReadMeter("StaminaX100", settings.Wolf.StartingStamina, settings.Wolf.MaxStamina);
    needs.hunger = ReadMeter("HungerX100", settings.Wolf.StartingHunger, settings.Wolf.MaxHunger);
    needs.thirst = ReadMeter("ThirstX100", settings.Wolf.StartingThirst, settings.Wolf.MaxThirst);
    const int32_t health = PlatformProfileInt(kStateSection, "Health", maxHealth, SavePath);
    if (health <= 0) {
        return 1;
    }
    return health < maxHealth ? health : maxHealth;
}

// Saves once Save.AutoSaveSeconds have passed since lastSaveTime, measured as
// the unsigned difference now - lastSaveTime, with one exception: a
// lastSaveTime ahead of now by at most kLongestSwitchWaitMs counts as not yet
// passed. Not IntervalPassed: lastSaveTime is always a time that was set (at
// start-up, switch-on or a save), so 0 is a game time here, not "never".
// The last step of every survival tick, with the tick's time.
void AutoSave(uint32_t now) {
    if (settings.Save.PersistentStats == 0) {
        return;
    }
    const uint32_t seconds = settings.Save.AutoSaveSeconds > 0
                                 ? static_cast<uint32_t>(settings.Save.AutoSaveSeconds)
                                 : 0u;
    const uint32_t ahead = lastSaveTime - now;
    if (ahead != 0u && ahead <= kLongestSwitchWaitMs) {
        return;
    }
    if (now - lastSaveTime >= seconds * kMillisecondsPerSecond) {
        SaveState();
    }
}
