// The profile rules of the portable private-profile functions: a file's text
// parsed into sections and keys, looked up, changed and written out again as
// the Windows functions do.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/profile_posix_buffer.h"
#include "platform/profile_posix_text.h"

namespace profile {

// Text positions are 32-bit; a rewrite's text grows at most a few times past
// the file it came from, so this is never reached below the file limit.
constexpr size_t kLargestTextUnits = 0x7FFFFFFF;

// One parsed line: a section header or a key line, as ranges of the text.
struct Entry {
    uint32_t nameStart;
    uint32_t nameLength;  // up to a NUL, which ends the name
    uint32_t valueStart;
    uint32_t valueLength;  // up to a NUL, which ends the value
    bool isSection;
    bool hasValue;
};

// The last section looked up, by the caller's text of its name as it was given
// (callers read a section's keys one after the other): asked again, it is the
// same section without converting the name or searching.
struct SectionMemo {
    bool valid = false;
    char asked[64];
    bool found = false;
    size_t first = 0;
    size_t last = 0;
};

struct Profile {
    bool exists = false;
    Encoding encoding = Encoding::Ansi;
    Buffer<Unit> text;
    Buffer<Entry> entries;
    SectionMemo memo;  // dropped whenever the entries change

    void Reset() {
        exists = false;
        encoding = Encoding::Ansi;
        text.Clear();
        entries.Clear();
        memo.valid = false;
    }
};

// A text handed in by the caller, converted to units; names fit the inline
// room, longer texts go to the heap.
struct CallerText {
    Unit inlineUnits[128];
    Buffer<Unit> longer;
    const Unit* data = inlineUnits;
    size_t length = 0;

    CallerText() = default;
    CallerText(const CallerText&) = delete;
    CallerText& operator=(const CallerText&) = delete;
};

// A caller's ANSI name less its blanks at both ends, compared where it stands:
// most names are compared with few of the file's names, or none.
struct AskedName {
    const char* text;
    size_t length;
};

// Decodes a file's bytes and parses them into the profile (which is empty
// before). False when memory ran out or the text would pass the limit of text
// positions.
bool ParseProfile(const Buffer<uint8_t>& bytes, Profile* profile);

// Converts a caller's ANSI text to units. leading and trailing remove blanks at that end.
bool ConvertCallerText(const char* text, bool leading, bool trailing, CallerText* out);

// A caller's name less its blanks at both ends, where it stands.
AskedName TrimmedName(const char* text);

// The first section of a name as a caller gives it (blanks at both ends
// removed): sets first..last, the entry indices of its key lines (last
// exclusive). False when there is none, and also when the text cannot be
// converted, which sets *failed. Afterwards the section remembered, if any, is
// this one.
bool FindAskedSection(Profile& profile, const char* section, size_t* first, size_t* last,
                      bool* failed = nullptr);

// The first key line of the name in first..last, or -1.
int64_t FindKey(const Profile& profile, const AskedName& key, size_t first, size_t last);

// Copies a value: a matching pair of quotes around it is removed, cut to
// capacity-1 characters (the quote rule of a look-up). Returns the length.
template <typename Out, typename Convert>
uint32_t CopyEntry(const Unit* value, uint32_t length, Out* out, uint32_t capacity,
                   Convert convert) {
    if (capacity == 0) return 0;
    bool quoted = false;
    if (length >= 2 && (value[0] == '\'' || value[0] == '"') && value[length - 1] == value[0]) {
        quoted = true;
        ++value;
        --length;
    }
    uint32_t copied = length < capacity - 1 ? length : capacity - 1;
    for (uint32_t i = 0; i < copied; ++i) out[i] = convert(value[i]);
    if (quoted && capacity >= length && copied > 0) --copied;
    return copied;
}

// Writes every entry of a parsed file as the file's text, with new entries for
// the text written: what a rewrite writes, and the kept file after it.
void Serialise(const Profile& from, Profile* to);

enum class SetResult { Unchanged, Changed, Failed };

// Sets the key in the parsed file as a write does (section, key and text as
// the caller gave them): in place, after the last key line of the first
// section of the name, or in a new section at the end. Unchanged when the key
// already holds the value.
SetResult SetKeyInProfile(Profile* profile, const char* section, const char* key, const char* text);

}  // namespace profile
