// The INI checker's findings about the file's lines: sections and keys the plug-in never
// reads (unknown, misspelt, repeated, before any section), and keys without '='.
#include <cstring>
#include <string>
#include <vector>

#include "checker/check_parts.h"
#include "checker/key_names.h"

namespace {

// The table's sections in its order, each once for every run of rows it heads.
const NameChoices& SectionNames() {
    static const NameChoices names = [] {
        NameChoices out;
        for (const SettingRow& row : kSettingRows) {
            if (out.names.empty() || out.names.back() != row.section) out.Add(row.section);
        }
        return out;
    }();
    return names;
}

// The rows of the section a header names, as the lines below it are looked up: the
// section's own spelling in the settings table (null for no section of the table) and its
// rows in table order.
struct SectionRows {
    const char* table = nullptr;
    int rows[kSettingRowCount];
    int count = 0;

    void Take(const std::string& section) {
        table = nullptr;
        count = 0;
        for (const SettingRow& row : kSettingRows) {
            if (!SameName(section, row.section)) continue;
            if (table == nullptr) table = row.section;
            rows[count++] = RowIndex(row);
        }
    }
    const SettingRow* Key(const std::string& key) const {
        for (int i = 0; i < count; ++i) {
            if (SameName(key, kSettingRows[rows[i]].key)) return &kSettingRows[rows[i]];
        }
        return nullptr;
    }
    // The keys of these rows, for Nearest. Every header of one section of the table finds
    // the same rows, so each section's list is made once.
    const NameChoices& KeyNames() const {
        struct Made {
            const char* table;
            NameChoices keys;
        };
        static Made made[kSettingRowCount];
        static int madeCount = 0;
        for (int i = 0; i < madeCount; ++i) {
            if (made[i].table == table) return made[i].keys;
        }
        Made& m = made[madeCount++];  // a table has fewer sections than rows
        m.table = table;
        for (int i = 0; i < count; ++i) m.keys.Add(kSettingRows[rows[i]].key);
        return m.keys;
    }
};

struct Seen {
    std::string name;
    int line;
};

// The line of the first name of the list that equals name, 0 when none does.
int FirstSeen(const std::vector<Seen>& seen, const std::string& name) {
    const size_t length = std::strlen(name.c_str());  // names that differ in length never match
    for (const Seen& s : seen) {
        if (s.name.size() == length && SameName(s.name, name.c_str())) return s.line;
    }
    return 0;
}

}  // namespace

// Walks the lines as the reader reads them: only the first section of a name is searched,
// and in it the first key of a name; comment lines are names no lookup asks for.
void CheckLines(const std::vector<FileLine>& lines, Findings* findings) {
    std::vector<Seen> sections;
    std::vector<Seen> keys;   // keys of the current section, when it is read
    std::string section;      // current section's name
    bool readSection = true;  // the nameless section before the first header
    bool knownSection = false;
    SectionRows current;  // the current section's rows
    for (const FileLine& line : lines) {
        if (line.isSection) {
            section = line.name;
            keys.clear();
            const int repeats = FirstSeen(sections, section);
            current.Take(section);
            knownSection = current.table != nullptr;
            readSection = repeats == 0;
            if (repeats == 0) sections.push_back({section, line.number});
            if (repeats != 0 && knownSection) {
                findings->push_back(
                    {line.number, LineWords(&line) + "[" + Shown(section) + "]: a second [" +
                                      current.table + "] section (the first is at line " +
                                      std::to_string(repeats) +
                                      "); the plug-in reads only the first, so the keys below "
                                      "this line are ignored."});
            } else if (!knownSection && repeats == 0) {
                std::string out = LineWords(&line) + "[" + Shown(section) +
                                  "]: not a section of Fenmarrow.ini, so its keys are ignored.";
                const std::string nearest = Nearest(section, SectionNames());
                if (!nearest.empty()) out += " Did you mean [" + nearest + "]?";
                findings->push_back({line.number, out});
            }
            continue;
        }
        if (IsCommentLine(line)) continue;
        if (line.name.empty() && !line.hasEquals) continue;
        auto written = [&line] {
            return Shown(line.name) + (line.hasEquals ? "=" + Shown(line.value) : std::string());
        };
        if (!knownSection || !readSection) {
            // Every key of an unknown or repeated section is covered by its header; keys
            // before the first header are named one by one.
            if (sections.empty()) {
                findings->push_back(
                    {line.number, LineWords(&line) + written() +
                                      ": before any [section] heading, so it is ignored."});
            }
            continue;
        }
        auto where = [&] {
            return LineWords(&line) + "[" + current.table + "] " + written() + ": ";
        };
        const SettingRow* row = current.Key(line.name);
        const int repeats = FirstSeen(keys, line.name);
        if (repeats == 0) keys.push_back({line.name, line.number});
        if (row == nullptr) {
            if (repeats != 0) continue;
            std::string out = where() + "not a key of [" + current.table + "], so it is ignored.";
            const std::string nearest = Nearest(line.name, current.KeyNames());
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
            findings->push_back({line.number, where() + "repeats line " + std::to_string(repeats) +
                                                  "; the plug-in reads only the first, so this "
                                                  "line is ignored."});
        } else if (!line.hasEquals) {
            const std::string fallback = row->form == StoredForm::ControlName
                                             ? std::string(PadNameSpelling(row->defaultText))
                                             : std::to_string(row->defaultValue);
            findings->push_back(
                {line.number, where() + "no '=', so the default " + fallback + " is used."});
        }
    }
}
