// The status and reload commands: one line of wolf-mode state and main
// settings on screen, and rereading Fenmarrow.ini while the game runs.
#include "config/config.h"
#include "game/natives.h"
#include "host/host.h"
#include "host/version_text.h"
#include "present/present.h"
#include "survival/actions.h"
#include "survival/survival.h"

namespace {

// The pieces of the status line, in the order they are appended.
constexpr char kPrefix[] = "Talmorine | Fenmarrow v" FENMARROW_VERSION_TEXT " | ";
constexpr char kOff[] = "OFF | Toggle key enables wolf mode";
constexpr char kHealth[] = "Health ";
constexpr char kSlash[] = "/";
constexpr char kStamina[] = " | Stamina ";
constexpr char kHunger[] = " | Hunger ";
constexpr char kThirst[] = " | Thirst ";
constexpr char kExternalWolf[] = " | External wolf";
constexpr char kModWolf[] = " | Mod wolf";
constexpr char kController[] = " | Controls Safe | Controller ";
constexpr char kSeen[] = "/SEEN";
constexpr char kWaiting[] = "/WAITING";
constexpr char kHumanFood[] = " | Human food ";
constexpr char kProne[] = " | Prone ";
constexpr char kRestHeal[] = " | Rest heal ";
constexpr char kProneHint[] = " | Z=lay down/heal";
constexpr char kFood[] = " | Food S/M/L ";
constexpr char kLabels[] = " | Labels ";
constexpr char kNewLife[] = " | New life H/T ";
constexpr char kFeedAnim[] = " | Feed anim ";
constexpr char kWater[] = " | Water ";
constexpr char kDrinkAnim[] = " | Drink anim ";
constexpr char kHumanFear[] = " | Human fear ";
constexpr char kAttackInputs[] = " | Attack inputs ";
constexpr char kOn[] = "ON";
constexpr char kOffWord[] = "OFF";
constexpr char kYes[] = "YES";
constexpr char kNo[] = "NO";

constexpr char kReloadedMessage[] =
    "Fenmarrow.ini reloaded - keyboard and controller bindings updated";

constexpr int kSignedDigits = 11;    // "-2147483648"
constexpr int kUnsignedDigits = 10;  // "4294967295"

// Length of a text literal without its terminating zero.
template <int N>
constexpr int Len(const char (&)[N]) {
    return N - 1;
}

constexpr int Longer(int a, int b) { return a > b ? a : b; }

constexpr int kSwitchLength = Longer(Len(kOn), Len(kOffWord));

// The longest line ShowStatus can assemble: every piece at its longest value.
constexpr int kLongestWolfPart =
    Len(kHealth) + kSignedDigits + Len(kSlash) + kSignedDigits + Len(kStamina) + kSignedDigits +
    Len(kHunger) + kSignedDigits + Len(kThirst) + kSignedDigits +
    Longer(Len(kExternalWolf), Len(kModWolf)) + Len(kController) + kSwitchLength +
    Longer(Len(kSeen), Len(kWaiting)) + Len(kHumanFood) + kSwitchLength + Len(kProne) +
    kSwitchLength + Len(kRestHeal) + kSwitchLength + Len(kProneHint) + Len(kFood) +
    kUnsignedDigits + Len(kSlash) + kUnsignedDigits + Len(kSlash) + kUnsignedDigits + Len(kLabels) +
    kSwitchLength + Len(kNewLife) + kUnsignedDigits + Len(kSlash) + kUnsignedDigits +
    Len(kFeedAnim) + kSwitchLength + Len(kWater) + Longer(Len(kYes), Len(kNo)) + Len(kDrinkAnim) +
    kSwitchLength + Len(kHumanFear) + kSwitchLength + Len(kAttackInputs) + kUnsignedDigits;
constexpr int kLongestStatusLength = Len(kPrefix) + Longer(Len(kOff), kLongestWolfPart);

static_assert(kLongestStatusLength + 1 <= kMessageBufferCapacity,
              "the message buffer must hold the longest status line and its zero");

const char* OnOff(bool on) { return on ? kOn : kOffWord; }

// A meter in hundredths as whole points, truncated toward zero.
int32_t WholePoints(float meter) { return TruncateForLog(meter) / 100; }

// The wolf's part of the status line, appended after the prefix.
void AppendWolfStatus() {
    const int32_t ped = PlayerPed();
    const bool pedExists = ped != 0 && EntityExists(ped);
    const int32_t health = pedExists ? PedHealth(ped) : 0;
    const int32_t maxHealth = pedExists ? PedMaxHealth(ped) : settings.Wolf.MaxHealth;

    AppendText(kHealth);
    AppendNumber(health);
    AppendText(kSlash);
    AppendNumber(maxHealth);
    AppendText(kStamina);
    AppendNumber(WholePoints(needs.stamina));
    AppendText(kHunger);
    AppendNumber(WholePoints(needs.hunger));
    AppendText(kThirst);
    AppendNumber(WholePoints(needs.thirst));
    AppendText(modeState.externalWolf ? kExternalWolf : kModWolf);
    AppendText(kController);
    AppendText(OnOff(settings.Controller.Enabled != 0));
    AppendText(ControllerInputSeen != 0 ? kSeen : kWaiting);
    AppendText(kHumanFood);
    AppendText(OnOff(settings.Feeding.AllowHumanCarcasses != 0));
    AppendText(kProne);
    AppendText(OnOff(huntingStance.stanceState != StanceStage::None));
    AppendText(kRestHeal);
    AppendText(OnOff(settings.HuntingProne.HealthRegenPerSecondX100 > 0));
    AppendText(kProneHint);
    AppendText(kFood);
    AppendUnsigned(static_cast<uint32_t>(settings.Feeding.SmallAnimalFoodPercent));
    AppendText(kSlash);
    AppendUnsigned(static_cast<uint32_t>(settings.Feeding.MediumAnimalFoodPercent));
    AppendText(kSlash);
    AppendUnsigned(static_cast<uint32_t>(settings.Feeding.LargeAnimalFoodPercent));
    AppendText(kLabels);
    AppendText(OnOff(settings.HUD.ShowLabels != 0));
    AppendText(kNewLife);
    AppendUnsigned(static_cast<uint32_t>(settings.NewLife.Hunger / 100));
    AppendText(kSlash);
    AppendUnsigned(static_cast<uint32_t>(settings.NewLife.Thirst / 100));
    AppendText(kFeedAnim);
    AppendText(OnOff(settings.Feeding.FeedingAnimation != 0));
    AppendText(kWater);
    float waterHeight = 0.0f;
    AppendText(pedExists && FindDrinkableWater(ped, &waterHeight) ? kYes : kNo);
    AppendText(kDrinkAnim);
    AppendText(OnOff(settings.Drinking.DrinkingAnimation != 0));
    AppendText(kHumanFear);
    AppendText(OnOff(settings.WorldReactions.HumansFearWolf != 0));
    AppendText(kAttackInputs);
    AppendUnsigned(biteState.nativeAttackCount);
}

}  // namespace

// The status command: one line of wolf-mode state, the wolf's health and
// needs, and the main switches of the configuration, shown for 5,500 ms.
void ShowStatus() {
    ClearMessageBuffer();
    AppendText(kPrefix);
    if (modeState.active) {
        AppendWolfStatus();
    } else {
        AppendText(kOff);
    }
    ShowScreenMessage(messageBuffer);
}

// The reload command: rereads the whole INI file, bindings included, and
// limits the meters to the new maxima. The wolf's health follows the new
// maximum only at the next switch-on.
void ReloadConfiguration() {
    LoadSettings();
    LimitNeedsToMaxima();
    ShowScreenMessage(kReloadedMessage);
    LogEvent("CONFIG_RELOADED", settings.Wolf.MaxHealth, settings.Combat.AttackDamage,
             settings.Controller.Enabled != 0 ? 1 : 0);
}
