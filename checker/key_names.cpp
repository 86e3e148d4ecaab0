// Virtual-key codes with their names, and the readable spelling of controller button names.
#include "checker/key_names.h"

#include "config/config.h"

// Rows of the table for the keys that come in numbered runs.
#define DIGIT(c) \
    { 0x30 + c, #c, "Digits (the row above the letters)" }
// The number has to be a plain literal, because # turns the argument itself into text: FKEY(9)
// gives code 0x6F + 9 = 0x78, which is 120, and the name "F9".
#define FKEY(n) \
    { 0x6F + n, "F" #n, "Function keys" }
// The two adjacent literals join into one name, so NUMPAD(5) becomes code 0x65 with the name "Num
// 5".
#define NUMPAD(n) \
    { 0x60 + n, "Num " #n, "Numeric keypad" }

// Each code stands here once, so a search by code has one possible answer; a second spelling of a
// key goes into kOtherSpellings instead. Rows of one group stay next to each other. Letters use
// their capital's character code, which is also their virtual-key code.
const VirtualKeyName kVirtualKeyNames[] = {
    {'A', "A", "Letters"},
    {'B', "B", "Letters"},
    {'C', "C", "Letters"},
    {'D', "D", "Letters"},
    {'E', "E", "Letters"},
    {'F', "F", "Letters"},
    {'G', "G", "Letters"},
    {'H', "H", "Letters"},
    {'I', "I", "Letters"},
    {'J', "J", "Letters"},
    {'K', "K", "Letters"},
    {'L', "L", "Letters"},
    {'M', "M", "Letters"},
    {'N', "N", "Letters"},
    {'O', "O", "Letters"},
    {'P', "P", "Letters"},
    {'Q', "Q", "Letters"},
    {'R', "R", "Letters"},
    {'S', "S", "Letters"},
    {'T', "T", "Letters"},
    {'U', "U", "Letters"},
    {'V', "V", "Letters"},
    {'W', "W", "Letters"},
    {'X', "X", "Letters"},
    {'Y', "Y", "Letters"},
    {'Z', "Z", "Letters"},
    DIGIT(0),
    DIGIT(1),
    DIGIT(2),
    DIGIT(3),
    DIGIT(4),
    DIGIT(5),
    DIGIT(6),
    DIGIT(7),
    DIGIT(8),
    DIGIT(9),
    FKEY(1),
    FKEY(2),
    FKEY(3),
    FKEY(4),
    FKEY(5),
    FKEY(6),
    FKEY(7),
    FKEY(8),
    FKEY(9),
    FKEY(10),
    FKEY(11),
    FKEY(12),
    {0x25, "Left", "Arrow keys"},
    {0x26, "Up", "Arrow keys"},
    {0x27, "Right", "Arrow keys"},
    {0x28, "Down", "Arrow keys"},
    {0x10, "Shift", "Modifiers (either side)"},
    {0x11, "Ctrl", "Modifiers (either side)"},
    {0x12, "Alt", "Modifiers (either side)"},
    NUMPAD(0),
    NUMPAD(1),
    NUMPAD(2),
    NUMPAD(3),
    NUMPAD(4),
    NUMPAD(5),
    NUMPAD(6),
    NUMPAD(7),
    NUMPAD(8),
    NUMPAD(9),
    {0x6A, "Num *", "Numeric keypad"},
    {0x6B, "Num +", "Numeric keypad"},
    {0x6D, "Num -", "Numeric keypad"},
    {0x6E, "Num .", "Numeric keypad"},
    {0x6F, "Num /", "Numeric keypad"},
    {0x20, "Space", "Other keys"},
    {0x0D, "Enter", "Other keys"},
    {0x09, "Tab", "Other keys"},
    {0x08, "Backspace", "Other keys"},
    {0x1B, "Esc", "Other keys"},
    {0x14, "Caps Lock", "Other keys"},
    {0x2D, "Insert", "Other keys"},
    {0x2E, "Delete", "Other keys"},
    {0x24, "Home", "Other keys"},
    {0x23, "End", "Other keys"},
    {0x21, "Page Up", "Other keys"},
    {0x22, "Page Down", "Other keys"},
};
// Counted here because the header declares the array without a size, so sizeof cannot be used on
// it in other files. Added rows are counted without an edit.
const int kVirtualKeyNameCount = sizeof kVirtualKeyNames / sizeof kVirtualKeyNames[0];

#undef DIGIT
#undef FKEY
#undef NUMPAD

namespace {

// Other spellings players use for a few keys.
const VirtualKeyName kOtherSpellings[] = {
    {0x11, "Control", nullptr},  {0x1B, "Escape", nullptr},      {0x0D, "Return", nullptr},
    {0x12, "Menu", nullptr},     {0x21, "PgUp", nullptr},        {0x22, "PgDn", nullptr},
    {0x2E, "Del", nullptr},      {0x2D, "Ins", nullptr},         {0x25, "Left Arrow", nullptr},
    {0x26, "Up Arrow", nullptr}, {0x27, "Right Arrow", nullptr}, {0x28, "Down Arrow", nullptr},
    {0x60, "Numpad 0", nullptr}, {0x61, "Numpad 1", nullptr},    {0x62, "Numpad 2", nullptr},
    {0x63, "Numpad 3", nullptr}, {0x64, "Numpad 4", nullptr},    {0x65, "Numpad 5", nullptr},
    {0x66, "Numpad 6", nullptr}, {0x67, "Numpad 7", nullptr},    {0x68, "Numpad 8", nullptr},
    {0x69, "Numpad 9", nullptr},
};

// The readable spelling of the controller names whose table form is all capitals.
struct Spelling {
    const char* tableName;
    const char* shown;
};
// DEFAULT, NONE and OFF map to themselves, so any spelling that NamesEqual accepts for them is
// still shown in capitals.
const Spelling kPadSpellings[] = {
    {"DEFAULT", "DEFAULT"},
    {"NONE", "NONE"},
    {"OFF", "OFF"},
    {"CROSS", "Cross"},
    {"CIRCLE", "Circle"},
    {"SQUARE", "Square"},
    {"TRIANGLE", "Triangle"},
    {"DPADUP", "DPadUp"},
    {"DPADDOWN", "DPadDown"},
    {"DPADLEFT", "DPadLeft"},
    {"DPADRIGHT", "DPadRight"},
    {"UP", "Up"},
    {"DOWN", "Down"},
    {"LEFT", "Left"},
    {"RIGHT", "Right"},
    {"LEFTSTICK", "LeftStick"},
    {"RIGHTSTICK", "RightStick"},
    {"START", "Start"},
    {"MENU", "Menu"},
    {"OPTIONS", "Options"},
    {"SELECT", "Select"},
    {"BACK", "Back"},
    {"VIEW", "View"},
};

}  // namespace

// Searches the main table only, so 0x11 is named "Ctrl" and never "Control".
const char* VirtualKeyNameOf(int32_t code) {
    for (const VirtualKeyName& key : kVirtualKeyNames) {
        if (key.code == code) return key.name;
    }
    // Codes without a row, such as 0x6C or the -1 of a failed name lookup, end here, so a caller
    // must test the result before making a string of it.
    return nullptr;
}

// Reads the main names first and the other spellings second. "Escape" misses the first table,
// matches in the second and gives 0x1B, which VirtualKeyNameOf turns back into "Esc".
int32_t VirtualKeyFromName(const char* text) {
    if (text == nullptr) return -1;
    for (const VirtualKeyName& key : kVirtualKeyNames) {
        if (NamesEqual(text, key.name)) return key.code;
    }
    // Reached only when no main name matched, so a row added here cannot take a name away from the
    // main table.
    for (const VirtualKeyName& key : kOtherSpellings) {
        if (NamesEqual(text, key.name)) return key.code;
    }
    // No row of either table has a negative code, so -1 cannot be mistaken for a key.
    return -1;
}

// Nothing is copied: the result is either a literal of the table or the caller's own pointer,
// which then lives only as long as the caller's text.
const char* PadNameSpelling(const char* tableName) {
    for (const Spelling& s : kPadSpellings) {
        if (NamesEqual(tableName, s.tableName)) return s.shown;
    }
    return tableName;
}
