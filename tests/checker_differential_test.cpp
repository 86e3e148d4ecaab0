// The INI checker against the plug-in's own load: generated files, each loaded by the
// plug-in's settings code (the next start and the start after its update) and checked. Every
// value a checker line states as what the plug-in uses must be what the load kept, and every
// key line whose value the load keeps other than the line plainly says must have a line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "checker/checker.h"
#include "config/config.h"
#include "config/settings_table.h"
#include "config_test_support.h"
#include "platform/platform.h"

namespace {

// Must divide evenly by kShards, because each shard runs kFiles / kShards files: 1200 / 8 gives
// 150, and a remainder would be left out of the run.
constexpr int kFiles = 1200;
constexpr int kShards = 8;  // run as tests of their own, so each stays short under the sanitizers
constexpr int kSampleFiles = 40;  // written for the comparison under Wine when asked
// Passed to ControlFromName as the result for an unknown name, so that "no such name" stays apart
// from 0, which stands for "no button" in these comparisons.
constexpr uint32_t kNoMatch = 0xFFFFFFFFu;

// What a load keeps for a row, in the file's units (as the test reads the settings).
int64_t Kept(const SettingRow& row) {
    // The two control forms read their values through the padField of their section's Hold row, so
    // a section with such rows needs a Hold row. The other forms leave this pointer alone, so it
    // may be null for them.
    const SettingRow* hold = FindSettingRow(row.section, "Hold");
    switch (row.form) {
        case StoredForm::KeyCode:
            return row.keyField->load(std::memory_order_relaxed);
        case StoredForm::NeedAmount:
            // Stored in hundredths but written in the file as whole points: 100000 in the field
            // compares as 1000.
            return *row.field / 100;
        case StoredForm::ControlName:
            return std::strcmp(row.key, "Hold") == 0 ? hold->padField->HoldControl
                                                     : hold->padField->PressControl;
        case StoredForm::ControlGroup:
            return std::strcmp(row.key, "HoldGroup") == 0 ? hold->padField->HoldGroup
                                                          : hold->padField->PressGroup;
        case StoredForm::None:
            return 0;
        default:
            return *row.field;
    }
}

// ---- The generated files ----------------------------------------------------

struct Generated {
    // UTF-8 without a mark. PlainLines and the failure messages work on this copy, so neither has
    // to know the encoding the file was written in.
    std::string text;   // before encoding
    std::string bytes;  // as written
};

// The list must not be empty, as the remainder would divide by zero. A plain remainder of mt19937
// is used because the standard fixes that generator's output, while the results of its
// distributions differ between libraries.
std::string Pick(std::mt19937& rng, const std::vector<std::string>& from) {
    return from[rng() % from.size()];
}

// Half of the names stay as the table has them, a quarter turn to lower case and a quarter to
// upper case, so the load and the checker must both match names without regard to case.
std::string Spelled(std::mt19937& rng, const char* name) {
    std::string out = name;
    switch (rng() % 4) {
        case 0:
            for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            break;
        case 1:
            for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            break;
        default:
            break;
    }
    return out;
}

// Gives a control name row one of the table's names or an odd spelling. A row of another form gets
// an odd text one time in three and otherwise a number at, just past or inside its limits.
std::string ValueFor(std::mt19937& rng, const SettingRow& row) {
    // Texts that number readers may take differently: signs, blanks, quotes, other bases, a
    // trailing comment, and a number too large for 32 bits. PlainValue accepts just the two quoted
    // ones, so the others need a checker line wherever they land.
    const std::vector<std::string> odd = {
        "",       "12abc", "+5",          " 7",  "0x1F", "1e3",  "-", "99999999999",
        "\"42\"", "'7'",   "5 ; comment", "- 5", "--3",  "0b101"};
    if (row.form == StoredForm::ControlName) {
        std::vector<std::string> names = {"DEFAULT",
                                          "",
                                          "NONE",
                                          "off",
                                          "Trianglee",
                                          "1234",
                                          "0x07CE1E61",
                                          "r-2",
                                          "D-Pad Down",
                                          "\"Y\"",
                                          "lb",
                                          "\"                                         DPadUp\"",
                                          "\"                                        DPadUp\"",
                                          "12ab"};
        for (const ControlNameRow& r : kControlNames) {
            for (const char* n : r.names) {
                // Unused name slots in a table row are null, and building a std::string from null
                // is undefined.
                if (n != nullptr) names.push_back(n);
            }
        }
        return Pick(rng, names);
    }
    // The maximum must not be below the minimum, since the random pick takes a remainder by hi -
    // lo + 1. With limits 1 and 100 the remainder is 0 to 99 and the pick 1 to 100; the values
    // just outside are 0 and 101.
    const int64_t lo = row.minimum, hi = row.maximum;
    std::vector<std::string> values = {
        std::to_string(row.defaultValue),
        std::to_string(lo),
        std::to_string(hi),
        std::to_string(lo - 1),
        std::to_string(hi + 1),
        "0",
        "1",
        "2",
        "-1",
        std::to_string(lo + static_cast<int64_t>(rng() % (hi - lo + 1)))};
    // Key rows also get codes outside 0 to 255, key names, and a code with a comment behind it.
    // The short list of codes makes it likelier that two bindings in one file share a key.
    if (row.form == StoredForm::KeyCode) {
        for (const char* k : {"3", "5", "7", "70", "69", "72", "16", "118", "119", "300", "-5",
                              "F9", "71 ; G", "ctrl"})
            values.push_back(k);
    }
    if (rng() % 3 == 0) return Pick(rng, odd);
    return Pick(rng, values);
}

// Builds one file from its seed alone, so a failing file can be made again from its number. Lines
// are collected without their ends first; the line end and the encoding are applied to the whole
// text afterwards.
Generated Generate(unsigned seed) {
    std::mt19937 rng(seed);
    const std::vector<std::string> ends = {"\r\n", "\n", "\r"};
    // One line end serves the whole file, a bare carriage return included.
    const std::string end = Pick(rng, ends);
    std::vector<std::string> lines;
    // A key before any header belongs to no section, and PlainLines passes over it.
    if (rng() % 10 == 0) lines.push_back("stray=1");
    if (rng() % 4 == 0) lines.push_back("; Fenmarrow settings \xC3\xA9t\xC3\xA9");
    // Six files in ten state 15; 14, 13 and the unreadable abc get one in ten each. The remaining
    // tenth, kind 9, has no version line.
    const int versionKind = rng() % 10;
    if (versionKind < 6) {
        lines.push_back("[General]");
        lines.push_back("ConfigVersion=15");
    } else if (versionKind == 6) {
        lines.push_back("[General]");
        lines.push_back("ConfigVersion=14");
    } else if (versionKind == 7) {
        lines.push_back("[General]");
        lines.push_back("ConfigVersion=13");
    } else if (versionKind == 8) {
        lines.push_back("[General]");
        lines.push_back("ConfigVersion=abc");
    }
    // Rows grouped by section, a few sections at a time.
    const int sections = 1 + static_cast<int>(rng() % 6);
    std::vector<std::string> used;
    for (int s = 0; s < sections; ++s) {
        // Picks a row and takes its section, so sections with more rows come up more often. The
        // same section can come up twice, which puts its header in the file again with another set
        // of keys.
        const SettingRow& pick = kSettingRows[rng() % kSettingRowCount];
        const std::string section = pick.section;
        const bool again = std::find(used.begin(), used.end(), section) != used.end();
        used.push_back(section);
        lines.push_back(rng() % 5 == 0 ? "[ " + Spelled(rng, section.c_str()) + " ]"
                                       : "[" + Spelled(rng, section.c_str()) + "]");
        (void)again;
        for (const SettingRow& row : kSettingRows) {
            if (section != row.section || row.form == StoredForm::None) continue;
            // Rows keep the table's order and each is written one time in three, so most keys of a
            // section are usually absent and the load has to supply their values.
            if (rng() % 3 != 0) continue;
            const std::string key = Spelled(rng, row.key);
            const std::string value = ValueFor(rng, row);
            lines.push_back(rng() % 4 == 0 ? key + " = " + value : key + "=" + value);
            // A repeated key gets a freshly drawn value, so the two lines may disagree. PlainLines
            // returns both, and the one the load did not take then needs a checker line.
            if (rng() % 12 == 0) lines.push_back(key + "=" + ValueFor(rng, row));
            if (rng() % 15 == 0) lines.push_back("; " + key + " was " + value);
            if (rng() % 15 == 0) lines.push_back("# a comment");
            if (rng() % 20 == 0) lines.push_back("");
        }
        if (rng() % 12 == 0) lines.push_back("Colour=grey");
    }
    // This entry holds two lines; its inner line feed is turned into the file's own line end when
    // the text is joined.
    if (rng() % 10 == 0) lines.push_back("[Bogus]\nx=1");
    // Shared bindings, on purpose.
    if (rng() % 6 == 0) {
        // 70 is also among the codes ValueFor draws, so this binding can meet another one on the
        // same key.
        lines.push_back("[FeedKey]");
        lines.push_back("Press=70");
    }
    if (rng() % 8 == 0) {
        lines.push_back("[ControllerHowl]");
        lines.push_back("Press=Y");
    }
    std::string text;
    for (const std::string& line : lines) {
        // With "\r\n" chosen, a line feed inside an entry becomes both characters, so no file
        // mixes line ends.
        for (char c : line) text += c == '\n' ? end : std::string(1, c);
        text += end;
    }
    Generated g{text, text};
    // Of ten values, 0 adds the UTF-8 mark, 1 and 2 write UTF-16 in little and big endian order,
    // and the other seven leave the text as it is.
    const int encoding = rng() % 10;
    if (encoding == 0) g.bytes = "\xEF\xBB\xBF" + text;
    if (encoding == 1 || encoding == 2) {
        // UTF-16 with its mark (the text's few non-ASCII letters are Latin-1 ones).
        const bool little = encoding == 1;
        std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
        for (size_t i = 0; i < text.size(); ++i) {
            uint32_t c = static_cast<unsigned char>(text[i]);
            // Joins a two-byte UTF-8 letter into one code unit and steps over its second byte: C3
            // A9 gives C0 + 29 = E9. This holds for the lead byte C3 alone, so text added to the
            // generator must stay within ASCII and those letters.
            if (c == 0xC3 && i + 1 < text.size())
                c = 0xC0 + (static_cast<unsigned char>(text[++i]) & 0x3F);
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            // The braces build the string from two characters, so the zero high byte is kept
            // rather than ending the string.
            out += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        g.bytes = out;
    }
    return g;
}

// ---- The file as plainly written -------------------------------------------

struct PlainLine {
    // Counted from 1 over all lines, blank ones and comments included, because it is compared with
    // the line numbers in the checker's report.
    int number;
    int row;
    std::string value;
};

// Compares without regard to case or outer blanks, so "[ feedkey ]" still names FeedKey.
bool SameWord(std::string a, std::string b) {
    auto trim = [](std::string s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(s.begin());
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    return trim(a) == trim(b);
}

// Every key line of a known key under a header of its section, with its plain value text.
std::vector<PlainLine> PlainLines(const std::string& text,
                                  std::vector<std::pair<int, std::string>>* headers) {
    // A second, deliberately simple reading of the text, independent of the load and the checker.
    // It keeps repeated keys as separate entries and records every header, known or not, for the
    // coverage test.
    std::vector<PlainLine> out;
    std::string section;
    bool inSection = false;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        ++number;
        std::string line = text.substr(start, end - start);
        start = end;
        // Steps over the first half of "\r\n" so that the pair counts as one line end. In "a\r\nb"
        // start goes from 1 to 2 here and to 3 below; without this, each pair would add an empty
        // line and shift all later numbers.
        if (start < text.size() && text[start] == '\r' && start + 1 < text.size() &&
            text[start + 1] == '\n')
            ++start;
        if (start < text.size()) ++start;
        size_t a = line.find_first_not_of(" \t");
        if (a == std::string::npos) continue;
        line = line.substr(a);
        if (line[0] == '[') {
            // For "[FeedKey]" the bracket is at 8, so 7 characters are taken from position 1.
            // Blanks inside the brackets stay and are dropped by SameWord.
            section = line.substr(1, line.rfind(']') - 1);
            inSection = true;
            headers->push_back({number, section});
            continue;
        }
        const size_t eq = line.find('=');
        if (!inSection || eq == std::string::npos) continue;
        for (int i = 0; i < kSettingRowCount; ++i) {
            const SettingRow& row = kSettingRows[i];
            if (SameWord(section, row.section) && SameWord(line.substr(0, eq), row.key)) {
                std::string v = line.substr(eq + 1);
                while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.erase(v.begin());
                while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
                out.push_back({number, i, v});
            }
        }
    }
    return out;
}

// The value a line plainly gives its key, or false when its text is not plain.
bool PlainValue(const SettingRow& row, std::string v, int64_t* value) {
    // Takes off one matching pair of quotes, so "42" in quotes counts as plain. The length test
    // keeps a lone quote from matching itself.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (row.form == StoredForm::ControlName) {
        if (NamesEqual(v.c_str(), "DEFAULT")) {
            *value = ControlFromName(row.defaultText, 0);
            return true;
        }
        const uint32_t c = ControlFromName(v.c_str(), kNoMatch);
        *value = c;
        return !v.empty() && c != kNoMatch;
    }
    // The limit of ten digits keeps stoll from overflowing; the test below then refuses ten-digit
    // numbers beyond 32 bits, such as 9999999999. Texts like +5 or 0x1F fail here and count as not
    // plain.
    static const std::regex plainNumber("-?[0-9]{1,10}");
    if (!std::regex_match(v, plainNumber)) return false;
    const long long n = std::stoll(v);
    if (n < INT32_MIN || n > INT32_MAX) return false;
    *value = n;
    // A flag of 2 is a readable number but not a plain flag, so its line must be reported whatever
    // the load makes of it.
    return row.form != StoredForm::Flag || n == 0 || n == 1;
}

// ---- The values stated in the checker's lines ------------------------------

// The values a stretch of a line states for a row; false when a stated value is unreadable.
std::vector<int64_t> Stated(const SettingRow& row, const std::string& part) {
    // Stays empty when the text states no value, and the caller then compares nothing. A button
    // name that is not known goes in as kNoMatch instead of being dropped.
    std::vector<int64_t> values;
    std::smatch m;
    std::string rest = part;
    if (row.form == StoredForm::KeyCode) {
        // Group 2 holds the number of "key code 200", group 3 the one in brackets after a key's
        // name, as in "key is G (71)". "off" and "no held key" fill neither and count as 0.
        static const std::regex key(
            R"((?:key|binding) (?:is|needs) (off|no held key|key code (\d+)|[^(,.;]*\((\d+)\)))");
        while (std::regex_search(rest, m, key)) {
            values.push_back(m[1] == "off" || m[1] == "no held key" ? 0
                             : m[2].matched                         ? std::stoll(m[2])
                                                                    : std::stoll(m[3]));
            // The match refers to the characters of rest, so its value has to be read before rest
            // is replaced.
            rest = m.suffix();
        }
    } else if (row.form == StoredForm::ControlName) {
        // The look-ahead keeps "needs no held button" from being read as a button called "no"; the
        // second group takes it instead and gives 0.
        static const std::regex button(
            R"((?:default button, |default held button, |is on |needs (?!no held))([A-Za-z0-9]+)|(no held button|has no button))");
        while (std::regex_search(rest, m, button)) {
            values.push_back(m[2].matched ? 0 : ControlFromName(m[1].str().c_str(), kNoMatch));
            rest = m.suffix();
        }
    } else {
        static const std::regex number(R"(uses (-?\d+))");
        while (std::regex_search(rest, m, number)) {
            values.push_back(std::stoll(m[1]));
            rest = m.suffix();
        }
    }
    return values;
}

class CheckerDifferential : public ConfigFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(CheckerDifferential, EveryStatedValueIsTheLoadedOneAndEveryDifferenceHasALine) {
    const char* sampleDir = std::getenv("FENMARROW_CHECKER_SAMPLE_DIR");
    const std::string copy = folder + "/loaded.ini";
    int failures = 0;
    const int first = GetParam() * (kFiles / kShards);
    // Shard 3 runs files 450 to 599. A shard stops after ten failing files, which keeps a broad
    // break from flooding the log.
    for (int n = first; n < first + kFiles / kShards && failures < 10; ++n) {
        const Generated g = Generate(1000u + static_cast<unsigned>(n));
        // The samples are files 0 to 39, all within shard 0, so that shard has to run for them to
        // be written.
        if (sampleDir != nullptr && n < kSampleFiles) {
            WriteBytes(std::string(sampleDir) + "/case" + std::to_string(n) + ".ini", g.bytes);
        }
        WriteBytes(iniPath, g.bytes);
        std::string report;
        CheckIniFile(iniPath.c_str(), &report);

        // The plug-in's own two loads, the update written as the plug-in writes it.
        WriteBytes(copy, g.bytes);
        // The loads work on a copy because the real profile write is switched on for them and may
        // change the file.
        SetIniPath(copy);
        migrationWrite = PlatformProfileWrite;
        // The first load's values and the second's. The copy is not rewritten by the test in
        // between, so the second load reads what the first one left behind.
        std::vector<int64_t> now(kSettingRowCount), next(kSettingRowCount);
        LoadSettings();
        for (int i = 0; i < kSettingRowCount; ++i) now[i] = Kept(kSettingRows[i]);
        // One press of every bound key latches the actions it sets off.
        bool shared = false;
        // Relies on the table's order: a key binding's Hold row stands directly before its Press
        // row. This runs before the second load, so it tries the bindings as the first load kept
        // them.
        for (int i = 0; i < kBindingRowCount; ++i) {
            const SettingRow& row = kSettingRows[i];
            if (row.form != StoredForm::KeyCode || std::strcmp(row.key, "Press") != 0) continue;
            const int32_t press = row.keyField->load();
            const int32_t hold = kSettingRows[i - 1].keyField->load();
            // Unbound keys (0) and codes outside 1 to 255 are not pressed.
            if (press <= 0 || press > 255) continue;
            for (std::atomic<uint32_t>* f :
                 {&TogglePressed, &AttackPressed, &FeedPressed, &HowlPressed, &PronePressed,
                  &StatusPressed, &ReloadPressed, &RestorePressed})
                f->store(0);
            // Clears the keys left down by the previous binding, which could otherwise satisfy
            // another binding's hold key.
            for (auto& k : KeyDown) k.store(0);
            // The hold key goes down first, so the binding's condition is met when its press key
            // arrives. One key serving as both is sent once.
            if (hold > 0 && hold != press) OnKeyboardMessage(hold, 1, 0, 0, 0, 0, 0);
            OnKeyboardMessage(press, 1, 0, 0, 0, 0, 0);
            int fired = 0;
            for (std::atomic<uint32_t>* f :
                 {&TogglePressed, &AttackPressed, &FeedPressed, &HowlPressed, &PronePressed,
                  &StatusPressed, &ReloadPressed, &RestorePressed})
                fired += f->load() != 0 ? 1 : 0;
            // Sprinting is read as a held key and has no flag among the eight above, so it is
            // counted separately.
            if (KeyBindingHeld(settings.SprintKey) && settings.SprintKey.Press.load() == press)
                ++fired;
            if (fired >= 2) shared = true;
        }
        LoadSettings();
        for (int i = 0; i < kSettingRowCount; ++i) next[i] = Kept(kSettingRows[i]);
        // Puts back the fixture's path and its recording write before the next file.
        SetIniPath(iniPath);
        migrationWrite = RecordWrite;

        bool failed = false;
        // ADD_FAILURE lets the test go on, so one file can show several mismatches; the flag makes
        // it count once towards the limit of ten.
        auto fail = [&](const std::string& why) {
            ADD_FAILURE() << "file " << n << ": " << why << "\n--- file:\n"
                          << g.text << "--- report:\n"
                          << report;
            failed = true;
        };
        // Each stated value.
        std::vector<int> reportedLines;
        static const std::regex head(R"(^line (\d+), \[([A-Za-z]+)\] ([A-Za-z0-9]+)=(.*)$)");
        size_t pos = 0;
        while (pos < report.size()) {
            // Every report line, the last included, must end in a line feed: on npos, end + 1
            // wraps to 0 and the scan would start over.
            const size_t end = report.find('\n', pos);
            const std::string line = report.substr(pos, end - pos);
            pos = end + 1;
            std::smatch m;
            // Noted before the pattern test, so that reports on a header line count as well; the
            // coverage test below needs them.
            if (line.rfind("line ", 0) == 0) reportedLines.push_back(std::stoi(line.substr(5)));
            if (!std::regex_match(line, m, head)) continue;
            const SettingRow* row = FindSettingRow(m[2].str().c_str(), m[3].str().c_str());
            // Lines with " is also " are about shared bindings and are left to the check at the
            // end of the loop.
            if (row == nullptr || line.find(" is also ") != std::string::npos) continue;
            // The search starts at the value, and the statement begins after the first ": " from
            // there. "Press=300: uses 70. Advice" leaves "uses 70".
            std::string said = line.substr(line.find(": ", m.position(4)) + 2);
            said = said.substr(0, said.find(". "));  // the advice after it states nothing
            // Values before this phrase are held against the first load, values after it against
            // the second. Without the phrase the whole statement belongs to the first.
            const size_t split = said.find("from the next start");
            const int i = static_cast<int>(row - kSettingRows);
            for (int64_t v : Stated(*row, said.substr(0, split)))
                if (v != now[i])
                    fail("\"" + line + "\" states " + std::to_string(v) + ", the load kept " +
                         std::to_string(now[i]));
            if (split != std::string::npos) {
                for (int64_t v : Stated(*row, said.substr(split)))
                    if (v != next[i])
                        fail("\"" + line + "\" states " + std::to_string(v) +
                             " from the next start, the load after it kept " +
                             std::to_string(next[i]));
            }
        }
        // Each line whose key the load keeps other than the line plainly says.
        std::vector<std::pair<int, std::string>> headers;
        for (const PlainLine& p : PlainLines(g.text, &headers)) {
            const SettingRow& row = kSettingRows[p.row];
            int64_t plain = 0;
            const bool isPlain = PlainValue(row, p.value, &plain);
            // Text that is not plain goes on to the coverage test even if the load happened to
            // keep a sensible number. A plain 5 kept as 10 by either load does so too.
            if (isPlain && plain == now[p.row] && plain == next[p.row]) continue;
            if (row.form == StoredForm::None) continue;
            int header = 0;
            // Headers come in file order, so the last assignment leaves the nearest one above the
            // line.
            for (const auto& h : headers)
                if (h.first < p.number) header = h.first;
            // A report on the header covers the keys below it, so a remark about a whole section
            // need not be repeated for each key.
            const bool covered = std::find(reportedLines.begin(), reportedLines.end(), p.number) !=
                                     reportedLines.end() ||
                                 std::find(reportedLines.begin(), reportedLines.end(), header) !=
                                     reportedLines.end();
            if (!covered)
                fail("line " + std::to_string(p.number) + " (" + row.section + "." + row.key + "=" +
                     p.value + ") is kept as " + std::to_string(now[p.row]) + " then " +
                     std::to_string(next[p.row]) + " and has no line");
        }
        // Asks for such a line somewhere in the report, without checking which bindings it names.
        if (shared && report.find(" is also ") == std::string::npos)
            fail("one key press sets off two actions and no line says so");
        if (failed) ++failures;
    }
    std::remove(copy.c_str());
}

// Range leaves out its end, so the shards are 0 to 7.
INSTANTIATE_TEST_SUITE_P(Files, CheckerDifferential, ::testing::Range(0, kShards));

}  // namespace
