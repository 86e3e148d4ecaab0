// The names a player writes or reads for keys and buttons: Windows virtual-key codes with
// their key names, and the readable spelling of the controller button names.
//
// Used by the INI checker (to say "F9 is 120") and by the player's guide's key list, so
// both name a key the same way. The plug-in itself reads key codes only.
#pragma once

#include <cstdint>

// One keyboard key: its virtual-key code and its name; group is the guide's heading
// for the key's kind ("Letters", "Function keys" ...).
struct VirtualKeyName {
    int32_t code;
    const char* name;
    const char* group;
};

// Every key a player is likely to bind, grouped, in the guide's order.
extern const VirtualKeyName kVirtualKeyNames[];
extern const int kVirtualKeyNameCount;

// The name of a virtual-key code ("F9", "Num 5"), or null when the table has none.
const char* VirtualKeyNameOf(int32_t code);

// The code of a key written by name (case, blanks, hyphens and underscores do not
// matter: "f9", "Num 5", "page-up"), or -1 when no key has that name. A few common
// other spellings are known ("Control", "Escape", "Return").
int32_t VirtualKeyFromName(const char* text);

// The readable spelling of a name of the controller name table ("DPADUP" is shown
// as "DPadUp", "TRIANGLE" as "Triangle"); a name it does not know is returned as it is.
const char* PadNameSpelling(const char* tableName);
