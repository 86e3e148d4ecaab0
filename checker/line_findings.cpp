// The INI checker's findings about the file's lines: sections and keys the plug-in never
// reads (unknown, misspelt, repeated, before any section), and keys without '='.
#include <string>
#include <vector>

#include "checker/check_parts.h"
#include "checker/key_names.h"

namespace {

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
    return "";
}

struct Seen {
    std::string name;
    int line;
};

// The line of the first name of the list that equals name, 0 when none does.
int FirstSeen(const std::vector<Seen>& seen, const std::string& name) {
    for (const Seen& s : seen) {
        if (SameName(s.name, name.c_str())) return s.line;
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
    for (const FileLine& line : lines) {
        const std::string at = LineWords(&line);
        if (line.isSection) {
            section = line.name;
            keys.clear();
            const int repeats = FirstSeen(sections, section);
            knownSection = IsKnownSection(section);
            readSection = repeats == 0;
            if (repeats == 0) sections.push_back({section, line.number});
            if (repeats != 0 && knownSection) {
                findings->push_back(
                    {line.number, at + "[" + Shown(section) + "]: a second [" + TableSection(section) +
                                      "] section (the first is at line " + std::to_string(repeats) +
                                      "); the plug-in reads only the first, so the keys below "
                                      "this line are ignored."});
            } else if (!knownSection && repeats == 0) {
                std::string out = at + "[" + Shown(section) +
                                  "]: not a section of Fenmarrow.ini, so its keys are ignored.";
                const std::string nearest = Nearest(section, SectionNames());
                if (!nearest.empty()) out += " Did you mean [" + nearest + "]?";
                findings->push_back({line.number, out});
            }
            continue;
        }
        if (IsCommentLine(line)) continue;
        if (line.name.empty() && !line.hasEquals) continue;
        const std::string written =
            Shown(line.name) + (line.hasEquals ? "=" + Shown(line.value) : std::string());
        if (!knownSection || !readSection) {
            // Every key of an unknown or repeated section is covered by its header; keys
            // before the first header are named one by one.
            if (sections.empty()) {
                findings->push_back(
                    {line.number, at + written + ": before any [section] heading, so it is ignored."});
            }
            continue;
        }
        const std::string where = at + "[" + TableSection(section) + "] " + written + ": ";
        const SettingRow* row = KnownKey(section, line.name);
        const int repeats = FirstSeen(keys, line.name);
        if (repeats == 0) keys.push_back({line.name, line.number});
        if (row == nullptr) {
            if (repeats != 0) continue;
            std::string out = where + "not a key of [" + TableSection(section) + "], so it is ignored.";
            const std::string nearest = Nearest(line.name, KeyNames(section));
            if (!nearest.empty()) {
                out += " Did you mean " + nearest + "?";
            } else {
                for (const SettingRow& other : kSettingRows) {
                    if (SameName(line.name, other.key)) {
                        out += " " + std::string(other.key) + " belongs in [" + other.section + "].";
                        break;
                    }
                }
            }
            findings->push_back({line.number, out});
        } else if (repeats != 0) {
            findings->push_back({line.number, where + "repeats line " + std::to_string(repeats) +
                                                  "; the plug-in reads only the first, so this "
                                                  "line is ignored."});
        } else if (!line.hasEquals) {
            const std::string fallback = row->form == StoredForm::ControlName
                                             ? std::string(PadNameSpelling(row->defaultText))
                                             : std::to_string(row->defaultValue);
            findings->push_back(
                {line.number, where + "no '=', so the default " + fallback + " is used."});
        }
    }
}
