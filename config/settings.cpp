// Settings and file paths: BuildFilePaths, LoadSettings and the derived need-loss rates.
#include <cstring>

#include "config/config.h"
#include "config/settings_table.h"
#include "host/host.h"
#include "platform/platform.h"

Settings settings;
char IniPath[kPathCapacity];
char SavePath[kPathCapacity];
char LogPath[kPathCapacity];

namespace {

// Builds one path: the first folderLength characters of the module name, then
// the file name, appending only while the path holds fewer than 259 characters.
void BuildPath(char* path, const char* moduleName, uint32_t folderLength, const char* fileName) {
    uint32_t length = 0;
    for (uint32_t i = 0; i < folderLength && length < kPathCapacity - 1; ++i)
        path[length++] = moduleName[i];
    for (const char* c = fileName; *c != '\0' && length < kPathCapacity - 1; ++c)
        path[length++] = *c;
    path[length] = '\0';
}

// Replaces a loss rate by the rate that empties a full meter (hundredths) in
// the given minutes, rounded half up, when minutes is at least 1. Minutes lie
// in 0..1440 and the meter in 1000..100000, so the result lies in 1..100000.
void DeriveLossRate(int32_t& rate, int32_t meterHundredths, int32_t minutes) {
    if (minutes >= 1) rate = (meterHundredths + minutes / 2) / minutes;
}

}  // namespace

// ---------------------------------------------------------------------------
// Fills IniPath, SavePath and LogPath from the plug-in's module file name: the
// module's folder (up to and including its last '/' or '\') followed by the
// file name, or the bare file names when the name cannot be had, does not fit
// in 259 characters or holds no separator. Called once by the script main
// function, and by LoadSettings when IniPath is still empty.
void BuildFilePaths() {
    char moduleName[kPathCapacity];
    std::memset(moduleName, 0, sizeof moduleName);
    uint32_t length = PlatformModuleFileName(hostState.moduleHandle, moduleName, kPathCapacity);
    BuildFilePathsFromModuleName(moduleName, length);
}

// ---------------------------------------------------------------------------
// Builds the three paths from a module file name of the given length (the
// result of the module-name query: 0 on failure, 260 when it did not fit).
void BuildFilePathsFromModuleName(const char* moduleName, uint32_t length) {
    uint32_t folderLength = 0;
    if (length >= 1 && length <= kPathCapacity - 1) {
        for (uint32_t i = 0; i < length; ++i) {
            if (moduleName[i] == '/' || moduleName[i] == '\\') folderLength = i + 1;
        }
    }
    BuildPath(IniPath, moduleName, folderLength, "Fenmarrow.ini");
    BuildPath(SavePath, moduleName, folderLength, "Fenmarrow.save");
    BuildPath(LogPath, moduleName, folderLength, "Fenmarrow.log");
}

// ---------------------------------------------------------------------------
// Reads the whole INI file into settings: the bindings, then every key of the
// settings table in order, each with its default and stored form; derives the
// two loss rates right after the thirst minutes; then reads the layout
// version and migrates the file. Called at start and by the reload command.
// Shows and logs nothing.
void LoadSettings() {
    if (IniPath[0] == '\0') BuildFilePaths();
    LoadBindings();
    const SettingRow* versionRow = FindSettingRow("General", "ConfigVersion");
    int32_t version = 0;
    for (int i = kBindingRowCount; i < kSettingRowCount; ++i) {
        const SettingRow& row = kSettingRows[i];
        if (&row == versionRow) {
            version = PlatformProfileInt(row.section, row.key, row.defaultValue, IniPath);
            continue;
        }
        if (row.field == nullptr) continue;  // ControlMode has no field and is not read
        int32_t value = PlatformProfileInt(row.section, row.key, row.defaultValue, IniPath);
        *row.field = StoredValue(row, value);
        if (row.field == &settings.Survival.ThirstMinutesFromFullToEmpty) {
            DeriveLossRate(settings.Survival.HungerLossPerMinuteX100, settings.Wolf.MaxHunger,
                           settings.Survival.HungerMinutesFromFullToEmpty);
            DeriveLossRate(settings.Survival.ThirstLossPerMinuteX100, settings.Wolf.MaxThirst,
                           settings.Survival.ThirstMinutesFromFullToEmpty);
        }
    }
    MigrateSettings(version);
}
