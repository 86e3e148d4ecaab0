// The `check` subcommand: lists what the plug-in would limit, replace or ignore in an INI file.
//
// Values are read with the plug-in's own settings table and the platform's
// profile reader, exactly as a load reads them, but nothing is written: the
// migration is not run, so the file never changes. The file's own lines are
// walked with the reader's rules (a line ends at CR or LF; blanks around names
// are dropped; a header runs to the last ']'; names compare with ASCII case
// folded; only the first section of a name and the first key of a name in it
// are read) to find what the plug-in never looks at.
//
// Output, one line each, in this order (stable; scripts may parse it):
//   limited SECTION.KEY: file VALUE, stored STORED
//       a value outside its limits (or a flag other than 0 and 1), with the
//       value the plug-in keeps; need amounts add " (hundredths)"
//   replaced SECTION.KEY: file VALUE, stored STORED (derived from SECTION.KEY2 MINUTES)
//       a loss rate that the minutes key overrides with another value
//   number SECTION.KEY: "TEXT" reads as VALUE
//       an integer key whose text is not a plain decimal number
//   ignored section [NAME] (line N)
//       a section the plug-in never reads
//   ignored section [NAME] (line N): repeats line M
//       a second section of a name already used: none of its keys are read
//   ignored key SECTION.KEY (line N)
//       a key the plug-in never reads (before any section: SECTION is empty)
//   ignored key SECTION.KEY (line N): repeats line M
//       a second key of a name in the same section: only the first is read
//   ignored key SECTION.KEY (line N): no '='
//       a known key written without '=': its default is used
//   unknown name SECTION.KEY: "TEXT" falls back to "DEFAULT" (0xHHHHHHHH)
//       a controller text that is neither a button name nor a number
// Lines starting with ';' or '#' are comments and are not reported.
//   unreadable PATH: the file cannot be read
//       the only line for a file that is missing or cannot be read
// When there is nothing to report the only line is "ok: nothing to report".
// Exit status: 0 nothing to report, 1 something reported (an unreadable file
// included).
#include "sim/check_command.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/settings_table.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kCheckTextCapacity = 4096;  // enough for any value the report quotes

struct FileLine {
    bool isSection;
    bool hasEquals;
    std::string name;
    int number;  // 1-based line number in the file
};

bool IsBlank(unsigned char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20; }

bool SameName(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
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
        while (start < end && IsBlank(static_cast<unsigned char>(text[start]))) ++start;
        while (end > start && IsBlank(static_cast<unsigned char>(text[end - 1]))) --end;
        if (start >= end) continue;
        std::string line = text.substr(start, end - start);
        size_t nul = line.find('\0');
        FileLine entry{false, false, std::string(), lineNumber};
        if (line[0] == '[') {
            size_t close = line.rfind(']');
            if (close != std::string::npos && close > 0) {
                size_t a = 1;
                size_t b = close;
                while (a < b && IsBlank(static_cast<unsigned char>(line[a]))) ++a;
                while (b > a && IsBlank(static_cast<unsigned char>(line[b - 1]))) --b;
                entry.isSection = true;
                entry.name = line.substr(a, b - a);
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
        lines.push_back(entry);
    }
    return lines;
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

void Report(std::string* out, int* findings, const std::string& line) {
    *out += line;
    *out += '\n';
    ++*findings;
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// True when text is what a plain decimal integer (an optional '-', digits)
// looks like; the reader takes other texts too, but not as a player expects.
bool IsPlainDecimal(const char* text) {
    const char* c = text;
    if (*c == '-') ++c;
    if (*c == '\0') return false;
    for (; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
    }
    return true;
}

void CheckValues(const char* path, std::string* out, int* findings) {
    std::vector<char> text(kCheckTextCapacity);
    const char* kMissing = "\x01missing\x01";
    for (const SettingRow& row : kSettingRows) {
        std::string name = std::string(row.section) + "." + row.key;
        PlatformProfileString(row.section, row.key, kMissing, text.data(), kCheckTextCapacity,
                              path);
        bool present = std::string(text.data()) != kMissing;
        if (!present) continue;
        if (row.form == StoredForm::ControlName) {
            const char* fallbackName = row.defaultText;
            std::string cut(text.data());
            if (cut.size() > static_cast<size_t>(kControlNameCapacity - 1))
                cut.resize(kControlNameCapacity - 1);
            // A text falls back when two different fallbacks both come back.
            bool fallsBack =
                ControlFromName(cut.c_str(), 1u) == 1u && ControlFromName(cut.c_str(), 2u) == 2u;
            bool asksForDefault = cut.empty() || NamesEqual(cut.c_str(), "DEFAULT");
            if (fallsBack && !asksForDefault) {
                Report(out, findings,
                       "unknown name " + name + ": \"" + cut + "\" falls back to \"" +
                           fallbackName + "\" (" + Hex(ControlFromName(fallbackName, 0)) + ")");
            }
            continue;
        }
        if (row.form == StoredForm::None && row.field == nullptr &&
            std::string(row.key) == "ControlMode")
            continue;
        int32_t value = PlatformProfileInt(row.section, row.key, row.defaultValue, path);
        if (!IsPlainDecimal(text.data())) {
            Report(
                out, findings,
                "number " + name + ": \"" + text.data() + "\" reads as " + std::to_string(value));
        }
        if (row.form == StoredForm::None) continue;
        int32_t stored = StoredValue(row, value);
        int32_t comparable = row.form == StoredForm::NeedAmount ? stored / 100 : stored;
        if (comparable != value) {
            Report(out, findings,
                   "limited " + name + ": file " + std::to_string(value) + ", stored " +
                       std::to_string(stored) +
                       (row.form == StoredForm::NeedAmount ? " (hundredths)" : ""));
        }
    }
    // The loss rates that the minutes keys override.
    struct Derived {
        const char* rateKey;
        const char* minutesKey;
        const char* meterKey;
    };
    const Derived derived[] = {
        {"HungerLossPerMinuteX100", "HungerMinutesFromFullToEmpty", "MaxHunger"},
        {"ThirstLossPerMinuteX100", "ThirstMinutesFromFullToEmpty", "MaxThirst"},
    };
    for (const Derived& d : derived) {
        PlatformProfileString("Survival", d.rateKey, kMissing, text.data(), kCheckTextCapacity,
                              path);
        if (std::string(text.data()) == kMissing) continue;
        const SettingRow* rateRow = FindSettingRow("Survival", d.rateKey);
        const SettingRow* minutesRow = FindSettingRow("Survival", d.minutesKey);
        const SettingRow* meterRow = FindSettingRow("Wolf", d.meterKey);
        if (rateRow == nullptr || minutesRow == nullptr || meterRow == nullptr) continue;
        int32_t minutes = StoredValue(
            *minutesRow,
            PlatformProfileInt("Survival", d.minutesKey, minutesRow->defaultValue, path));
        if (minutes < 1) continue;
        int32_t meter = StoredValue(
            *meterRow, PlatformProfileInt("Wolf", d.meterKey, meterRow->defaultValue, path));
        int32_t fileRate = PlatformProfileInt("Survival", d.rateKey, rateRow->defaultValue, path);
        int32_t rate = (meter + minutes / 2) / minutes;
        if (rate == fileRate) continue;
        Report(out, findings,
               std::string("replaced Survival.") + d.rateKey + ": file " +
                   std::to_string(fileRate) + ", stored " + std::to_string(rate) +
                   " (derived from Survival." + d.minutesKey + " " + std::to_string(minutes) + ")");
    }
}

void CheckLines(const std::vector<FileLine>& lines, std::string* out, int* findings) {
    struct SeenSection {
        std::string name;
        int line;
    };
    struct SeenKey {
        std::string name;
        int line;
    };
    std::vector<SeenSection> sections;
    std::vector<SeenKey> keys;  // keys of the current section, when it is read
    std::string section;        // current section's name
    bool readSection = true;    // the nameless section before the first header
    bool knownSection = false;
    for (const FileLine& line : lines) {
        if (line.isSection) {
            section = line.name;
            keys.clear();
            int repeats = 0;
            for (const SeenSection& s : sections) {
                if (SameName(s.name, section)) {
                    repeats = s.line;
                    break;
                }
            }
            knownSection = IsKnownSection(section);
            readSection = repeats == 0;
            if (repeats == 0) sections.push_back({section, line.number});
            if (repeats != 0 && knownSection) {
                Report(out, findings,
                       "ignored section [" + section + "] (line " + std::to_string(line.number) +
                           "): repeats line " + std::to_string(repeats));
            } else if (!knownSection && repeats == 0) {
                Report(
                    out, findings,
                    "ignored section [" + section + "] (line " + std::to_string(line.number) + ")");
            }
            continue;
        }
        if (!line.name.empty() && (line.name[0] == ';' || line.name[0] == '#')) continue;
        if (line.name.empty() && !line.hasEquals) continue;  // a NUL-only line
        if (!knownSection || !readSection) {
            // Every key of an unknown or repeated section is covered by its line;
            // keys before the first header are reported one by one.
            if (sections.empty()) {
                Report(out, findings,
                       "ignored key ." + line.name + " (line " + std::to_string(line.number) + ")");
            }
            continue;
        }
        std::string full = section + "." + line.name;
        const SettingRow* row = KnownKey(section, line.name);
        int repeats = 0;
        for (const SeenKey& k : keys) {
            if (SameName(k.name, line.name)) {
                repeats = k.line;
                break;
            }
        }
        if (repeats == 0) keys.push_back({line.name, line.number});
        if (row == nullptr) {
            if (repeats == 0)
                Report(out, findings,
                       "ignored key " + full + " (line " + std::to_string(line.number) + ")");
        } else if (repeats != 0) {
            Report(out, findings,
                   "ignored key " + full + " (line " + std::to_string(line.number) +
                       "): repeats line " + std::to_string(repeats));
        } else if (!line.hasEquals) {
            Report(out, findings,
                   "ignored key " + full + " (line " + std::to_string(line.number) + "): no '='");
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
int RunCheckCommand(const char* iniPath) {
    std::string text;
    if (iniPath == nullptr || !ReadText(iniPath, &text)) {
        std::printf("unreadable %s: the file cannot be read\n",
                    iniPath != nullptr ? iniPath : "(none)");
        return 1;
    }
    std::string out;
    int findings = 0;
    CheckValues(iniPath, &out, &findings);
    CheckLines(SplitLines(text), &out, &findings);
    if (findings == 0) out = "ok: nothing to report\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return findings == 0 ? 0 : 1;
}
