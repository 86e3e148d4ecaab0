// The profile rules of the portable private-profile functions, with the
// behaviour of the Windows functions as measured on Wine's kernel32
// (GetPrivateProfileIntA, GetPrivateProfileStringA, WritePrivateProfileStringA).
//
// Parsing the text
// - A line ends at CR or LF; every CR and LF that follows is part of the same
//   end, so blank lines vanish. Blanks are HT, LF, VT, FF, CR, 0x1A and space
//   only (not 0xA0, not other control characters).
// - Each line is stripped of blanks at both ends; an empty line is skipped.
// - A line starting with '[' and holding a later ']' is a section header; the
//   name runs to the LAST ']' and is stripped of blanks ("[ A ] x" is "A",
//   "[D]]" is "D]"). Anything else is a key line: the name runs to the first
//   '=' (blanks before it stripped), the value follows it (blanks after it
//   stripped); a line without '=' is a key with no value (comment lines are
//   such keys). A key line with an empty name is kept only when the previous
//   key line of its section had a non-empty name.
// - Keys before the first header belong to a nameless section that always
//   exists; a section whose name is empty gets no header when written.
// - A NUL character ends a name or a value (what follows it up to the line end
//   is lost on the next rewrite).
// Looking up
// - The asked section and key names are stripped of blanks; names compare
//   with ASCII letters folded (no other case folding). Only the FIRST section
//   of a name is searched, and in it the first key of the name.
// - A found key with a value: the value; a missing key, or a key with no
//   value: the default, with its trailing spaces removed (but not its first
//   character: a default of spaces only reads as one space). Either text loses a
//   pair of matching quotes (' or ") around it; when the buffer is too short,
//   the text is cut first and the last character dropped only if the cut text
//   was not shorter than the text without its opening quote.
// - The string read returns the characters copied; an empty value gives "".
// - The integer read reads the text into 30 characters (29 used); an empty
//   text gives the default. Otherwise: characters up to ' ' are skipped, one
//   '+' or '-' is taken, "0x" (lower case only), "0o" and "0b" select base 16,
//   8 and 2; digits are taken until the first character that is not a digit
//   of the base; the value wraps in 32 bits ("12abc" is 12, "0X10" is 0,
//   "99999999999" is 1215752191, "- 5" is 0).
// Writing
// - The value loses its leading blanks (trailing ones are kept). When the key
//   already holds exactly that value nothing is written at all. Otherwise the
//   whole file is rewritten in its own encoding (with its mark): each section
//   as "[name]" CR LF, each key as "name=value" CR LF (or "name" CR LF with no
//   value), blanks and blank lines dropped as read above. A new key goes after
//   the last key line of the first section of its name; a new section goes at
//   the end of the file; neither gets a blank line. A new file is ANSI.
// - A section or key that a write creates takes the name as given less its
//   leading blanks: trailing blanks stay ("A " gives "[A ]" and "j " gives
//   "j =2"). They are stripped again when the file is next read.
// - A file that cannot be created or written leaves the write false.
#include "platform/profile_posix_rules.h"

#include <cstring>

namespace profile {

namespace {

// The length of a name or value up to its first NUL.
uint32_t EffectiveLength(const Unit* units, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) {
        if (units[i] == 0) return i;
    }
    return length;
}

// Splits the decoded text into entries by the parsing rules.
void ParseEntries(Profile* profile) {
    const Unit* text = profile->text.data;
    uint32_t length = static_cast<uint32_t>(profile->text.length);
    uint32_t next = 0;
    bool havePreviousKey = false;  // a key line seen since the last header
    bool previousKeyNamed = false;
    while (next < length) {
        uint32_t start = next;
        while (next < length && !IsLineEnd(text[next])) ++next;
        uint32_t end = next;
        while (next < length && IsLineEnd(text[next])) ++next;
        while (start < end && IsBlank(text[start])) ++start;
        while (end > start && IsBlank(text[end - 1])) --end;
        if (start >= end) continue;

        Entry entry{};
        if (text[start] == '[') {
            uint32_t close = end - 1;
            while (close > start && text[close] != ']') --close;
            if (close > start) {
                uint32_t nameStart = start + 1;
                uint32_t nameEnd = close;
                while (nameStart < nameEnd && IsBlank(text[nameStart])) ++nameStart;
                while (nameEnd > nameStart && IsBlank(text[nameEnd - 1])) --nameEnd;
                entry.isSection = true;
                entry.nameStart = nameStart;
                entry.nameLength = EffectiveLength(text + nameStart, nameEnd - nameStart);
                profile->entries.Append(entry);
                havePreviousKey = false;
                continue;
            }
        }
        uint32_t equals = start;
        while (equals < end && text[equals] != '=') ++equals;
        uint32_t nameEnd = end;
        if (equals < end) {
            nameEnd = equals;
            while (nameEnd > start && IsBlank(text[nameEnd - 1])) --nameEnd;
            uint32_t valueStart = equals + 1;
            while (valueStart < end && IsBlank(text[valueStart])) ++valueStart;
            entry.hasValue = true;
            entry.valueStart = valueStart;
            entry.valueLength = EffectiveLength(text + valueStart, end - valueStart);
        }
        // An empty name as read (a NUL first still counts as a name here).
        if (nameEnd == start && havePreviousKey && !previousKeyNamed) continue;
        entry.nameStart = start;
        entry.nameLength = EffectiveLength(text + start, nameEnd - start);
        profile->entries.Append(entry);
        havePreviousKey = true;
        previousKeyNamed = entry.nameLength > 0;
    }
}

bool NameMatches(const Unit* stored, uint32_t length, const CallerText& asked) {
    if (length != asked.length) return false;
    for (uint32_t i = 0; i < length; ++i) {
        if (FoldAscii(stored[i]) != FoldAscii(asked.data[i])) return false;
    }
    return true;
}

bool NameMatches(const Unit* stored, uint32_t length, const AskedName& asked) {
    if (length != asked.length) return false;
    for (uint32_t i = 0; i < length; ++i) {
        Unit unit = UnitFromAnsi(static_cast<uint8_t>(asked.text[i]));
        if (FoldAscii(stored[i]) != FoldAscii(unit)) return false;
    }
    return true;
}

// The first section of the name: sets first..last (entry indices of its key
// lines, last exclusive; the nameless section before the first header for an
// empty name). False when there is none.
bool FindSection(const Profile& profile, const CallerText& section, size_t* first, size_t* last) {
    const Entry* entries = profile.entries.data;
    size_t count = profile.entries.length;
    int64_t found = -2;
    if (section.length == 0) {
        found = -1;
    } else {
        for (size_t i = 0; i < count; ++i) {
            if (entries[i].isSection && NameMatches(profile.text.data + entries[i].nameStart,
                                                    entries[i].nameLength, section)) {
                found = static_cast<int64_t>(i);
                break;
            }
        }
    }
    size_t begin = 0;
    size_t end = 0;
    if (found != -2) {
        begin = static_cast<size_t>(found + 1);
        end = begin;
        while (end < count && !entries[end].isSection) ++end;
    }
    *first = begin;
    *last = end;
    return found != -2;
}

}  // namespace

bool ParseProfile(const Buffer<uint8_t>& bytes, Profile* profile) {
    profile->exists = true;
    if (!DecodeText(bytes.data, bytes.length, &profile->encoding, &profile->text)) return false;
    if (profile->text.length > kLargestTextUnits) return false;
    ParseEntries(profile);
    return !profile->entries.failed;
}

// Converts a caller's ANSI text to units. leading and trailing remove blanks at that end.
bool ConvertCallerText(const char* text, bool leading, bool trailing, CallerText* out) {
    const char* start = text;
    const char* end = text + std::strlen(text);
    if (leading) {
        while (start < end && IsBlank(static_cast<uint8_t>(*start))) ++start;
    }
    if (trailing) {
        while (end > start && IsBlank(static_cast<uint8_t>(end[-1]))) --end;
    }
    size_t count = static_cast<size_t>(end - start);
    if (count > kLargestTextUnits) return false;
    Unit* units = out->inlineUnits;
    if (count > sizeof out->inlineUnits / sizeof out->inlineUnits[0]) {
        if (!out->longer.Reserve(count)) return false;
        units = out->longer.data;
    }
    for (size_t i = 0; i < count; ++i) units[i] = UnitFromAnsi(static_cast<uint8_t>(start[i]));
    out->data = units;
    out->length = count;
    return true;
}

AskedName TrimmedName(const char* text) {
    const char* start = text;
    const char* end = text + std::strlen(text);
    while (start < end && IsBlank(static_cast<uint8_t>(*start))) ++start;
    while (end > start && IsBlank(static_cast<uint8_t>(end[-1]))) --end;
    return AskedName{start, static_cast<size_t>(end - start)};
}

// FindSection for a caller's text as given (blanks at both ends removed).
// False also when the text cannot be converted, which sets *failed. Afterwards
// the section remembered, if any, is this one.
bool FindAskedSection(Profile& profile, const char* section, size_t* first, size_t* last,
                      bool* failed) {
    SectionMemo& memo = profile.memo;
    if (memo.valid && std::strcmp(memo.asked, section) == 0) {
        *first = memo.first, *last = memo.last;
        return memo.found;
    }
    CallerText name;
    if (!ConvertCallerText(section, true, true, &name)) {
        if (failed != nullptr) *failed = true;
        return false;
    }
    bool found = FindSection(profile, name, first, last);
    size_t askedLength = std::strlen(section);
    // A name too long to remember leaves no other section remembered in its place.
    memo.valid = askedLength < sizeof memo.asked;
    if (memo.valid) {
        std::memcpy(memo.asked, section, askedLength + 1);
        memo.found = found, memo.first = *first, memo.last = *last;
    }
    return found;
}

// The first key line of the name in first..last, or -1.
int64_t FindKey(const Profile& profile, const AskedName& key, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
        const Entry& e = profile.entries.data[i];
        if (NameMatches(profile.text.data + e.nameStart, e.nameLength, key))
            return static_cast<int64_t>(i);
    }
    return -1;
}

// Writes every entry of a parsed file as the file's text, with new entries for
// the text written: what a rewrite writes, and the kept file after it.
void Serialise(const Profile& from, Profile* to) {
    to->exists = true;
    to->encoding = from.encoding;
    Buffer<Unit>& text = to->text;
    const Unit* t = from.text.data;
    auto lineEnd = [&text]() {
        text.Append('\r');
        text.Append('\n');
    };
    // Each entry gains at most four characters: '[', ']' or '=', and CR LF.
    if (from.entries.length > (SIZE_MAX - from.text.length) / 4 ||
        !text.Reserve(from.text.length + 4 * from.entries.length) ||
        !to->entries.Reserve(from.entries.length)) {
        return;
    }
    for (size_t i = 0; i < from.entries.length; ++i) {
        const Entry& e = from.entries.data[i];
        Entry out{};
        out.isSection = e.isSection;
        out.nameLength = e.nameLength;
        if (e.isSection) {
            if (out.nameLength > 0) {  // a nameless section has no header
                text.Append('[');
                out.nameStart = static_cast<uint32_t>(text.length);
                text.AppendMany(t + e.nameStart, out.nameLength);
                text.Append(']');
                lineEnd();
            }
        } else {
            out.nameStart = static_cast<uint32_t>(text.length);
            text.AppendMany(t + e.nameStart, out.nameLength);
            if (e.hasValue) {
                text.Append('=');
                out.hasValue = true;
                out.valueStart = static_cast<uint32_t>(text.length);
                out.valueLength = e.valueLength;
                text.AppendMany(t + e.valueStart, out.valueLength);
            }
            lineEnd();
        }
        to->entries.Append(out);
    }
}

namespace {

// Inserts an entry before index; false when memory ran out.
bool InsertEntry(Profile* profile, size_t index, const Entry& entry) {
    Buffer<Entry>& entries = profile->entries;
    if (!entries.Room(1)) return false;
    std::memmove(entries.data + index + 1, entries.data + index,
                 (entries.length - index) * sizeof(Entry));
    entries.data[index] = entry;
    ++entries.length;
    profile->memo.valid = false;
    return true;
}

// Adds a caller's ANSI text to the text of a parsed file; false when it would
// pass the limit of text positions or memory ran out.
bool AddAnsiText(Profile* profile, const char* ansi, size_t count, uint32_t* start) {
    if (count > kLargestTextUnits - profile->text.length) return false;
    *start = static_cast<uint32_t>(profile->text.length);
    if (count == 0) return !profile->text.failed;
    if (!profile->text.Room(count)) return false;
    Unit* out = profile->text.data + profile->text.length;
    for (size_t i = 0; i < count; ++i) out[i] = UnitFromAnsi(static_cast<uint8_t>(ansi[i]));
    profile->text.length += count;
    return !profile->text.failed;
}

// The names and value of one write, as the caller gave them, each less its
// leading blanks (which is how a new section or key is created); names are
// looked up without their trailing blanks too.
struct WriteTexts {
    const char* section;   // as given
    size_t sectionLength;  // as looked up
    AskedName createdSection;
    AskedName key;
    size_t createdKeyLength;
    AskedName value;
};

AskedName LessLeadingBlanks(const char* text) {
    while (*text != '\0' && IsBlank(static_cast<uint8_t>(*text))) ++text;
    return AskedName{text, std::strlen(text)};
}

WriteTexts TextsOfWrite(const char* section, const char* key, const char* text) {
    WriteTexts w{};
    w.section = section;
    w.sectionLength = TrimmedName(section).length;
    w.createdSection = LessLeadingBlanks(section);
    w.key = TrimmedName(key);
    w.createdKeyLength = LessLeadingBlanks(key).length;
    w.value = LessLeadingBlanks(text);
    return w;
}

// Whether a value in the file is the caller's text.
bool SameValue(const Unit* stored, uint32_t length, const AskedName& text) {
    if (length != text.length) return false;
    for (uint32_t i = 0; i < length; ++i) {
        if (stored[i] != UnitFromAnsi(static_cast<uint8_t>(text.text[i]))) return false;
    }
    return true;
}

// Sets the key in the parsed file: in place, after the last key line of the
// first section of the name, or in a new section at the end.
SetResult SetInProfile(Profile* profile, const WriteTexts& w) {
    if (w.value.length > kLargestTextUnits) return SetResult::Failed;
    uint32_t newLength = static_cast<uint32_t>(w.value.length);
    size_t first = 0;
    size_t last = 0;
    bool failed = false;
    bool haveSection = FindAskedSection(*profile, w.section, &first, &last, &failed);
    if (failed) return SetResult::Failed;
    int64_t keyIndex = haveSection ? FindKey(*profile, w.key, first, last) : -1;
    if (keyIndex >= 0) {
        Entry& e = profile->entries.data[keyIndex];
        const Unit* old = profile->text.data + e.valueStart;
        if (e.hasValue && SameValue(old, e.valueLength, w.value)) {
            return SetResult::Unchanged;  // already holds the value: the file is left alone
        }
        uint32_t start;
        if (!AddAnsiText(profile, w.value.text, newLength, &start)) return SetResult::Failed;
        Entry& changed = profile->entries.data[keyIndex];
        changed.hasValue = true;
        changed.valueStart = start;
        changed.valueLength = newLength;
        return SetResult::Changed;
    }
    Entry key{};
    key.hasValue = true;
    key.nameLength = static_cast<uint32_t>(w.createdKeyLength);
    key.valueLength = newLength;
    if (!AddAnsiText(profile, w.key.text, key.nameLength, &key.nameStart) ||
        !AddAnsiText(profile, w.value.text, newLength, &key.valueStart)) {
        return SetResult::Failed;
    }
    // The section just looked up is the one remembered: it gains the key (or
    // comes to exist, unless its name as created keeps blanks and so differs).
    // An insert leaves the memo's text as it is and marks it not valid.
    SectionMemo& memo = profile->memo;
    const bool remembered = memo.valid;
    if (haveSection) {
        if (!InsertEntry(profile, last, key)) return SetResult::Failed;
        if (remembered && memo.found && memo.last == last) {
            ++memo.last;
            memo.valid = true;
        }
        return SetResult::Changed;
    }
    Entry section{};
    section.isSection = true;
    section.nameLength = static_cast<uint32_t>(w.createdSection.length);
    if (!AddAnsiText(profile, w.createdSection.text, section.nameLength, &section.nameStart) ||
        !InsertEntry(profile, profile->entries.length, section) ||
        !InsertEntry(profile, profile->entries.length, key)) {
        return SetResult::Failed;
    }
    if (remembered && !memo.found && w.createdSection.length == w.sectionLength) {
        memo.found = true;
        memo.first = profile->entries.length - 1;
        memo.last = profile->entries.length;
        memo.valid = true;
    }
    return SetResult::Changed;
}

}  // namespace

SetResult SetKeyInProfile(Profile* profile, const char* section, const char* key,
                          const char* text) {
    return SetInProfile(profile, TextsOfWrite(section, key, text));
}

}  // namespace profile
