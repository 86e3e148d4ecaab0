// The words the INI checker's findings are written in: places, keys, buttons and bindings.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "checker/check_parts.h"
#include "checker/key_names.h"
#include "config/config.h"

namespace {

// The longest name that Nearest compares, folded, and room for a candidate near it.
constexpr size_t kNearestLongest = 40;
constexpr size_t kFoldedCapacity = kNearestLongest + 3;

// A name as the plug-in's name comparisons see it: ASCII capitals, without blanks,
// hyphens and underscores. Folds at most kFoldedCapacity characters into out and returns
// how many the whole name folds to (more than kFoldedCapacity: only "too many").
size_t Folded(const char* name, size_t length, char (&out)[kFoldedCapacity]) {
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = name[i];
        if (IsIgnoredInName(c)) continue;
        if (count == kFoldedCapacity) return count + 1;
        out[count++] = FoldAsciiUpper(c);
    }
    return count;
}

// Edits that turn a into b: letters put in, left out, changed or swapped with their
// neighbour ("HDU" is one edit from "HUD"). Exact when below bound; otherwise some number
// of at least bound, as two rows at or above bound keep every later row there.
size_t EditDistance(const char* a, size_t aLength, const char* b, size_t bLength, size_t bound) {
    size_t rows[3][kFoldedCapacity + 1];  // rows i-2, i-1 and i, in turn
    size_t* before = rows[0];
    size_t* last = rows[1];
    size_t* row = rows[2];
    for (size_t j = 0; j <= bLength; ++j) last[j] = j;
    size_t lastLeast = 0;
    for (size_t i = 1; i <= aLength; ++i) {
        row[0] = i;
        size_t least = i;
        for (size_t j = 1; j <= bLength; ++j) {
            const size_t change = a[i - 1] != b[j - 1] ? 1 : 0;
            size_t d = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, before[j - 2] + 1);
            row[j] = d;
            least = std::min(least, d);
        }
        if (least >= bound && lastLeast >= bound) return bound;
        lastLeast = least;
        size_t* oldest = before;
        before = last;
        last = row;
        row = oldest;
    }
    return last[bLength];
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
    const char* name =
        code >= 0 && code <= 255 ? VirtualKeyNameOf(static_cast<int32_t>(code)) : nullptr;
    return name != nullptr ? std::string(name) : "key code " + std::to_string(code);
}

std::string KeyText(int64_t code) {
    const char* name =
        code >= 0 && code <= 255 ? VirtualKeyNameOf(static_cast<int32_t>(code)) : nullptr;
    return name != nullptr ? std::string(name) + " (" + std::to_string(code) + ")"
                           : "key code " + std::to_string(code);
}

std::string ButtonText(int64_t control) {
    if (control == 0) return "NONE";
    for (const ControlNameRow& row : kControlNames) {
        if (!row.isDefault && row.control == static_cast<uint32_t>(control) &&
            row.names[0] != nullptr)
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

void NameChoices::Add(const std::string& name) {
    names.push_back(name);
    char buffer[kFoldedCapacity];
    const size_t length = Folded(name.data(), name.size(), buffer);
    folded.emplace_back(buffer, length < kFoldedCapacity ? length : kFoldedCapacity);
    lengths.push_back(length);
}

// One wrong letter in a short name, two in a longer one; names of 2 to 40 characters.
std::string Nearest(const std::string& text, const NameChoices& choices) {
    char folded[kFoldedCapacity];
    const size_t length = Folded(text.data(), text.size(), folded);
    if (length < 2 || length > kNearestLongest) return "";
    const size_t limit = length <= 4 ? 1 : 2;
    size_t best = limit + 1;
    const std::string* nearest = nullptr;
    for (size_t i = 0; i < choices.names.size(); ++i) {
        const size_t otherLength = choices.lengths[i];
        const size_t apart = otherLength > length ? otherLength - length : length - otherLength;
        if (apart > limit) continue;
        const size_t d = EditDistance(folded, length, choices.folded[i].data(), otherLength, best);
        if (d < best) {
            best = d;
            nearest = &choices.names[i];
        }
    }
    return nearest != nullptr ? *nearest : std::string();
}

const NameChoices& ButtonNames() {
    static const NameChoices names = [] {
        NameChoices out;
        for (const ControlNameRow& row : kControlNames) {
            for (const char* name : row.names) {
                if (name != nullptr) out.Add(PadNameSpelling(name));
            }
        }
        return out;
    }();
    return names;
}

int RowIndex(const SettingRow& row) { return static_cast<int>(&row - kSettingRows); }

// The row of a section and key, names compared exactly, as the settings table's own lookup
// compares them. The findings ask for the same few rows again and again, mostly with the
// same texts, so each answer is kept with the two texts' addresses; a kept row is used only
// when its names are still the ones asked for.
int RowIndex(const char* section, const char* key) {
    auto same = [](const char* a, const char* b) {
        while (*a != '\0' && *a == *b) ++a, ++b;
        return *a == *b;
    };
    auto lookUp = [&] {
        for (const SettingRow& row : kSettingRows) {
            if (same(row.section, section) && same(row.key, key)) return RowIndex(row);
        }
        return -1;
    };
    struct Kept {
        const char* section;
        const char* key;
        int row;
    };
    constexpr size_t kSlots = 256;  // far more than the findings' own lookups
    static Kept kept[kSlots];
    const uint64_t at = reinterpret_cast<uintptr_t>(section) * 0x9E3779B97F4A7C15u ^
                        reinterpret_cast<uintptr_t>(key) * 0xC2B2AE3D27D4EB4Fu;
    for (size_t probe = 0, slot = static_cast<size_t>(at >> 56); probe < kSlots;
         ++probe, slot = (slot + 1) % kSlots) {
        Kept& k = kept[slot];
        if (k.section == nullptr) {
            k = Kept{section, key, lookUp()};
            return k.row;
        }
        if (k.section != section || k.key != key) continue;
        if (k.row >= 0 && same(kSettingRows[k.row].section, section) &&
            same(kSettingRows[k.row].key, key))
            return k.row;
        k.row = lookUp();  // the texts at these addresses changed
        return k.row;
    }
    return lookUp();
}
