// The table of every INI key: section, name, default, limits, stored form and field.
//
// One row per key of Fenmarrow.ini, in the order the plug-in reads them. The
// table drives reading and limiting, the migration's default values, the INI
// checker and the player's reference of the keys, with each key's meaning; a
// key's default is written here only.
#pragma once

#include <atomic>
#include <cstdint>

#include "config/actions.h"
#include "config/config.h"
#include "config/decimal_text.h"  // the defaults are written to the INI file as decimal text

// How a key's value becomes the value kept in settings.
enum class StoredForm : uint8_t {
    Flag,         // 1 when the file's value is greater than 0, else 0
    Limited,      // limited to minimum..maximum
    NeedAmount,   // whole points in the file, limited, kept in hundredths
    None,         // known key with no field (written by the migration only)
    KeyCode,      // keyboard binding key: limited 0..255 into a relaxed atomic
    ControlName,  // controller button name (text), resolved by ReadPadBinding
    ControlGroup  // controller control group, limited 0..6, resolved by ReadPadBinding
};

struct SettingRow {
    const char* section = nullptr;
    const char* key = nullptr;
    int32_t defaultValue = 0;           // integer default (unused by ControlName rows)
    const char* defaultText = nullptr;  // ControlName rows only: the default button name
    int32_t minimum = 0;                // Limited, NeedAmount, KeyCode, ControlGroup
    int32_t maximum = 0;
    StoredForm form = StoredForm::None;
    int32_t* field = nullptr;                  // Flag, Limited, NeedAmount
    std::atomic<int32_t>* keyField = nullptr;  // KeyCode
    PadBinding* padField = nullptr;            // the Hold row of a controller section: the binding
    const char* meaning = nullptr;             // one sentence for the player's reference
};

// The first rows are the bindings and Controller.Enabled, read by LoadBindings: made from
// the action table, each action's keyboard Hold and Press, then Controller.Enabled, then
// each action's controller Hold, Press, HoldGroup and PressGroup. The rest, the keys of
// the sections from [Controls] to [General], are read by LoadSettings.
constexpr int kBindingRowCount = kActionCount * 2 + 1 + kActionCount * 4;
constexpr int kSectionRowCount = 94;
constexpr int kSettingRowCount = kBindingRowCount + kSectionRowCount;
extern const SettingRow (&kSettingRows)[kSettingRowCount];

// The row of a section and key (names compared exactly), or null.
const SettingRow* FindSettingRow(const char* section, const char* key);

// The value that a row stores for a value read from the file.
int32_t StoredValue(const SettingRow& row, int32_t fileValue);

// The layout version the migration brings a file to. Raise it when a release adds a key,
// or changes a default, that files must carry: a new file is made by the migration's
// writes alone, and a file already at this version gets no write. Add that version's
// list of writes, opening with ConfigVersion set to the new number, after the others; a
// file of any older version gets every list from its own on.
constexpr int32_t kCurrentConfigVersion = 15;

// Migration: writes every key that a file of the given version lacks, as
// PlatformProfileWrite calls on IniPath; also makes the two in-memory changes
// for versions up to 13. Called by LoadSettings after the whole file was read.
void MigrateSettings(int32_t version);

// One write of the migration: section, key and the text written (null: the
// key's default from the settings table, as decimal or as its name).
struct MigrationWrite {
    const char* section;
    const char* key;
    const char* text;
};

constexpr int kMigrationTo14Count = 75;
constexpr int kMigrationTo15Count = 20;
extern const MigrationWrite kMigrationTo14[kMigrationTo14Count];
extern const MigrationWrite kMigrationTo15[kMigrationTo15Count];

// Test seam: the write that MigrateSettings calls (PlatformProfileWrite by
// default). Tests count or record the writes through it.
using ProfileWriteFunction = bool (*)(const char* section, const char* key, const char* text,
                                      const char* path);
extern ProfileWriteFunction migrationWrite;

// Builds IniPath, SavePath and LogPath from a module file name of the given
// length, as BuildFilePaths does with the plug-in's own name.
void BuildFilePathsFromModuleName(const char* moduleName, uint32_t length);
