// guide-reference: prints the player's guide's generated parts from the plug-in's tables.
//
//   guide-reference              prints the generated parts (but the contents): the
//                                default keys and buttons with every controller name,
//                                the key codes, what the plug-in's first-load
//                                Fenmarrow.ini holds, and the reference of every key
//   guide-reference --splice F   prints the guide F with those parts and its contents
//                                replaced by freshly generated ones (the guide check
//                                compares the result with F; make guide writes it back)
//   guide-reference --shipped-ini
//                                prints the Fenmarrow.ini that the plug-in's first
//                                load writes, as the migration's writes lay it out
//                                (the archive check compares it with the real one)
//   guide-reference --commented-ini
//                                prints the archive's Fenmarrow.ini: every key at the
//                                first-load file's value, each with comment lines
//                                giving its meaning, default, unit and range
//
// A generated part starts at its heading line (followed by a line of '=') and runs
// up to the next heading or the end of the file. The parts come from the plug-in's
// own action, settings, control-name and migration tables and from the key-name
// table, so the guide cannot drift from the code; the contents list the guide's
// headings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "checker/key_names.h"
#include "config/actions.h"
#include "config/config.h"
#include "config/settings_table.h"
#include "sim/command_line.h"

namespace {

constexpr size_t kWrapColumn = 78;  // the guide's text width, in characters
const char kBindingsHeading[] = "DEFAULT KEYS AND BUTTONS";
const char kSettingsHeading[] = "SETTINGS REFERENCE";
const char kKeyCodesHeading[] = "KEY CODES";
const char kShippedHeading[] = "THE FENMARROW.INI THAT THE PLUG-IN WRITES";
const char kContentsHeading[] = "CONTENTS";

constexpr uint32_t kNoMatch = 0xFFFFFFFFu;  // a fallback that no name resolves to

// A readable name for a Windows virtual-key code, from the key-name table.
std::string KeyName(int32_t code) {
    if (code == 0) return "none";
    const char* name = VirtualKeyNameOf(code);
    return name != nullptr ? name : "key " + std::to_string(code);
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
    for (const ActionRow& action : kActions) {
        out += Pad(action.guideText, 34) + Pad(KeyBindingText(action.keySection), 16) +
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
    // The plug-in's own name table, buttons first, then the two special rows.
    std::string none, fallback;
    for (const ControlNameRow& row : kControlNames) {
        std::string names;
        for (const char* name : row.names) {
            if (name == nullptr) continue;
            if (!row.isDefault && ControlFromName(name, kNoMatch) != row.control) {
                std::fprintf(stderr, "guide-reference: \"%s\" does not resolve to its row\n", name);
                std::exit(1);
            }
            names += (names.empty() ? "" : ", ") + std::string(PadNameSpelling(name));
        }
        const std::string line = Pad("  " + names, 34);
        if (row.isDefault) {
            fallback = line + "the binding's default button\n";
        } else if (row.control == 0) {
            none = line + "no button\n";
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", row.control);
            out += line + "control " + hex + "\n";
        }
    }
    out += none + fallback;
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
    if (std::strcmp(row.key, "ConfigVersion") == 0)
        return "written by the plug-in; missing: 0, an old file";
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
        // ConfigVersion is shown at the value the plug-in writes: its default (0, a
        // missing key) marks an old file, which a player should never write.
        const std::string value = std::strcmp(row.key, "ConfigVersion") == 0
                                      ? std::to_string(kCurrentConfigVersion)
                                      : DefaultText(row);
        out += "  " + std::string(row.key) + " = " + value + "  (" + LimitsText(row) + ")\n";
        if (row.meaning == nullptr || row.meaning[0] == '\0') {
            std::fprintf(stderr, "guide-reference: %s.%s has no meaning\n", row.section, row.key);
            std::exit(1);
        }
        AppendWrapped(out, row.meaning, "      ");
    }
    return out;
}

std::string KeyCodesPart() {
    std::string out = Heading(kKeyCodesHeading);
    out += "\n";
    AppendWrapped(out,
                  "Keyboard bindings take Windows virtual-key codes, the numbers below. "
                  "Write the number, not the key's name: Press=F9 reads as 0 and leaves the "
                  "action without a key, while Press=120 is F9. Shift, Ctrl and Alt stand for "
                  "the keys on either side. Any key not listed here can be bound by its code "
                  "too.",
                  "");
    constexpr size_t kColumn = 14;
    constexpr int kPerLine = 5;
    const char* group = "";
    std::string line;
    int inLine = 0;
    for (int i = 0; i < kVirtualKeyNameCount; ++i) {
        const VirtualKeyName& key = kVirtualKeyNames[i];
        if (std::strcmp(group, key.group) != 0) {
            if (!line.empty()) out += line + "\n";
            line.clear();
            inLine = 0;
            group = key.group;
            out += "\n" + std::string(group) + "\n";
        }
        if (inLine == kPerLine) {
            out += line + "\n";
            line.clear();
            inLine = 0;
        }
        const std::string entry = std::string(key.name) + " " + std::to_string(key.code);
        line = inLine == 0 ? "  " + entry : Pad(line, 2 + kColumn * inLine) + entry;
        ++inLine;
    }
    if (!line.empty()) out += line + "\n";
    return out;
}

// The INI that the migration's writes make from no file: a missing section is
// added at the end of the file, a missing key at the end of its section, a key
// already there keeps its place and takes the new text.
struct ShippedSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
};

std::vector<ShippedSection> ShippedIni() {
    std::vector<ShippedSection> file;
    auto write = [&](const MigrationWrite& w) {
        std::string text;
        if (w.text != nullptr) {
            text = w.text;
        } else {
            const SettingRow& row = Row(w.section, w.key);
            text = row.form == StoredForm::ControlName ? row.defaultText
                                                       : std::to_string(row.defaultValue);
        }
        ShippedSection* section = nullptr;
        for (ShippedSection& s : file) {
            if (s.name == w.section) section = &s;
        }
        if (section == nullptr) {
            file.push_back({w.section, {}});
            section = &file.back();
        }
        for (auto& key : section->keys) {
            if (key.first == w.key) {
                key.second = text;
                return;
            }
        }
        section->keys.emplace_back(w.key, text);
    };
    for (const MigrationWrite& w : kMigrationTo14) write(w);
    for (const MigrationWrite& w : kMigrationTo15) write(w);
    return file;
}

std::string ShippedPart() {
    std::string out = Heading(kShippedHeading);
    out += "\n";
    const std::vector<ShippedSection> file = ShippedIni();
    size_t keys = 0;
    for (const ShippedSection& s : file) keys += s.keys.size();
    AppendWrapped(out,
                  "The Fenmarrow.ini in the archive holds every key of the SETTINGS REFERENCE, "
                  "each at its default, with comment lines (starting with a semicolon) that say "
                  "what it does, its default, its unit and its range. When the plug-in starts "
                  "and finds no Fenmarrow.ini, it writes one itself: " +
                      std::to_string(keys) + " keys in " + std::to_string(file.size()) +
                      " sections, each at its default, without comments. Both files give the "
                      "same settings, since a missing key takes its default. The file the "
                      "plug-in writes holds, section by section:",
                  "");
    out += "\n";
    for (const ShippedSection& s : file) {
        std::string keysText;
        for (const auto& key : s.keys) {
            keysText += (keysText.empty() ? "" : ", ") + key.first + "=" + key.second;
        }
        constexpr size_t kKeysColumn = 24;
        const std::string head = "  [" + s.name + "]";
        std::string wrapped;
        AppendWrapped(wrapped, keysText, std::string(kKeysColumn, ' '));
        if (head.size() < kKeysColumn) {
            wrapped.replace(0, head.size(), head);
        } else {
            wrapped = head + "\n" + wrapped;
        }
        out += wrapped;
    }
    // And the keys it lacks, which a player adds to change them.
    out += "\n";
    AppendWrapped(out,
                  "Not in that file, each at its default until you add it (see CHANGING A "
                  "SETTING below):",
                  "");
    out += "\n";
    const char* section = "";
    std::string missing;
    auto flush = [&]() {
        if (missing.empty()) return;
        constexpr size_t kKeysColumn = 24;
        const std::string head = "  [" + std::string(section) + "]";
        std::string wrapped;
        AppendWrapped(wrapped, missing, std::string(kKeysColumn, ' '));
        if (head.size() < kKeysColumn) {
            wrapped.replace(0, head.size(), head);
        } else {
            wrapped = head + "\n" + wrapped;
        }
        out += wrapped;
        missing.clear();
    };
    for (const SettingRow& row : kSettingRows) {
        if (std::strcmp(section, row.section) != 0) {
            flush();
            section = row.section;
        }
        bool shipped = false;
        for (const ShippedSection& s : file) {
            if (s.name != row.section) continue;
            for (const auto& key : s.keys) shipped = shipped || key.first == row.key;
        }
        if (!shipped) missing += (missing.empty() ? "" : ", ") + std::string(row.key);
    }
    flush();
    return out;
}

// ---- The commented Fenmarrow.ini of the archive -----------------------------
//
// Every key of the settings table, in the table's order, at the value that the
// plug-in's first-load file gives it (its default, or the migration's text for a
// key it writes with a text of its own: ConfigVersion), each after comment lines
// with its meaning, default, unit and range. Read by the plug-in, it gives the
// same settings as the first-load file.
//
// A comment line is a key line without '=' to the profile functions, kept in its
// section and written back as it stands when the plug-in updates the file; a '='
// would make it a key whose blanks around the '=' are dropped at the next write,
// so no comment holds one. Blank lines (before each section) go at the first
// write under Wine; on Windows they stay.

// The unit of a limited row, from its stored form and its name's suffix; empty
// for the few rows that have none (a model number, an opacity). A row of an
// unknown kind stops the program, so a new key cannot ship without a unit.
std::string UnitText(const SettingRow& row) {
    const std::string key = row.key;
    auto has = [&](const char* part) { return key.find(part) != std::string::npos; };
    auto endsWith = [&](const char* end) {
        const size_t n = std::strlen(end);
        return key.size() >= n && key.compare(key.size() - n, n, end) == 0;
    };
    const std::string per = has("PerSecond")   ? " per second"
                            : has("PerMinute") ? " per minute"
                                               : "";
    if (row.form == StoredForm::NeedAmount) return "points";
    if (endsWith("X100")) {
        if (has("Speed")) return "hundredths of a metre per second";
        return std::string(has("Health") ? "hundredths of a health point"
                                         : "hundredths of a point") +
               per;
    }
    if (endsWith("Milliseconds")) return "milliseconds";
    if (endsWith("Seconds")) return "seconds";
    if (endsWith("Centimeters")) return "centimetres";
    if (endsWith("Percent")) return "percent";
    if (has("Minutes")) return "minutes";
    if (endsWith("1000")) {
        return key == "X1000" || key == "Width1000" ? "thousandths of the screen width"
                                                    : "thousandths of the screen height";
    }
    if (endsWith("Distance") || endsWith("Radius")) return "metres";
    if (has("Health") || has("Damage")) return "health points" + per;
    if (key == "ModelVariant" || endsWith("Alpha")) return "";
    std::fprintf(stderr, "guide-reference: %s.%s has no unit\n", row.section, row.key);
    std::exit(1);
}

// The value that the commented file gives a row: the first-load file's text for
// the keys that file holds (the same as the default but for ConfigVersion).
std::string FileValue(const SettingRow& row, const std::vector<ShippedSection>& shipped) {
    for (const ShippedSection& s : shipped) {
        if (s.name != row.section) continue;
        for (const auto& key : s.keys) {
            if (key.first == row.key) return key.second;
        }
    }
    return row.form == StoredForm::ControlName ? row.defaultText : std::to_string(row.defaultValue);
}

// The comment line giving a row's default, unit and range.
std::string DefaultComment(const SettingRow& row, const std::string& value) {
    const std::string range =
        "range " + std::to_string(row.minimum) + " to " + std::to_string(row.maximum);
    switch (row.form) {
        case StoredForm::Flag:
            return "Default " + value + " (" + (row.defaultValue > 0 ? "on" : "off") +
                   "). A switch: 1 on, 0 off.";
        case StoredForm::KeyCode:
            return "Default " + DefaultText(row) + ", a virtual-key code, " + range + ".";
        case StoredForm::ControlName:
            return "Default " + value + ", a button name or control number; NONE for none.";
        case StoredForm::ControlGroup:
            return "Default " + value + ", a control group, " + range + ".";
        case StoredForm::None:
            if (std::strcmp(row.key, "ConfigVersion") == 0) {
                return "The plug-in writes " + value +
                       ". A smaller number, or none, makes it update the file as an older "
                       "layout at its next start or reload.";
            }
            return "Default " + value + ", any number (the plug-in does not use it).";
        case StoredForm::Limited:
        case StoredForm::NeedAmount:
            break;
    }
    const std::string unit = UnitText(row);
    return "Default " + value + (unit.empty() ? "" : " " + unit) + ", " + range + ".";
}

// Appends text as comment lines of at most kWrapColumn characters.
void AppendComment(std::string& out, const std::string& text) {
    if (text.find('=') != std::string::npos) {
        std::fprintf(stderr, "guide-reference: a comment of the INI holds '=': %s\n", text.c_str());
        std::exit(1);
    }
    AppendWrapped(out, text, "; ");
}

std::string CommentedIni() {
    std::string out;
    const char* intro[] = {
        "Fenmarrow.ini: the settings of the Fenmarrow plug-in, every key at its default value.",
        "",
        "Lines that start with a semicolon are comments. The plug-in skips them, and keeps "
        "them when it updates this file; a line you add that starts with a semicolon is "
        "skipped as well.",
        "",
        "To change a setting, change the number after the key's name (or the button name), "
        "save the file and press the reload key (F10) in the game, or start the game again. "
        "Values are whole numbers. A number outside a key's range is used as the nearer end "
        "of the range. Where a number is read, text that is not a number reads as 0 (so a "
        "switch written as true or yes is off) and text after the number is ignored; a "
        "button name is read whole, so keep notes on lines of their own. A key without a "
        "value, or missing from the file, takes its default.",
        "",
        "Keys are Windows virtual-key codes (F8 is 119); buttons are names such as LB, "
        "DPadDown or Y. Fenmarrow-guide.txt lists every key code and button name and says "
        "more about each setting; Fenmarrow-check.exe shows how the plug-in reads this "
        "file.",
    };
    for (const char* paragraph : intro) {
        if (paragraph[0] == '\0') {
            out += ";\n";
        } else {
            AppendComment(out, paragraph);
        }
    }
    const std::vector<ShippedSection> shipped = ShippedIni();
    const char* section = "";
    for (const SettingRow& row : kSettingRows) {
        if (std::strcmp(section, row.section) != 0) {
            section = row.section;
            out += "\n[" + std::string(section) + "]\n";
        }
        const std::string value = FileValue(row, shipped);
        AppendComment(out, std::string(row.key) + ": " + row.meaning);
        AppendComment(out, DefaultComment(row, value));
        out += std::string(row.key) + "=" + value + "\n";
    }
    return out;
}

bool IsHeadingAt(const std::vector<std::string>& lines, size_t i) {
    return i + 1 < lines.size() && !lines[i].empty() &&
           lines[i + 1] == std::string(lines[i].size(), '=');
}

// The list of the guide's headings that follow the contents' own, in their order.
std::string ContentsPart(const std::vector<std::string>& lines) {
    std::string out = Heading(kContentsHeading);
    out += "\n";
    bool after = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsHeadingAt(lines, i)) continue;
        if (after) out += "  " + lines[i] + "\n";
        after = after || lines[i] == kContentsHeading;
    }
    return out;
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
    constexpr int kParts = 5;
    const std::string parts[kParts] = {ContentsPart(lines), BindingsPart(), KeyCodesPart(),
                                       ShippedPart(), SettingsPart()};
    const char* headings[kParts] = {kContentsHeading, kBindingsHeading, kKeyCodesHeading,
                                    kShippedHeading, kSettingsHeading};
    bool found[kParts] = {false, false, false, false, false};
    std::string out;
    for (size_t i = 0; i < lines.size();) {
        int part = -1;
        for (int p = 0; p < kParts; ++p) {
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
    for (int p = 0; p < kParts; ++p) {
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
    "usage: guide-reference [--splice GUIDE | --shipped-ini | --commented-ini]\n"
    "       guide-reference --help\n"
    "\n"
    "Prints the guide's generated parts (the default keys and the settings reference)\n"
    "from the settings table; with --splice, prints GUIDE with those parts replaced;\n"
    "with --shipped-ini, prints the keys of the INI that the plug-in writes on its\n"
    "first load; with --commented-ini, prints the archive's Fenmarrow.ini, every key\n"
    "with its meaning, default, unit and range as comment lines.\n";

int main(int argc, char** argv) {
    const char* guide = nullptr;
    bool shippedIni = false;
    bool commentedIni = false;
    for (int i = 1; i < argc; ++i) {
        if (IsHelpOption(argv[i])) return PrintUsage(kUsage);
        if (std::strcmp(argv[i], "--splice") == 0) {
            if (i + 1 >= argc) return UsageError(kProgram, "--splice needs a value");
            guide = argv[++i];
        } else if (std::strcmp(argv[i], "--shipped-ini") == 0) {
            shippedIni = true;
        } else if (std::strcmp(argv[i], "--commented-ini") == 0) {
            commentedIni = true;
        } else if (argv[i][0] == '-') {
            return UsageError(kProgram, std::string("unknown option ") + argv[i]);
        } else {
            return UsageError(kProgram, std::string("unexpected argument ") + argv[i]);
        }
    }
    if ((guide != nullptr) + shippedIni + commentedIni > 1) {
        return UsageError(kProgram,
                          "--splice, --shipped-ini and --commented-ini do not go together");
    }
    if (commentedIni) {
        std::cout << CommentedIni();
        return 0;
    }
    if (guide != nullptr) return Splice(guide);
    if (shippedIni) {
        for (const ShippedSection& s : ShippedIni()) {
            std::cout << "[" << s.name << "]\n";
            for (const auto& key : s.keys) std::cout << key.first << "=" << key.second << "\n";
        }
        return 0;
    }
    std::cout << BindingsPart() << "\n"
              << KeyCodesPart() << "\n"
              << ShippedPart() << "\n"
              << SettingsPart();
    return 0;
}
