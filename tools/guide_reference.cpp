// guide-reference: prints the player's guide's generated parts from the settings table.
//
//   guide-reference              prints the two generated parts: the default keys and
//                                buttons, and the reference of every INI key
//   guide-reference --splice F   prints the guide F with those two parts replaced by
//                                freshly generated ones (the guide check compares the
//                                result with F; the update script writes it back)
//
// A generated part starts at its heading line (followed by a line of '=') and runs
// up to the next heading or the end of the file. Both parts come from the plug-in's
// own settings table, so the guide cannot drift from the code.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/settings_table.h"
#include "sim/command_line.h"

namespace {

constexpr size_t kWrapColumn = 78;  // the guide's text width, in characters
const char kBindingsHeading[] = "DEFAULT KEYS AND BUTTONS";
const char kSettingsHeading[] = "SETTINGS REFERENCE";

// The action of each keyboard section and of the controller section that goes with it.
struct Action {
    const char* keySection;
    const char* padSection;
    const char* text;
};
constexpr Action kActions[] = {
    {"ToggleKey", "ControllerToggle", "Switch wolf mode on or off"},
    {"AttackKey", "ControllerAttack", "Bite"},
    {"FeedKey", "ControllerFeedDrink", "Feed or drink (hold)"},
    {"HowlKey", "ControllerHowl", "Howl"},
    {"ProneKey", "ControllerProne", "Lie down / rise (hunting stance)"},
    {"SprintKey", "ControllerSprint", "Sprint (hold)"},
    {"StatusKey", "ControllerStatus", "Show the status line"},
    {"ReloadKey", "ControllerReload", "Reload Fenmarrow.ini"},
    {"RestoreKey", "ControllerRestore", "Emergency human-model restore"},
};

// The controller names, one line per button; each name is checked against the
// plug-in's own name lookup before it is printed.
constexpr const char* kPadNames[][4] = {
    {"A", "Cross", nullptr, nullptr},       {"B", "Circle", nullptr, nullptr},
    {"X", "Square", nullptr, nullptr},      {"Y", "Triangle", nullptr, nullptr},
    {"DPadUp", "Up", nullptr, nullptr},     {"DPadDown", "Down", nullptr, nullptr},
    {"DPadLeft", "Left", nullptr, nullptr}, {"DPadRight", "Right", nullptr, nullptr},
    {"LB", "L1", nullptr, nullptr},         {"RB", "R1", nullptr, nullptr},
    {"LT", "L2", nullptr, nullptr},         {"RT", "R2", nullptr, nullptr},
    {"LS", "L3", "LeftStick", nullptr},     {"RS", "R3", "RightStick", nullptr},
    {"Start", "Menu", "Options", nullptr},  {"Select", "Back", "View", nullptr},
};
constexpr uint32_t kNoMatch = 0xFFFFFFFFu;  // a fallback that no name resolves to

// A readable name for a Windows virtual-key code.
std::string KeyName(int32_t code) {
    if (code == 0) return "none";
    if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code));
    if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
    if (code >= 0x70 && code <= 0x87) return "F" + std::to_string(code - 0x70 + 1);
    switch (code) {
        case 0x08:
            return "Backspace";
        case 0x09:
            return "Tab";
        case 0x0D:
            return "Enter";
        case 0x10:
            return "Shift";
        case 0x11:
            return "Ctrl";
        case 0x12:
            return "Alt";
        case 0x1B:
            return "Esc";
        case 0x20:
            return "Space";
        default:
            return "key " + std::to_string(code);
    }
}

const SettingRow& Row(const char* section, const char* key) {
    const SettingRow* row = FindSettingRow(section, key);
    if (row == nullptr) {
        std::fprintf(stderr, "guide-reference: the settings table has no %s.%s\n", section, key);
        std::exit(1);
    }
    return *row;
}

std::string KeyBindingText(const char* section) {
    const int32_t hold = Row(section, "Hold").defaultValue;
    const std::string press = KeyName(Row(section, "Press").defaultValue);
    return hold == 0 ? press : KeyName(hold) + " + " + press;
}

std::string PadBindingText(const char* section) {
    const char* hold = Row(section, "Hold").defaultText;
    const char* press = Row(section, "Press").defaultText;
    if (ControlFromName(hold, kNoMatch) == 0) return press;
    return std::string(hold) + " + " + press;
}

std::string Pad(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Appends text word by word, each line starting with indent, at most kWrapColumn wide.
void AppendWrapped(std::string& out, const std::string& text, const std::string& indent) {
    std::istringstream words(text);
    std::string word, line = indent;
    while (words >> word) {
        if (line.size() > indent.size() && line.size() + 1 + word.size() > kWrapColumn) {
            out += line + "\n";
            line = indent;
        }
        if (line.size() > indent.size()) line += ' ';
        line += word;
    }
    if (line.size() > indent.size()) out += line + "\n";
}

std::string Heading(const char* text) {
    return std::string(text) + "\n" + std::string(std::strlen(text), '=') + "\n";
}

std::string BindingsPart() {
    std::string out = Heading(kBindingsHeading);
    out += "\n";
    out += Pad("Action", 34) + Pad("Keyboard", 16) + "Controller\n";
    out += Pad("------", 34) + Pad("--------", 16) + "----------\n";
    for (const Action& action : kActions) {
        out += Pad(action.text, 34) + Pad(KeyBindingText(action.keySection), 16) +
               PadBindingText(action.padSection) + "\n";
    }
    out += "\n";
    AppendWrapped(out,
                  "\"A + B\" means: hold A, then press B. The controller bindings work only "
                  "while [Controller] Enabled is 1 (the default).",
                  "");
    out += "\n";
    out +=
        "Controller names accepted in the INI (any of the names on a line; case, blanks,\n"
        "hyphens and underscores do not matter, so \"D-Pad Down\" and \"dpad_down\" both\n"
        "work):\n\n";
    for (const auto& names : kPadNames) {
        const uint32_t control = ControlFromName(names[0], kNoMatch);
        std::string line = "  ";
        for (int i = 0; i < 4 && names[i] != nullptr; ++i) {
            if (control == kNoMatch || control == 0 ||
                ControlFromName(names[i], kNoMatch) != control) {
                std::fprintf(stderr, "guide-reference: the plug-in does not accept \"%s\"\n",
                             names[i]);
                std::exit(1);
            }
            line += (i > 0 ? ", " : "") + std::string(names[i]);
        }
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", control);
        out += Pad(line, 34) + "control " + hex + "\n";
    }
    if (ControlFromName("NONE", kNoMatch) != 0 || ControlFromName("OFF", kNoMatch) != 0 ||
        ControlFromName("DEFAULT", kNoMatch) != kNoMatch) {
        std::fputs("guide-reference: NONE, OFF or DEFAULT changed meaning\n", stderr);
        std::exit(1);
    }
    out += Pad("  NONE, OFF", 34) + "no button\n";
    out += Pad("  DEFAULT", 34) + "the binding's default button\n";
    out += "\n";
    AppendWrapped(out,
                  "Any other control of the game can be bound by its number, in decimal or "
                  "as 0x followed by hexadecimal digits (for example Press=0x07CE1E61). A name "
                  "that is neither in this list nor a number falls back to the binding's "
                  "default button.",
                  "");
    return out;
}

std::string DefaultText(const SettingRow& row) {
    switch (row.form) {
        case StoredForm::ControlName:
            return row.defaultText != nullptr ? row.defaultText : "";
        case StoredForm::KeyCode:
            if (row.defaultValue != 0) {
                return std::to_string(row.defaultValue) + " (" + KeyName(row.defaultValue) + ")";
            }
            return "0";
        default:
            return std::to_string(row.defaultValue);
    }
}

std::string LimitsText(const SettingRow& row) {
    switch (row.form) {
        case StoredForm::Flag:
            return "1 on, 0 off";
        case StoredForm::ControlName:
            return "a controller name or number";
        case StoredForm::None:
            return "not limited";
        case StoredForm::Limited:
        case StoredForm::NeedAmount:
        case StoredForm::KeyCode:
        case StoredForm::ControlGroup:
            break;
    }
    return std::to_string(row.minimum) + " to " + std::to_string(row.maximum);
}

std::string SettingsPart() {
    std::string out = Heading(kSettingsHeading);
    out += "\n";
    AppendWrapped(out,
                  "Every key of Fenmarrow.ini, section by section, as \"Key = default "
                  "(limits)\" with its meaning below. A value outside its limits is used as "
                  "the nearer limit; a flag counts as on when it is above 0. A missing key "
                  "takes its default.",
                  "");
    const char* section = "";
    for (const SettingRow& row : kSettingRows) {
        if (std::strcmp(section, row.section) != 0) {
            section = row.section;
            out += "\n[" + std::string(section) + "]\n";
        }
        out += "  " + std::string(row.key) + " = " + DefaultText(row) + "  (" + LimitsText(row) +
               ")\n";
        if (row.meaning == nullptr || row.meaning[0] == '\0') {
            std::fprintf(stderr, "guide-reference: %s.%s has no meaning\n", row.section, row.key);
            std::exit(1);
        }
        AppendWrapped(out, row.meaning, "      ");
    }
    return out;
}

bool IsHeadingAt(const std::vector<std::string>& lines, size_t i) {
    return i + 1 < lines.size() && !lines[i].empty() &&
           lines[i + 1] == std::string(lines[i].size(), '=');
}

// The guide with each generated part (found by its heading) replaced.
int Splice(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "guide-reference: cannot read %s\n", path);
        return 2;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    const std::string parts[2] = {BindingsPart(), SettingsPart()};
    const char* headings[2] = {kBindingsHeading, kSettingsHeading};
    bool found[2] = {false, false};
    std::string out;
    for (size_t i = 0; i < lines.size();) {
        int part = -1;
        for (int p = 0; p < 2; ++p) {
            if (lines[i] == headings[p] && IsHeadingAt(lines, i)) part = p;
        }
        if (part < 0) {
            out += lines[i++] + "\n";
            continue;
        }
        found[part] = true;
        out += parts[part];
        // Skip the old part up to the next heading, keeping one blank line before it.
        for (i += 2; i < lines.size() && !IsHeadingAt(lines, i); ++i) {
        }
        if (i < lines.size()) out += "\n";
    }
    for (int p = 0; p < 2; ++p) {
        if (!found[p]) {
            std::fprintf(stderr, "guide-reference: %s has no heading \"%s\"\n", path, headings[p]);
            return 1;
        }
    }
    std::cout << out;
    return 0;
}

}  // namespace

const char kProgram[] = "guide-reference";
const char kUsage[] =
    "usage: guide-reference [--splice GUIDE]\n"
    "       guide-reference --help\n"
    "\n"
    "Prints the guide's generated parts (the default keys and the settings reference)\n"
    "from the settings table; with --splice, prints GUIDE with those parts replaced.\n";

int main(int argc, char** argv) {
    const char* guide = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (IsHelpOption(argv[i])) return PrintUsage(kUsage);
        if (std::strcmp(argv[i], "--splice") == 0) {
            if (i + 1 >= argc) return UsageError(kProgram, "--splice needs a value");
            guide = argv[++i];
        } else if (argv[i][0] == '-') {
            return UsageError(kProgram, std::string("unknown option ") + argv[i]);
        } else {
            return UsageError(kProgram, std::string("unexpected argument ") + argv[i]);
        }
    }
    if (guide != nullptr) return Splice(guide);
    std::cout << BindingsPart() << "\n" << SettingsPart();
    return 0;
}
