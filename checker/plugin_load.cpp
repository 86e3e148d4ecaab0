// The INI checker's reading of a file through the plug-in itself: LoadSettings on a copy,
// once as the next start reads it and once more after the update that start writes.
#include <cstring>
#include <string>
#include <vector>

#include "checker/check_parts.h"
#include "platform/checker_os.h"
#include "platform/platform.h"

namespace {

// A text that no file gives a key: the profile read returns it only for a missing key.
constexpr char kMissing[] = "\x01missing\x01";
constexpr uint32_t kTextCapacity = 4096;  // enough for any value the report quotes

// True for the text kMissing. Compared here, not by strcmp, whose fuzzing hook would only
// learn the marker from every key's value.
bool IsMissing(const char* text) {
    const char* marker = kMissing;
    while (*marker != '\0' && *marker == *text) ++marker, ++text;
    return *marker == *text;
}

// The writes of an update, in their order: each its section, key and text, each of them
// ended by '\0'. Kept between checks, so its buffer is made once.
struct RecordedUpdate {
    std::string texts;
    int writes = 0;
};
RecordedUpdate* recording = nullptr;

// Takes the place of the migration's write: the update is recorded, the file left alone.
bool RecordWrite(const char* section, const char* key, const char* text, const char*) {
    if (recording != nullptr) {
        for (const char* part : {section, key, text})
            recording->texts.append(part, std::strlen(part) + 1);
        ++recording->writes;
    }
    return true;
}

// The controller binding of a section (its Hold row carries it).
const PadBinding* PadOf(const char* section) {
    for (const SettingRow& row : kSettingRows) {
        if (row.padField != nullptr && std::strcmp(row.section, section) == 0) return row.padField;
    }
    return nullptr;
}

// A controller row's place in its section's binding: the binding, and which of its four
// values the row's key names (the first of Hold, Press for names; HoldGroup, PressGroup for
// groups). Found once for every row, as a load asks for them row by row.
struct PadPlace {
    const PadBinding* pad;
    bool hold;
};

const PadPlace& PadPlaceOf(const SettingRow& row) {
    static const PadPlace* const places = [] {
        static PadPlace table[kSettingRowCount];
        for (const SettingRow& each : kSettingRows) {
            const char* holdKey = each.form == StoredForm::ControlGroup ? "HoldGroup" : "Hold";
            table[RowIndex(each)] = {PadOf(each.section), std::strcmp(each.key, holdKey) == 0};
        }
        return table;
    }();
    return places[RowIndex(row)];
}

// What the loaded settings keep for a row, in the unit the file writes it in.
int64_t KeptValue(const SettingRow& row) {
    switch (row.form) {
        case StoredForm::KeyCode:
            return row.keyField->load(std::memory_order_relaxed);
        case StoredForm::Flag:
        case StoredForm::Limited:
            return *row.field;
        case StoredForm::NeedAmount:
            return *row.field / 100;
        case StoredForm::ControlName: {
            const PadPlace& place = PadPlaceOf(row);
            if (place.pad == nullptr) return 0;
            return place.hold ? place.pad->HoldControl : place.pad->PressControl;
        }
        case StoredForm::ControlGroup: {
            const PadPlace& place = PadPlaceOf(row);
            if (place.pad == nullptr) return 0;
            return place.hold ? place.pad->HoldGroup : place.pad->PressGroup;
        }
        case StoredForm::None:
            break;
    }
    return 0;
}

// The needs panel as the plug-in lays it out for the HUD settings in force. The layout
// depends on those settings alone, and most files leave them as the last one did, so the
// last layout is kept with the settings it was made for.
void LayOutPanel(NeedsPanelLayout* layout) {
    static decltype(settings.HUD) keptFor;
    static NeedsPanelLayout kept;
    static bool made = false;
    if (!made || std::memcmp(&keptFor, &settings.HUD, sizeof keptFor) != 0) {
        LayOutNeedsPanel(&kept);
        keptFor = settings.HUD;
        made = true;
    }
    *layout = kept;
}

// The plug-in's paths and write, put back after the checker's loads.
struct SavedPlugin {
    char iniPath[kPathCapacity];
    ProfileWriteFunction write;
};

}  // namespace

bool ReadAsPlugin(const char* bytes, size_t count, PluginReading* reading) {
    char copy[kPathCapacity];
    if (!CheckerMakeTempFile(copy, sizeof copy)) return false;
    if (!CheckerWriteFile(copy, bytes, count)) {
        CheckerRemoveFile(copy);
        return false;
    }
    SavedPlugin saved;
    std::memcpy(saved.iniPath, IniPath, sizeof IniPath);
    saved.write = migrationWrite;
    std::memcpy(IniPath, copy, sizeof IniPath);
    migrationWrite = RecordWrite;

    // The next start: what it keeps, and what it writes into the file.
    static RecordedUpdate update;
    update.texts.clear();
    update.writes = 0;
    recording = &update;
    LoadSettings();
    for (const SettingRow& row : kSettingRows) reading->rows[RowIndex(row)].now = KeptValue(row);
    reading->hudEnabled = settings.HUD.Enabled != 0;
    reading->showLabels = settings.HUD.ShowLabels != 0;
    reading->barWidth = static_cast<float>(settings.HUD.Width1000) / 1000.0f;
    reading->barHeight = static_cast<float>(settings.HUD.Height1000) / 1000.0f;
    reading->controllerOn = settings.Controller.Enabled != 0;
    LayOutPanel(&reading->panel);

    // Each key's text and integer as the profile layer reads them from the file.
    static char text[kTextCapacity];
    for (const SettingRow& row : kSettingRows) {
        RowReading& r = reading->rows[RowIndex(row)];
        PlatformProfileString(row.section, row.key, kMissing, text, kTextCapacity, copy);
        r.present = !IsMissing(text);
        r.text = r.present ? std::string(text) : std::string();
        // A key that the string read does not find, the integer read does not find either,
        // and gives the default.
        r.raw = r.present ? PlatformProfileInt(row.section, row.key, row.defaultValue, copy)
                          : row.defaultValue;
    }
    reading->version = PlatformProfileInt("General", "ConfigVersion", 0, copy);
    reading->rows[RowIndex("General", "ConfigVersion")].now = reading->version;
    reading->updatesFile = update.writes != 0;

    // The start after it reads the file with the update written in. Without an update it
    // reads the same file as this one, and each load sets every setting from the file alone,
    // so it keeps what this one kept.
    if (update.writes == 0) {
        for (RowReading& r : reading->rows) r.next = r.now;
    } else {
        const char* next = update.texts.c_str();
        for (int i = 0; i < update.writes; ++i) {
            const char* section = next;
            const char* key = section + std::strlen(section) + 1;
            const char* value = key + std::strlen(key) + 1;
            next = value + std::strlen(value) + 1;
            PlatformProfileWrite(section, key, value, copy);
        }
        recording = nullptr;  // what this start would write is not asked for
        LoadSettings();
        for (const SettingRow& row : kSettingRows)
            reading->rows[RowIndex(row)].next = KeptValue(row);
        reading->rows[RowIndex("General", "ConfigVersion")].next =
            PlatformProfileInt("General", "ConfigVersion", 0, copy);
    }
    recording = nullptr;

    migrationWrite = saved.write;
    std::memcpy(IniPath, saved.iniPath, sizeof IniPath);
    CheckerRemoveFile(copy);
    return true;
}
