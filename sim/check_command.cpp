// The INI checker: says, line by line, what the plug-in will do differently from what an
// INI file says. Used by `fenmarrow-sim check` and by the players' Fenmarrow-check.exe.
//
// Values are read with the plug-in's own settings table and the platform's
// profile reader, exactly as a load reads them, but nothing is written: the
// migration is not run, so the file never changes. The file's own lines are
// walked with the reader's rules (a line ends at CR or LF; blanks around names
// are dropped; a header runs to the last ']'; names compare with ASCII case
// folded; only the first section of a name and the first key of a name in it
// are read) to find the line of every value and what the plug-in never looks at.
//
// Output: one plain line per finding, in the order of the file's lines (or the
// one line "PATH: nothing to report."):
//   line N, [Section] Key=TEXT: what the plug-in makes of it, so what that means in play.
// for example
//   line 6, [ToggleKey] Press=F9: not a key code, read as 0, so the toggle key is off. F9 is 120.
// A misspelt section, key or button name gets the nearest known name. Findings
// that belong to no line (a missing ConfigVersion) come first.
// Exit status: 0 nothing to report, 1 something reported or the file unreadable.
#include "sim/check_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/settings_table.h"
#include "platform/platform.h"
#include "platform/sim_os.h"
#include "sim/key_names.h"

namespace {

constexpr uint32_t kCheckTextCapacity = 4096;  // enough for any value the report quotes
constexpr size_t kCheckPathCapacity = 4096;
constexpr int32_t kLastMouseCode = 7;  // codes 1..7: mouse buttons and cancel, never a key

struct FileLine {
    bool isSection;
    bool hasEquals;
    std::string name;
    std::string value;  // the text after '=', blanks around it dropped
    int number;         // 1-based line number in the file
};

struct Finding {
    int line;  // 0: about the whole file
    std::string text;
};

bool IsBlank(unsigned char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool SameName(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return i == a.size() && b[i] == '\0';
}

bool SameName(const std::string& a, const std::string& b) { return SameName(a, b.c_str()); }

// Reads the file's bytes as 8-bit text: a UTF-8 mark is dropped, UTF-16 is
// narrowed (characters above 0xFF become '?'). False when it cannot be read.
bool ReadText(const char* path, std::string* text) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    std::string bytes;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return false;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        *text = bytes.substr(3);
    } else if (bytes.size() >= 2 &&
               ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        bool little = byte(0) == 0xFF;
        text->clear();
        for (size_t i = 2; i < bytes.size(); i += 2) {
            unsigned lo = byte(i);
            unsigned hi = i + 1 < bytes.size() ? byte(i + 1) : 0;
            unsigned unit = little ? (lo | (hi << 8)) : ((lo << 8) | hi);
            text->push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
        }
    } else {
        *text = bytes;
    }
    return true;
}

std::string Trimmed(const std::string& text) {
    size_t a = 0;
    size_t b = text.size();
    while (a < b && IsBlank(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && IsBlank(static_cast<unsigned char>(text[b - 1]))) --b;
    return text.substr(a, b - a);
}

// Splits the text into header and key lines by the reader's rules.
std::vector<FileLine> SplitLines(const std::string& text) {
    std::vector<FileLine> lines;
    size_t next = 0;
    int number = 1;
    while (next < text.size()) {
        size_t start = next;
        while (next < text.size() && text[next] != '\r' && text[next] != '\n') ++next;
        size_t end = next;
        int lineNumber = number;
        while (next < text.size() && (text[next] == '\r' || text[next] == '\n')) {
            if (text[next] == '\n' || next + 1 >= text.size() || text[next + 1] != '\n') ++number;
            ++next;
        }
        std::string line = Trimmed(text.substr(start, end - start));
        if (line.empty()) continue;
        size_t nul = line.find('\0');
        FileLine entry{false, false, std::string(), std::string(), lineNumber};
        if (line[0] == '[') {
            size_t close = line.rfind(']');
            if (close != std::string::npos && close > 0) {
                entry.isSection = true;
                entry.name = Trimmed(line.substr(1, close - 1));
                if (entry.name.find('\0') != std::string::npos)
                    entry.name.resize(entry.name.find('\0'));
                lines.push_back(entry);
                continue;
            }
        }
        size_t equals = line.find('=');
        size_t nameEnd = equals == std::string::npos ? line.size() : equals;
        while (nameEnd > 0 && IsBlank(static_cast<unsigned char>(line[nameEnd - 1]))) --nameEnd;
        if (nul != std::string::npos && nul < nameEnd) nameEnd = nul;
        entry.hasEquals = equals != std::string::npos;
        entry.name = line.substr(0, nameEnd);
        if (entry.hasEquals) entry.value = Trimmed(line.substr(equals + 1));
        lines.push_back(entry);
    }
    return lines;
}

// The line that the reader takes a key's value from: the first key of that
// name in the first section of that name; null when the file has none.
const FileLine* LineOf(const std::vector<FileLine>& lines, const char* section, const char* key) {
    bool inFirst = false;
    bool sectionSeen = false;
    for (const FileLine& line : lines) {
        if (line.isSection) {
            if (inFirst) return nullptr;
            inFirst = !sectionSeen && SameName(line.name, section);
            if (inFirst) sectionSeen = true;
            continue;
        }
        if (inFirst && SameName(line.name, key)) return &line;
    }
    return nullptr;
}

// ---- Names ------------------------------------------------------------------

// A name as the plug-in's name comparisons see it: ASCII capitals, without
// blanks, hyphens and underscores.
std::string Folded(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '-' || c == '_') continue;
        out.push_back(Upper(c));
    }
    return out;
}

// Edits that turn a into b: letters put in, left out, changed or swapped with
// their neighbour ("HDU" is one edit from "HUD").
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] != b[j - 1] ? 1 : 0;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The candidate nearest to text, when it is near enough to be a slip of the
// keyboard (one wrong letter in a short name, two in a longer one); else "".
std::string Nearest(const std::string& text, const std::vector<std::string>& candidates) {
    const std::string folded = Folded(text);
    if (folded.size() < 2) return "";
    const size_t limit = folded.size() <= 4 ? 1 : 2;
    size_t best = limit + 1;
    std::string nearest;
    for (const std::string& candidate : candidates) {
        size_t d = EditDistance(folded, Folded(candidate));
        if (d < best) {
            best = d;
            nearest = candidate;
        }
    }
    return nearest;
}

std::vector<std::string> SectionNames() {
    std::vector<std::string> names;
    for (const SettingRow& row : kSettingRows) {
        if (names.empty() || names.back() != row.section) names.push_back(row.section);
    }
    return names;
}

std::vector<std::string> KeyNames(const std::string& section) {
    std::vector<std::string> names;
    for (const SettingRow& row : kSettingRows) {
        if (SameName(section, row.section)) names.push_back(row.key);
    }
    return names;
}

std::vector<std::string> ButtonNames() {
    std::vector<std::string> names;
    for (const ControlNameRow& row : kControlNames) {
        for (const char* name : row.names) {
            if (name != nullptr) names.push_back(PadNameSpelling(name));
        }
    }
    return names;
}

bool IsKnownSection(const std::string& name) {
    for (const SettingRow& row : kSettingRows) {
        if (SameName(name, row.section)) return true;
    }
    return false;
}

const SettingRow* KnownKey(const std::string& section, const std::string& key) {
    for (const SettingRow& row : kSettingRows) {
        if (SameName(section, row.section) && SameName(key, row.key)) return &row;
    }
    return nullptr;
}

// The section's own spelling in the settings table.
const char* TableSection(const std::string& section) {
    for (const SettingRow& row : kSettingRows) {
        if (SameName(section, row.section)) return row.section;
    }
    return nullptr;
}

// ---- Words ------------------------------------------------------------------

// What a binding section is called in play: "the toggle key", "the bite button".
struct BindingWords {
    const char* keySection;
    const char* padSection;
    const char* key;     // the keyboard binding
    const char* action;  // what the binding does, for the controller's words
};
constexpr BindingWords kBindingWords[] = {
    {"ToggleKey", "ControllerToggle", "the toggle key", "the toggle"},
    {"AttackKey", "ControllerAttack", "the bite key", "the bite"},
    {"FeedKey", "ControllerFeedDrink", "the feed key", "feeding and drinking"},
    {"HowlKey", "ControllerHowl", "the howl key", "the howl"},
    {"ProneKey", "ControllerProne", "the prone key", "the hunting stance"},
    {"SprintKey", "ControllerSprint", "the sprint key", "sprinting"},
    {"StatusKey", "ControllerStatus", "the status key", "the status line"},
    {"ReloadKey", "ControllerReload", "the reload key", "the reload"},
    {"RestoreKey", "ControllerRestore", "the restore key", "the emergency restore"},
};

const BindingWords* WordsFor(const char* section) {
    for (const BindingWords& words : kBindingWords) {
        if (SameName(section, words.keySection) || SameName(section, words.padSection))
            return &words;
    }
    return nullptr;
}

// "line 6, [ToggleKey] Press=F9: " (without the line when there is none).
std::string Where(const FileLine* line, const SettingRow& row, const std::string& written) {
    std::string out;
    if (line != nullptr) out = "line " + std::to_string(line->number) + ", ";
    return out + "[" + row.section + "] " + row.key + "=" + written + ": ";
}

// The row's meaning as a clause: first letter lower-cased, final full stop dropped.
std::string MeaningClause(const SettingRow& row) {
    std::string text = row.meaning != nullptr ? row.meaning : "";
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
        text[0] = static_cast<char>(text[0] + 32);
    return text;
}

// True when text is what a plain decimal integer (an optional '-', digits)
// looks like; the reader takes other texts too, but not as a player expects.
bool IsPlainDecimal(const std::string& text) {
    size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

std::string KeyText(int32_t code) {
    const char* name = VirtualKeyNameOf(code);
    return name != nullptr ? std::string(name) + " (" + std::to_string(code) + ")"
                           : "key code " + std::to_string(code);
}

// What a stored key code means for its binding.
std::string KeyConsequence(const SettingRow& row, int32_t stored) {
    const BindingWords* words = WordsFor(row.section);
    const std::string binding = words != nullptr ? words->key : "this binding";
    const bool hold = SameName(std::string(row.key), "Hold");
    if (stored == 0) return hold ? binding + " needs no held key" : binding + " is off";
    return (hold ? binding + " needs " : binding + " is ") + KeyText(stored);
}

// A key code: a name instead of a number, a value beyond 0..255, or a code
// that no keyboard sends.
void CheckKeyCode(const SettingRow& row, const FileLine* line, const std::string& text,
                  int32_t value, std::vector<Finding>* findings) {
    const int32_t stored = StoredValue(row, value);
    const int at = line != nullptr ? line->number : 0;
    if (!IsPlainDecimal(text)) {
        std::string out =
            Where(line, row, text) + "not a key code, read as " + std::to_string(value);
        if (stored != value) out += ", used as " + std::to_string(stored);
        out += ", so " + KeyConsequence(row, stored) + ".";
        const int32_t named = VirtualKeyFromName(text.c_str());
        if (named >= 0) {
            out += " " + text + " is " + std::to_string(named) + ".";
        } else {
            out += " Keys are written as numbers; the guide lists them.";
        }
        findings->push_back({at, out});
    } else if (stored != value) {
        findings->push_back({at, Where(line, row, text) + "outside 0 to 255, used as " +
                                     std::to_string(stored) + ", so " +
                                     KeyConsequence(row, stored) + "."});
    } else if (stored >= 1 && stored <= kLastMouseCode) {
        std::string out = Where(line, row, text) + "code " + std::to_string(stored) +
                          " is a mouse button or no key, and the plug-in hears only the "
                          "keyboard, so " +
                          KeyConsequence(row, 0) + ".";
        if (stored <= 9)
            out += " The digit key " + text + " is " + std::to_string(0x30 + stored) + ".";
        findings->push_back({at, out});
    }
}

// A controller text that is neither a button name nor a number.
void CheckControlName(const SettingRow& row, const FileLine* line, const std::string& text,
                      std::vector<Finding>* findings) {
    std::string cut = text;
    if (cut.size() > static_cast<size_t>(kControlNameCapacity - 1))
        cut.resize(kControlNameCapacity - 1);
    // A text falls back when two different fallbacks both come back.
    const bool fallsBack =
        ControlFromName(cut.c_str(), 1u) == 1u && ControlFromName(cut.c_str(), 2u) == 2u;
    const bool asksForDefault = cut.empty() || NamesEqual(cut.c_str(), "DEFAULT");
    if (!fallsBack || asksForDefault) return;
    const BindingWords* words = WordsFor(row.section);
    const std::string action = words != nullptr ? words->action : "this binding";
    const bool hold = SameName(std::string(row.key), "Hold");
    const std::string fallback = PadNameSpelling(row.defaultText);
    std::string out = Where(line, row, text) + "not a button name or number, so ";
    if (hold && ControlFromName(row.defaultText, 1u) == 0) {
        out += action + " keeps its default, no held button (" + fallback + ").";
    } else if (hold) {
        out += action + " keeps its default held button, " + fallback + ".";
    } else {
        out += action + " keeps its default button, " + fallback + ".";
    }
    const std::string nearest = Nearest(cut, ButtonNames());
    if (!nearest.empty()) out += " Did you mean " + nearest + "?";
    findings->push_back({line != nullptr ? line->number : 0, out});
}

// A number that is not plain, and a value that the plug-in limits.
void CheckNumber(const SettingRow& row, const FileLine* line, const std::string& text,
                 int32_t value, std::vector<Finding>* findings) {
    const bool plain = IsPlainDecimal(text);
    if (row.form == StoredForm::None) {
        if (!plain) {
            findings->push_back({line != nullptr ? line->number : 0,
                                 Where(line, row, text) + "not a plain number, read as " +
                                     std::to_string(value) + "."});
        }
        return;
    }
    const int32_t stored = StoredValue(row, value);
    std::string out = Where(line, row, text);
    bool report = !plain;
    if (!plain) out += "not a plain number, read as " + std::to_string(value);
    if (row.form == StoredForm::Flag) {
        const std::string state = stored != 0 ? "on" : "off";
        if (!plain) {
            out += ", so it is " + state;
        } else if (value != 0 && value != 1) {
            out +=
                "a switch is 1 (on) or 0 (off); " + std::to_string(value) + " counts as " + state;
            report = true;
        }
    } else {
        const int32_t kept = row.form == StoredForm::NeedAmount ? stored / 100 : stored;
        if (kept != value) {
            out += std::string(plain ? "" : ", ") +
                   (value < row.minimum
                        ? "below the lowest allowed value " + std::to_string(row.minimum)
                        : "above the highest allowed value " + std::to_string(row.maximum)) +
                   ", so the plug-in uses " + std::to_string(kept);
            report = true;
        }
    }
    if (!report) return;
    out += " (" + MeaningClause(row) + ").";
    findings->push_back({line != nullptr ? line->number : 0, out});
}

void CheckValues(const char* path, const std::vector<FileLine>& lines,
                 std::vector<Finding>* findings) {
    std::vector<char> buffer(kCheckTextCapacity);
    const char* kMissing = "\x01missing\x01";
    for (const SettingRow& row : kSettingRows) {
        PlatformProfileString(row.section, row.key, kMissing, buffer.data(), kCheckTextCapacity,
                              path);
        const std::string text(buffer.data());
        if (text == kMissing) continue;
        const FileLine* line = LineOf(lines, row.section, row.key);
        if (row.form == StoredForm::ControlName) {
            CheckControlName(row, line, text, findings);
            continue;
        }
        if (row.form == StoredForm::None && row.field == nullptr &&
            std::string(row.key) == "ControlMode")
            continue;
        const int32_t value = PlatformProfileInt(row.section, row.key, row.defaultValue, path);
        if (row.form == StoredForm::KeyCode) {
            CheckKeyCode(row, line, text, value, findings);
        } else {
            CheckNumber(row, line, text, value, findings);
        }
    }
    // The loss rates that the minutes keys override.
    struct Derived {
        const char* rateKey;
        const char* minutesKey;
        const char* meterKey;
        const char* meter;
    };
    const Derived derived[] = {
        {"HungerLossPerMinuteX100", "HungerMinutesFromFullToEmpty", "MaxHunger", "hunger"},
        {"ThirstLossPerMinuteX100", "ThirstMinutesFromFullToEmpty", "MaxThirst", "thirst"},
    };
    for (const Derived& d : derived) {
        PlatformProfileString("Survival", d.rateKey, kMissing, buffer.data(), kCheckTextCapacity,
                              path);
        const std::string text(buffer.data());
        if (text == kMissing) continue;
        const SettingRow* rateRow = FindSettingRow("Survival", d.rateKey);
        const SettingRow* minutesRow = FindSettingRow("Survival", d.minutesKey);
        const SettingRow* meterRow = FindSettingRow("Wolf", d.meterKey);
        if (rateRow == nullptr || minutesRow == nullptr || meterRow == nullptr) continue;
        const int32_t minutes = StoredValue(
            *minutesRow,
            PlatformProfileInt("Survival", d.minutesKey, minutesRow->defaultValue, path));
        if (minutes < 1) continue;
        const int32_t meter = StoredValue(
            *meterRow, PlatformProfileInt("Wolf", d.meterKey, meterRow->defaultValue, path));
        const int32_t fileRate =
            StoredValue(*rateRow, PlatformProfileInt("Survival", d.rateKey, 0, path));
        const int32_t rate = (meter + minutes / 2) / minutes;
        if (rate == fileRate) continue;
        const FileLine* line = LineOf(lines, "Survival", d.rateKey);
        findings->push_back(
            {line != nullptr ? line->number : 0,
             Where(line, *rateRow, text) + "not used while " + d.minutesKey + " is " +
                 std::to_string(minutes) + ", so " + d.meter + " drops by " + std::to_string(rate) +
                 " hundredths a minute (a full meter empties in " + std::to_string(minutes) +
                 " minutes). Set " + d.minutesKey + "=0 to use this rate."});
    }
}

// An older layout version: the update that the plug-in makes at its next start
// writes defaults over keys. Reported only when it overwrites a value of the file.
void CheckVersion(const char* path, const std::vector<FileLine>& lines,
                  std::vector<Finding>* findings) {
    const int32_t version = PlatformProfileInt("General", "ConfigVersion", 0, path);
    if (version >= kCurrentConfigVersion) return;
    const std::string current = std::to_string(kCurrentConfigVersion);
    std::vector<Finding> overwritten;
    std::vector<char> buffer(kCheckTextCapacity);
    char decimal[kDecimalCapacity];
    auto check = [&](const MigrationWrite* writes, int count) {
        for (int i = 0; i < count; ++i) {
            const MigrationWrite& write = writes[i];
            const SettingRow* row = FindSettingRow(write.section, write.key);
            if (row == nullptr || write.text != nullptr) continue;  // the version itself
            const FileLine* line = LineOf(lines, write.section, write.key);
            if (line == nullptr || !line->hasEquals) continue;
            const char* text = row->defaultText;
            if (row->form != StoredForm::ControlName) {
                FormatDecimal(row->defaultValue, decimal);
                text = decimal;
            }
            PlatformProfileString(write.section, write.key, "", buffer.data(), kCheckTextCapacity,
                                  path);
            if (std::string(buffer.data()) == text) continue;
            const std::string then = row->form == StoredForm::KeyCode
                                         ? KeyConsequence(*row, row->defaultValue)
                                         : "the plug-in uses " + std::string(text);
            overwritten.push_back(
                {line->number, Where(line, *row, buffer.data()) + "the update to layout " +
                                   current + " writes the default " + text +
                                   " over it, so from the next start " + then + "."});
        }
    };
    if (version <= 13) check(kMigrationTo14, kMigrationTo14Count);
    check(kMigrationTo15, kMigrationTo15Count);
    if (overwritten.empty()) return;
    const FileLine* versionLine = LineOf(lines, "General", "ConfigVersion");
    if (versionLine == nullptr) {
        findings->push_back(
            {0,
             "[General] ConfigVersion is missing, so the plug-in takes this for a file of "
             "an old version and, at its next start, writes defaults over the keys named "
             "below. Add ConfigVersion=" +
                 current + " under [General] to keep them."});
    } else {
        findings->push_back(
            {versionLine->number,
             "line " + std::to_string(versionLine->number) +
                 ", [General] ConfigVersion=" + versionLine->value + ": older than " + current +
                 ", so at its next start the plug-in updates the file and writes defaults over "
                 "the keys named below. Set it to " +
                 current + " to keep them."});
    }
    findings->insert(findings->end(), overwritten.begin(), overwritten.end());
}

void CheckLines(const std::vector<FileLine>& lines, std::vector<Finding>* findings) {
    struct Seen {
        std::string name;
        int line;
    };
    std::vector<Seen> sections;
    std::vector<Seen> keys;   // keys of the current section, when it is read
    std::string section;      // current section's name
    bool readSection = true;  // the nameless section before the first header
    bool knownSection = false;
    for (const FileLine& line : lines) {
        const std::string at = "line " + std::to_string(line.number) + ", ";
        if (line.isSection) {
            section = line.name;
            keys.clear();
            int repeats = 0;
            for (const Seen& s : sections) {
                if (SameName(s.name, section)) {
                    repeats = s.line;
                    break;
                }
            }
            knownSection = IsKnownSection(section);
            readSection = repeats == 0;
            if (repeats == 0) sections.push_back({section, line.number});
            if (repeats != 0 && knownSection) {
                findings->push_back(
                    {line.number, at + "[" + section + "]: a second [" + TableSection(section) +
                                      "] section (the first is at line " + std::to_string(repeats) +
                                      "); the plug-in reads only the first, so the keys "
                                      "below this line are ignored."});
            } else if (!knownSection && repeats == 0) {
                std::string out = at + "[" + section +
                                  "]: not a section of Fenmarrow.ini, so its keys are ignored.";
                const std::string nearest = Nearest(section, SectionNames());
                if (!nearest.empty()) out += " Did you mean [" + nearest + "]?";
                findings->push_back({line.number, out});
            }
            continue;
        }
        if (!line.name.empty() && (line.name[0] == ';' || line.name[0] == '#')) continue;
        if (line.name.empty() && !line.hasEquals) continue;  // a NUL-only line
        const std::string written = line.name + (line.hasEquals ? "=" + line.value : "");
        if (!knownSection || !readSection) {
            // Every key of an unknown or repeated section is covered by its header;
            // keys before the first header are reported one by one.
            if (sections.empty()) {
                findings->push_back({line.number, at + written +
                                                      ": before any [section] heading, so "
                                                      "it is ignored."});
            }
            continue;
        }
        const std::string where = at + "[" + section + "] " + written + ": ";
        const SettingRow* row = KnownKey(section, line.name);
        int repeats = 0;
        for (const Seen& k : keys) {
            if (SameName(k.name, line.name)) {
                repeats = k.line;
                break;
            }
        }
        if (repeats == 0) keys.push_back({line.name, line.number});
        if (row == nullptr) {
            if (repeats != 0) continue;
            std::string out =
                where + "not a key of [" + TableSection(section) + "], so it is ignored.";
            const std::string nearest = Nearest(line.name, KeyNames(section));
            if (!nearest.empty()) {
                out += " Did you mean " + nearest + "?";
            } else {
                for (const SettingRow& other : kSettingRows) {
                    if (SameName(line.name, other.key)) {
                        out +=
                            " " + std::string(other.key) + " belongs in [" + other.section + "].";
                        break;
                    }
                }
            }
            findings->push_back({line.number, out});
        } else if (repeats != 0) {
            findings->push_back({line.number, where + "repeats line " + std::to_string(repeats) +
                                                  "; the plug-in reads only the first, so "
                                                  "this line is ignored."});
        } else if (!line.hasEquals) {
            const std::string fallback = row->form == StoredForm::ControlName
                                             ? std::string(PadNameSpelling(row->defaultText))
                                             : std::to_string(row->defaultValue);
            findings->push_back(
                {line.number, where + "no '=', so the default " + fallback + " is used."});
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
int RunCheckCommand(const char* iniPath) {
    char path[kCheckPathCapacity];
    std::string text;
    if (iniPath == nullptr || !SimAbsolutePath(iniPath, path, sizeof path) ||
        !ReadText(path, &text)) {
        std::printf("%s: cannot be read (no such file, or not a file)\n",
                    iniPath != nullptr ? iniPath : "(none)");
        return 1;
    }
    const std::vector<FileLine> lines = SplitLines(text);
    std::vector<Finding> findings;
    CheckVersion(path, lines, &findings);
    CheckValues(path, lines, &findings);
    CheckLines(lines, &findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    std::string out;
    if (findings.empty()) out = std::string(path) + ": nothing to report.\n";
    for (const Finding& finding : findings) out += finding.text + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return findings.empty() ? 0 : 1;
}
