// The words the INI checker's findings are written in: places, keys, buttons and bindings.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "checker/check_parts.h"
#include "checker/key_names.h"

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// A name as the plug-in's name comparisons see it: ASCII capitals, without blanks,
// hyphens and underscores.
std::string Folded(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '-' || c == '_') continue;
        out.push_back(Upper(c));
    }
    return out;
}

// Edits that turn a into b: letters put in, left out, changed or swapped with their
// neighbour ("HDU" is one edit from "HUD").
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

}  // namespace

std::string LineWords(const FileLine* line) {
    return line != nullptr ? "line " + std::to_string(line->number) + ", " : std::string();
}

std::string Where(const FileLine* line, const SettingRow& row, const std::string& written) {
    return LineWords(line) + "[" + row.section + "] " + row.key + "=" + Shown(written) + ": ";
}

const BindingWords* WordsFor(const char* section) {
    for (const ActionRow& action : kActions) {
        if (std::strcmp(section, action.keySection) == 0 ||
            std::strcmp(section, action.padSection) == 0)
            return &action.words;
    }
    return nullptr;
}

std::string KeyName(int64_t code) {
    const char* name = code >= 0 && code <= 255 ? VirtualKeyNameOf(static_cast<int32_t>(code))
                                                : nullptr;
    return name != nullptr ? std::string(name) : "key code " + std::to_string(code);
}

std::string KeyText(int64_t code) {
    const char* name = code >= 0 && code <= 255 ? VirtualKeyNameOf(static_cast<int32_t>(code))
                                                : nullptr;
    return name != nullptr ? std::string(name) + " (" + std::to_string(code) + ")"
                           : "key code " + std::to_string(code);
}

std::string ButtonText(int64_t control) {
    if (control == 0) return "NONE";
    for (const ControlNameRow& row : kControlNames) {
        if (!row.isDefault && row.control == static_cast<uint32_t>(control) && row.names[0] != nullptr)
            return PadNameSpelling(row.names[0]);
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(control));
    return hex;
}

std::string MeaningClause(const SettingRow& row) {
    std::string text = row.meaning != nullptr ? row.meaning : "";
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
        text[0] = static_cast<char>(text[0] + 32);
    return text;
}

// One wrong letter in a short name, two in a longer one; names of 2 to 40 characters.
std::string Nearest(const std::string& text, const std::vector<std::string>& candidates) {
    const std::string folded = Folded(text);
    if (folded.size() < 2 || folded.size() > 40) return "";
    const size_t limit = folded.size() <= 4 ? 1 : 2;
    size_t best = limit + 1;
    std::string nearest;
    for (const std::string& candidate : candidates) {
        const std::string other = Folded(candidate);
        const size_t apart = other.size() > folded.size() ? other.size() - folded.size()
                                                          : folded.size() - other.size();
        if (apart > limit) continue;
        size_t d = EditDistance(folded, other);
        if (d < best) {
            best = d;
            nearest = candidate;
        }
    }
    return nearest;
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

int RowIndex(const SettingRow& row) { return static_cast<int>(&row - kSettingRows); }

int RowIndex(const char* section, const char* key) {
    const SettingRow* row = FindSettingRow(section, key);
    return row != nullptr ? RowIndex(*row) : -1;
}
