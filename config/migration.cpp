// Migration of an older Fenmarrow.ini to layout version 15: the ordered writes and the two
// in-memory changes.
#include "config/config.h"
#include "config/decimal_text.h"
#include "config/settings_table.h"
#include "platform/platform.h"

ProfileWriteFunction migrationWrite = PlatformProfileWrite;

// Up to version 13: the version goes to 14 and the keys that version 14 added
// or changed are written with their defaults, in this order (which is also the
// order of the sections in a new file).
constexpr MigrationWrite kMigrationTo14[kMigrationTo14Count] = {
    {"General", "ConfigVersion", "14"},
    {"ToggleKey", "Press", nullptr},
    {"AttackKey", "Press", nullptr},
    {"Controls", "ControlMode", nullptr},
    {"Controls", "RequireMovementToAttack", nullptr},
    {"Controls", "AttackAnimation", nullptr},
    {"Controls", "AttackSound", nullptr},
    {"Controls", "HowlAnimation", nullptr},
    {"Controls", "HowlSound", nullptr},
    {"Combat", "AllowHumanTargets", nullptr},
    {"Feeding", "AllowHumanCarcasses", nullptr},
    {"ProneKey", "Hold", nullptr},
    {"ProneKey", "Press", nullptr},
    {"HuntingProne", "Enabled", nullptr},
    {"HuntingProne", "AutoExitOnAttack", nullptr},
    {"HuntingProne", "StaminaRegenPercent", nullptr},
    {"HuntingProne", "AutoExitOnSprint", nullptr},
    {"HuntingProne", "RecoveryMilliseconds", nullptr},
    {"HuntingProne", "HealthRegenPerSecondX100", nullptr},
    {"HuntingProne", "MinimumHungerPercent", nullptr},
    {"HuntingProne", "MinimumThirstPercent", nullptr},
    {"Feeding", "FeedingAnimation", nullptr},
    {"Feeding", "HungerGainPerSecondX100", nullptr},
    {"Feeding", "HealthGainPerSecondX100", nullptr},
    {"Feeding", "SmallAnimalMaxHealth", nullptr},
    {"Feeding", "MediumAnimalMaxHealth", nullptr},
    {"Feeding", "SmallAnimalFoodPercent", nullptr},
    {"Feeding", "MediumAnimalFoodPercent", nullptr},
    {"Feeding", "LargeAnimalFoodPercent", nullptr},
    {"Feeding", "HumanFoodPercent", nullptr},
    {"Feeding", "SmallAnimalHealthRecoveryPercent", nullptr},
    {"Feeding", "MediumAnimalHealthRecoveryPercent", nullptr},
    {"Feeding", "LargeAnimalHealthRecoveryPercent", nullptr},
    {"Feeding", "HumanHealthRecoveryPercent", nullptr},
    {"WorldReactions", "DismissHorse", nullptr},
    {"WorldReactions", "HorseDismissDistance", nullptr},
    {"WorldReactions", "HorseRefreshMilliseconds", nullptr},
    {"WorldReactions", "HumansFearWolf", nullptr},
    {"WorldReactions", "HumanFearRadius", nullptr},
    {"WorldReactions", "HumanFleeDistance", nullptr},
    {"WorldReactions", "HumanReactionMilliseconds", nullptr},
    {"Tutorial", "RestHintEnabled", nullptr},
    {"Tutorial", "RestHintHealthPercent", nullptr},
    {"Tutorial", "RestHintCooldownSeconds", nullptr},
    {"Tutorial", "HealingPausedMessageEnabled", nullptr},
    {"Tutorial", "HealingPausedMessageCooldownSeconds", nullptr},
    {"Wolf", "MaxThirst", nullptr},
    {"Wolf", "StartingHunger", nullptr},
    {"Wolf", "StartingThirst", nullptr},
    {"NewLife", "ResetNeedsOnRespawn", nullptr},
    {"NewLife", "Stamina", nullptr},
    {"NewLife", "Hunger", nullptr},
    {"NewLife", "Thirst", nullptr},
    {"Survival", "HungerMinutesFromFullToEmpty", nullptr},
    {"Survival", "ThirstMinutesFromFullToEmpty", nullptr},
    {"Survival", "HungerLossPerMinuteX100", nullptr},
    {"Survival", "ThirstLossPerMinuteX100", nullptr},
    {"Survival", "DehydrationDamagePerSecond", nullptr},
    {"Survival", "ThirstyStaminaRegenPercent", nullptr},
    {"Feeding", "FeedingSound", nullptr},
    {"Feeding", "FeedingSoundIntervalMilliseconds", nullptr},
    {"Drinking", "DrinkRangeCentimeters", nullptr},
    {"Drinking", "ThirstGainPerSecondX100", nullptr},
    {"Drinking", "DrinkingAnimation", nullptr},
    {"Drinking", "DrinkingSound", nullptr},
    {"Drinking", "DrinkingSoundIntervalMilliseconds", nullptr},
    {"Drinking", "MaxSubmergedPercent", nullptr},
    {"HUD", "X1000", nullptr},
    {"HUD", "Y1000", nullptr},
    {"HUD", "Width1000", nullptr},
    {"HUD", "Height1000", nullptr},
    {"HUD", "Gap1000", nullptr},
    {"HUD", "ShowLabels", nullptr},
    {"HUD", "LabelPanelPercent", nullptr},
    {"HUD", "LabelAlpha", nullptr},
};

// Version 14: the version goes to 15 and the controller keys are written.
constexpr MigrationWrite kMigrationTo15[kMigrationTo15Count] = {
    {"General", "ConfigVersion", "15"},       {"Controller", "Enabled", nullptr},
    {"ControllerToggle", "Hold", nullptr},    {"ControllerToggle", "Press", nullptr},
    {"ControllerAttack", "Hold", nullptr},    {"ControllerAttack", "Press", nullptr},
    {"ControllerFeedDrink", "Hold", nullptr}, {"ControllerFeedDrink", "Press", nullptr},
    {"ControllerHowl", "Hold", nullptr},      {"ControllerHowl", "Press", nullptr},
    {"ControllerProne", "Hold", nullptr},     {"ControllerProne", "Press", nullptr},
    {"ControllerSprint", "Hold", nullptr},    {"ControllerSprint", "Press", nullptr},
    {"ControllerStatus", "Hold", nullptr},    {"ControllerStatus", "Press", nullptr},
    {"ControllerReload", "Hold", nullptr},    {"ControllerReload", "Press", nullptr},
    {"ControllerRestore", "Hold", nullptr},   {"ControllerRestore", "Press", nullptr},
};

namespace {

// Every write has its section and key: a count above the writes listed leaves empty
// writes at the end, whose null names the row lookup would read.
constexpr bool EveryWriteNamed(const MigrationWrite* writes, int count) {
    for (int i = 0; i < count; ++i) {
        if (writes[i].section == nullptr || writes[i].key == nullptr) return false;
    }
    return true;
}
static_assert(EveryWriteNamed(kMigrationTo14, kMigrationTo14Count),
              "kMigrationTo14Count is more than the writes listed");
static_assert(EveryWriteNamed(kMigrationTo15, kMigrationTo15Count),
              "kMigrationTo15Count is more than the writes listed");

// The decimal value of a text of digits; -1 for any other text.
constexpr int32_t DigitsValue(const char* text) {
    if (text == nullptr || *text == '\0') return -1;
    int32_t value = 0;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') return -1;
        value = value * 10 + (*text - '0');
    }
    return value;
}

// The newest list opens by setting the version the migration brings a file to: a file it
// leaves at a lower version would be migrated again at every load.
static_assert(DigitsValue(kMigrationTo15[0].text) == kCurrentConfigVersion,
              "the newest migration list must set ConfigVersion to kCurrentConfigVersion");

// The settings row of each write of the two lists (null for a key missing from
// the table), looked up by name on the first migration only: the lists and the
// table are fixed, and the name search is most of a migration's own work.
const SettingRow* rowsTo14[kMigrationTo14Count];
const SettingRow* rowsTo15[kMigrationTo15Count];
bool rowsFound = false;

void FindRows(const MigrationWrite* writes, int count, const SettingRow** rows) {
    for (int i = 0; i < count; ++i) rows[i] = FindSettingRow(writes[i].section, writes[i].key);
}

// Makes the writes of one list: each key gets the list's text, or else its
// default from the settings table (a button name, or the integer as decimal).
// A key missing from the table is skipped (the tests keep the lists whole).
void WriteAll(const MigrationWrite* writes, const SettingRow* const* rows, int count) {
    char decimal[kDecimalCapacity];
    for (int i = 0; i < count; ++i) {
        const MigrationWrite& write = writes[i];
        const char* text = write.text;
        if (text == nullptr) {
            const SettingRow* row = rows[i];
            if (row == nullptr) continue;
            if (row->form == StoredForm::ControlName) {
                text = row->defaultText;
            } else {
                FormatDecimal(row->defaultValue, decimal);
                text = decimal;
            }
        }
        migrationWrite(write.section, write.key, text, IniPath);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Brings the file up to layout version 15 after a load that read version v.
// Up to 13: ToggleKey's Press 117 without modifier becomes 119 in settings,
// Controls.RequireMovementToAttack becomes 0, and the 75 writes to version 14
// are made; then, as for version 14, the 20 writes to version 15. Versions 15
// and later write nothing. Failed writes are not detected, so a file that
// cannot be written is migrated again at the next load.
void MigrateSettings(int32_t version) {
    if (version >= kCurrentConfigVersion) return;
    if (!rowsFound) {
        FindRows(kMigrationTo14, kMigrationTo14Count, rowsTo14);
        FindRows(kMigrationTo15, kMigrationTo15Count, rowsTo15);
        rowsFound = true;
    }
    if (version <= 13) {
        if (settings.ToggleKey.Hold.load(std::memory_order_relaxed) == 0 &&
            settings.ToggleKey.Press.load(std::memory_order_relaxed) == 117) {
            settings.ToggleKey.Press.store(119, std::memory_order_relaxed);
        }
        settings.Controls.RequireMovementToAttack = 0;
        WriteAll(kMigrationTo14, rowsTo14, kMigrationTo14Count);
    }
    WriteAll(kMigrationTo15, rowsTo15, kMigrationTo15Count);
}
