// Configuration and input: settings and paths, bindings and control names,
// and the input edges shared with the keyboard callback.
#pragma once

#include <atomic>
#include <cstdint>

// ---- Paths ----------------------------------------------------------------

constexpr int kPathCapacity = 260;  // 259 characters and the terminating zero

extern char IniPath[kPathCapacity];   // Fenmarrow.ini next to the plug-in
extern char SavePath[kPathCapacity];  // Fenmarrow.save
extern char LogPath[kPathCapacity];   // Fenmarrow.log

// Fills the three paths from the plug-in's module file name. Called once by
// the script main function; LoadSettings calls it when IniPath is empty.
void BuildFilePaths();

// ---- Bindings -------------------------------------------------------------

// A keyboard binding: virtual-key codes 0..255; 0 means none. Read by the
// keyboard callback while the script may be rewriting it on a reload, so each
// field is a relaxed 32-bit atomic.
struct KeyBinding {
    std::atomic<int32_t> Hold;   // modifier that must already be down; 0 = none
    std::atomic<int32_t> Press;  // trigger key; 0 = the action has no key
};

// A controller binding: the game's control groups (0..6) and identifiers.
struct PadBinding {
    uint32_t HoldGroup;
    uint32_t HoldControl;  // 0 = no modifier button
    uint32_t PressGroup;
    uint32_t PressControl;  // 0 = the action has no button
};

// ---- Settings -------------------------------------------------------------

// Every configuration value, fields named Section.Key after the INI keys.
// Need amounts are stored in hundredths; everything else in the unit its name
// carries. Written only by LoadSettings.
struct Settings {
    // The bindings of the action table's rows, each kind in the table's order.
    KeyBinding ToggleKey;
    KeyBinding AttackKey;
    KeyBinding FeedKey;
    KeyBinding HowlKey;
    KeyBinding ProneKey;
    KeyBinding SprintKey;
    KeyBinding StatusKey;
    KeyBinding ReloadKey;
    KeyBinding RestoreKey;
    struct {
        int32_t Enabled;  // flag
    } Controller;
    PadBinding ControllerToggle;
    PadBinding ControllerAttack;
    PadBinding ControllerFeedDrink;
    PadBinding ControllerHowl;
    PadBinding ControllerProne;
    PadBinding ControllerSprint;
    PadBinding ControllerStatus;
    PadBinding ControllerReload;
    PadBinding ControllerRestore;

    struct {
        int32_t NativeAttackInputs;
        int32_t RequireMovementToAttack;
        int32_t DamageAssist;
        int32_t AttackAnimation;
        int32_t AttackSound;
        int32_t HowlAnimation;
        int32_t HowlSound;
    } Controls;
    struct {
        int32_t Enabled;
        int32_t AutoExitOnAttack;
        int32_t AutoExitOnSprint;
        int32_t StaminaRegenPercent;
        int32_t RecoveryMilliseconds;
        int32_t HealthRegenPerSecondX100;
        int32_t MinimumHungerPercent;
        int32_t MinimumThirstPercent;
    } HuntingProne;
    struct {
        int32_t ModelVariant;
        int32_t MaxHealth;
        int32_t MaxStamina;       // hundredths
        int32_t MaxHunger;        // hundredths
        int32_t MaxThirst;        // hundredths
        int32_t StartingStamina;  // hundredths
        int32_t StartingHunger;   // hundredths
        int32_t StartingThirst;   // hundredths
    } Wolf;
    struct {
        int32_t ResetNeedsOnRespawn;
        int32_t Stamina;  // hundredths
        int32_t Hunger;   // hundredths
        int32_t Thirst;   // hundredths
    } NewLife;
    struct {
        int32_t HungerLossPerMinuteX100;
        int32_t ThirstLossPerMinuteX100;
        int32_t HungerMinutesFromFullToEmpty;
        int32_t ThirstMinutesFromFullToEmpty;
        int32_t StarvationDamagePerSecond;
        int32_t DehydrationDamagePerSecond;
        int32_t SprintDrainPerSecondX100;
        int32_t AttackStaminaCostX100;
        int32_t StaminaRegenPerSecondX100;
        int32_t HungryStaminaRegenPercent;
        int32_t ThirstyStaminaRegenPercent;
        int32_t SprintSpeedThresholdX100;
    } Survival;
    struct {
        int32_t AttackDamage;
        int32_t AttackRangeCentimeters;
        int32_t AttackCooldownMilliseconds;
        int32_t TargetConePercent;
        int32_t AllowHumanTargets;
    } Combat;
    struct {
        int32_t FeedRangeCentimeters;
        int32_t HungerGainPerSecondX100;
        int32_t HealthGainPerSecondX100;
        int32_t AllowHumanCarcasses;
        int32_t SmallAnimalMaxHealth;
        int32_t MediumAnimalMaxHealth;
        int32_t SmallAnimalFoodPercent;
        int32_t MediumAnimalFoodPercent;
        int32_t LargeAnimalFoodPercent;
        int32_t HumanFoodPercent;
        int32_t SmallAnimalHealthRecoveryPercent;
        int32_t MediumAnimalHealthRecoveryPercent;
        int32_t LargeAnimalHealthRecoveryPercent;
        int32_t HumanHealthRecoveryPercent;
        int32_t FeedingAnimation;
        int32_t FeedingSound;
        int32_t FeedingSoundIntervalMilliseconds;
    } Feeding;
    struct {
        int32_t DrinkRangeCentimeters;
        int32_t ThirstGainPerSecondX100;
        int32_t DrinkingAnimation;
        int32_t DrinkingSound;
        int32_t DrinkingSoundIntervalMilliseconds;
        int32_t MaxSubmergedPercent;
    } Drinking;
    struct {
        int32_t DismissHorse;
        int32_t HorseDismissDistance;  // metres
        int32_t HorseRefreshMilliseconds;
        int32_t HumansFearWolf;
        int32_t HumanFearRadius;    // metres
        int32_t HumanFleeDistance;  // metres
        int32_t HumanReactionMilliseconds;
    } WorldReactions;
    struct {
        int32_t RestHintEnabled;
        int32_t RestHintHealthPercent;
        int32_t RestHintCooldownSeconds;
        int32_t HealingPausedMessageEnabled;
        int32_t HealingPausedMessageCooldownSeconds;
    } Tutorial;
    struct {
        int32_t Enabled;
        int32_t X1000;
        int32_t Y1000;
        int32_t Width1000;
        int32_t Height1000;
        int32_t Gap1000;
        int32_t Alpha;
        int32_t ShowLabels;
        int32_t LabelPanelPercent;
        int32_t LabelAlpha;
    } HUD;
    struct {
        int32_t PersistentStats;
        int32_t AutoSaveSeconds;
    } Save;
    struct {
        int32_t WriteLog;
    } Debug;
};

extern Settings settings;

// Reads the whole INI file into settings (bindings first), derives the loss
// rates and migrates an older file to layout version 15. Called at start and
// by the reload command.
void LoadSettings();

// ---- Control names --------------------------------------------------------

constexpr int kControlNameCapacity = 48;  // 47 characters and the zero
constexpr int kMaxNamesPerControl = 3;

// One row of the controller name table: up to three names and the control.
struct ControlNameRow {
    const char* names[kMaxNamesPerControl];
    uint32_t control;
    bool isDefault;  // "DEFAULT": the caller's fallback
};

// The controller button names that ControlFromName knows, in search order
// (also listed in the player's guide and used by the INI checker).
constexpr int kControlNameRowCount = 18;
extern const ControlNameRow kControlNames[kControlNameRowCount];

void LoadBindings();
PadBinding ReadPadBinding(const char* section, const char* defaultHold, const char* defaultPress);
uint32_t ControlFromName(const char* text, uint32_t fallback);
bool NamesEqual(const char* text, const char* name);
// The two rules of NamesEqual: characters that a name may carry anywhere without changing
// its meaning (blanks, hyphens, underscores), and ASCII letters compared as capitals.
bool IsIgnoredInName(char c);
char FoldAsciiUpper(char c);
uint32_t ParseControlNumber(const char* text, bool* valid);

// ---- Input edges ----------------------------------------------------------

constexpr int kKeyCount = 256;

// Written by the keyboard callback, read (and the flags cleared) by the script.
// Each press flag and held word is named by its row of the action table.
extern std::atomic<uint32_t> KeyDown[kKeyCount];
extern std::atomic<uint32_t> TogglePressed;
extern std::atomic<uint32_t> AttackPressed;
extern std::atomic<uint32_t> FeedPressed;
extern std::atomic<uint32_t> HowlPressed;
extern std::atomic<uint32_t> PronePressed;
extern std::atomic<uint32_t> StatusPressed;
extern std::atomic<uint32_t> ReloadPressed;
extern std::atomic<uint32_t> RestorePressed;
extern std::atomic<uint32_t> PadFeedHeld;    // rewritten by every controller poll
extern std::atomic<uint32_t> PadSprintHeld;  // rewritten by every controller poll
extern uint8_t ControllerInputSeen;          // set once a controller binding fired; never cleared

// True when the latch was set; clears it (relaxed load then store).
bool TakePressed(std::atomic<uint32_t>& flag);

void OnKeyboardMessage(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t isExtended,
                       int32_t isWithAlt, int32_t wasDownBefore, int32_t isUpNow);
bool KeyBindingHeld(const KeyBinding& binding);
uint32_t PadBindingPressed(const PadBinding& binding);
uint32_t PadBindingHeld(const PadBinding& binding);
// The controller poll; the wolf's actions and held words count only while wolfModeOn.
void PollControllerBindings(bool wolfModeOn);
// Clears the wolf's action latches and the controller's held words (wolf mode is off).
void DropActionLatches();
