// Keyboard and controller bindings: LoadBindings, ReadPadBinding and the controller button names.
#include <cstring>

#include "config/config.h"
#include "config/settings_table.h"
#include "platform/platform.h"

// Searched in this order; the first row with a matching name wins.
constexpr ControlNameRow kControlNames[kControlNameRowCount] = {
    {{"DEFAULT"}, 0, true},
    {{"NONE", "OFF"}, 0, false},
    {{"A", "CROSS"}, 0x5734A944u, false},
    {{"B", "CIRCLE"}, 0x5B48F938u, false},
    {{"X", "SQUARE"}, 0x6DB8C62Fu, false},
    {{"Y", "TRIANGLE"}, 0x7C0162C0u, false},
    {{"DPADUP", "UP"}, 0x6319DB71u, false},
    {{"DPADDOWN", "DOWN"}, 0x05CA7C52u, false},
    {{"DPADLEFT", "LEFT"}, 0xA65EBAB4u, false},
    {{"DPADRIGHT", "RIGHT"}, 0xDEB34313u, false},
    {{"LB", "L1"}, 0xE885EF16u, false},
    {{"RB", "R1"}, 0x17BEC168u, false},
    {{"LT", "L2"}, 0x51104035u, false},
    {{"RT", "R2"}, 0x6FED71BCu, false},
    {{"LS", "L3", "LEFTSTICK"}, 0x43CDA5B0u, false},
    {{"RS", "R3", "RIGHTSTICK"}, 0x7DA48D2Au, false},
    {{"START", "MENU", "OPTIONS"}, 0xD82E0BD2u, false},
    {{"SELECT", "BACK", "VIEW"}, 0x171910DCu, false},
};

namespace {

// Every row has a first name: a row count above the rows written leaves empty rows at the
// end, which the player's guide would list as buttons without a name.
constexpr bool EveryControlNamed() {
    for (const ControlNameRow& row : kControlNames) {
        if (row.names[0] == nullptr) return false;
    }
    return true;
}
static_assert(EveryControlNamed(), "kControlNameRowCount is more than the rows of the table");

}  // namespace

bool IsIgnoredInName(char c) { return c == ' ' || c == '\t' || c == '-' || c == '_'; }

char FoldAsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

namespace {

bool IsBlankOrEnd(char c) { return c == '\0' || c == ' ' || c == '\t'; }

// Reads a name key into a buffer of kControlNameCapacity bytes, at most 47
// characters, always zero-terminated.
void ReadControlText(const char* section, const char* key, const char* defaultText, char* buffer) {
    PlatformProfileString(section, key, defaultText, buffer, kControlNameCapacity, IniPath);
    buffer[kControlNameCapacity - 1] = '\0';
}

// The HoldGroup and PressGroup rows of a section (names compared exactly, as
// FindSettingRow does), each null when there is none. Only the control group
// rows carry these keys, so one pass compares the names of those rows alone.
void FindGroupRows(const char* section, const SettingRow** holdGroup,
                   const SettingRow** pressGroup) {
    *holdGroup = nullptr;
    *pressGroup = nullptr;
    for (const SettingRow& row : kSettingRows) {
        if (row.form != StoredForm::ControlGroup || std::strcmp(row.section, section) != 0)
            continue;
        if (*holdGroup == nullptr && std::strcmp(row.key, "HoldGroup") == 0) *holdGroup = &row;
        if (*pressGroup == nullptr && std::strcmp(row.key, "PressGroup") == 0) *pressGroup = &row;
    }
}

int32_t ReadLimited(const SettingRow& row) {
    return StoredValue(row, PlatformProfileInt(row.section, row.key, row.defaultValue, IniPath));
}

}  // namespace

// ---------------------------------------------------------------------------
// True when text equals name once blanks, tabs, hyphens and underscores are
// skipped and ASCII letters folded to upper case. A missing name (or text)
// compares unequal.
bool NamesEqual(const char* text, const char* name) {
    if (name == nullptr || text == nullptr) return false;
    for (;;) {
        while (IsIgnoredInName(*text)) ++text;
        while (IsIgnoredInName(*name)) ++name;
        if (FoldAsciiUpper(*text) != FoldAsciiUpper(*name)) return false;
        if (*text == '\0') return true;
        ++text;
        ++name;
    }
}

// ---------------------------------------------------------------------------
// Parses an unsigned decimal or 0x-hexadecimal control number after leading
// blanks and tabs, up to the end of the text or the next blank or tab. The
// value wraps in 32 bits. Returns 0 with *valid false for anything else (a
// sign, a missing digit, any other character before the end).
uint32_t ParseControlNumber(const char* text, bool* valid) {
    if (valid != nullptr) *valid = false;
    if (text == nullptr) return 0;
    while (*text == ' ' || *text == '\t') ++text;
    uint32_t value = 0;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text += 2;
        if (IsBlankOrEnd(*text)) return 0;
        for (; !IsBlankOrEnd(*text); ++text) {
            char c = *text;
            uint32_t digit;
            if (c >= '0' && c <= '9') {
                digit = static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return 0;
            }
            value = value * 16u + digit;
        }
    } else {
        if (IsBlankOrEnd(*text)) return 0;
        for (; !IsBlankOrEnd(*text); ++text) {
            char c = *text;
            if (c < '0' || c > '9') return 0;
            value = value * 10u + static_cast<uint32_t>(c - '0');
        }
    }
    if (valid != nullptr) *valid = true;
    return value;
}

// ---------------------------------------------------------------------------
// The control identifier a controller text stands for: a button name of the
// table ("DEFAULT" gives the fallback, "NONE" and "OFF" give 0), else a
// well-formed number as it stands, else the fallback (also for no text).
uint32_t ControlFromName(const char* text, uint32_t fallback) {
    if (text == nullptr || text[0] == '\0') return fallback;
    for (const ControlNameRow& row : kControlNames) {
        for (const char* name : row.names) {
            if (name != nullptr && NamesEqual(text, name))
                return row.isDefault ? fallback : row.control;
        }
    }
    bool valid = false;
    uint32_t number = ParseControlNumber(text, &valid);
    return valid ? number : fallback;
}

// ---------------------------------------------------------------------------
// Reads one controller section: the Hold and Press names (each cut to 47
// characters), then HoldGroup and PressGroup limited to 0..6. A name that
// means nothing falls back to the control of the section's default name.
PadBinding ReadPadBinding(const char* section, const char* defaultHold, const char* defaultPress) {
    char holdText[kControlNameCapacity];
    char pressText[kControlNameCapacity];
    ReadControlText(section, "Hold", defaultHold, holdText);
    ReadControlText(section, "Press", defaultPress, pressText);
    const SettingRow* holdGroupRow;
    const SettingRow* pressGroupRow;
    FindGroupRows(section, &holdGroupRow, &pressGroupRow);
    PadBinding binding{};
    binding.HoldGroup =
        holdGroupRow != nullptr ? static_cast<uint32_t>(ReadLimited(*holdGroupRow)) : 0u;
    binding.PressGroup =
        pressGroupRow != nullptr ? static_cast<uint32_t>(ReadLimited(*pressGroupRow)) : 0u;
    binding.HoldControl = ControlFromName(holdText, ControlFromName(defaultHold, 0));
    binding.PressControl = ControlFromName(pressText, ControlFromName(defaultPress, 0));
    return binding;
}

// ---------------------------------------------------------------------------
// Reads the nine keyboard bindings, Controller.Enabled and the nine
// controller bindings into settings, in the order of the settings table.
// Called only by LoadSettings, as its first step.
void LoadBindings() {
    for (int i = 0; i < kBindingRowCount; ++i) {
        const SettingRow& row = kSettingRows[i];
        switch (row.form) {
            case StoredForm::KeyCode:
                row.keyField->store(ReadLimited(row), std::memory_order_relaxed);
                break;
            case StoredForm::Flag:
            case StoredForm::Limited:
            case StoredForm::NeedAmount:
                *row.field = ReadLimited(row);
                break;
            case StoredForm::ControlName:
                // The Hold row carries the binding; the Press row follows it.
                if (row.padField != nullptr && i + 1 < kBindingRowCount) {
                    *row.padField = ReadPadBinding(row.section, row.defaultText,
                                                   kSettingRows[i + 1].defaultText);
                }
                break;
            case StoredForm::ControlGroup:
            case StoredForm::None:
                break;
        }
    }
}
