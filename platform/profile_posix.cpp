// Portable private-profile (INI) reader and writer with the behaviour of the Windows functions.
//
// These rules were measured on Wine's kernel32 (GetPrivateProfileIntA,
// GetPrivateProfileStringA, WritePrivateProfileStringA) and are kept here so
// that the plug-in reads and writes Fenmarrow.ini the same on both systems.
//
// Reading the file
// - The whole file is decoded: a UTF-8 mark (EF BB BF) means UTF-8, FF FE
//   UTF-16 little-endian, FE FF UTF-16 big-endian (an odd last byte is a
//   character of its own); anything else is ANSI, code page 1252, byte for
//   byte. Text is then handled as 16-bit characters.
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
// - Characters outside code page 1252 are read as '?'.
// Writing
// - The value loses its leading blanks (trailing ones are kept). When the key
//   already holds exactly that value nothing is written at all. Otherwise the
//   whole file is rewritten in its own encoding (with its mark): each section
//   as "[name]" CR LF, each key as "name=value" CR LF (or "name" CR LF with no
//   value), blanks and blank lines dropped as read above. A new key goes after
//   the last key line of the first section of its name; a new section goes at
//   the end of the file; neither gets a blank line. A new file is ANSI.
// - A file that cannot be created or written leaves the write false.
//
// Not modelled: Wine keeps a per-process cache of recently used files (a
// failed write stays visible to later reads of the same process there); this
// layer always reads the file. Characters outside code page 1252 read through
// the ANSI functions become '?' here, where Wine picks a look-alike for some
// (U+0100 reads as 'A').
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

using Unit = uint16_t;

enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

constexpr uint32_t kIntegerTextCapacity =
    30;  // characters the integer read looks at, with the zero
constexpr Unit kReplacementCharacter = 0xFFFD;
constexpr uint8_t kUnmappableByte = '?';

// Code page 1252, bytes 0x80..0x9F; every other byte is its own code point.
constexpr Unit kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

Unit UnitFromAnsi(uint8_t byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? kCp1252High[byte - 0x80] : static_cast<Unit>(byte);
}

uint8_t AnsiFromUnit(Unit unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<uint8_t>(unit);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == unit) return static_cast<uint8_t>(0x80 + i);
    }
    return kUnmappableByte;
}

bool IsBlank(Unit c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20; }

Unit FoldAscii(Unit c) { return (c >= 'a' && c <= 'z') ? static_cast<Unit>(c - 'a' + 'A') : c; }

// A growable byte or unit buffer on the C heap; the profile functions free
// everything before they return.
template <typename T>
struct Buffer {
    T* data = nullptr;
    uint32_t length = 0;
    uint32_t capacity = 0;
    bool failed = false;

    ~Buffer() { std::free(data); }
    bool Reserve(uint32_t wanted) {
        if (wanted <= capacity) return true;
        uint32_t grown = capacity < 64 ? 64 : capacity;
        while (grown < wanted) grown = grown > 0x7FFFFFFFu / 2 ? wanted : grown * 2;
        T* bigger = static_cast<T*>(std::realloc(data, static_cast<size_t>(grown) * sizeof(T)));
        if (bigger == nullptr) {
            failed = true;
            return false;
        }
        data = bigger;
        capacity = grown;
        return true;
    }
    void Append(T value) {
        if (length == capacity && !Reserve(length + 1)) return;
        data[length++] = value;
    }
};

// One parsed line: a section header or a key line, as ranges of the text.
struct Entry {
    bool isSection;
    bool hasValue;
    uint32_t nameStart;
    uint32_t nameLength;  // as read; a NUL inside ends the name
    uint32_t valueStart;
    uint32_t valueLength;  // a NUL inside ends the value
};

struct Profile {
    bool exists = false;
    Encoding encoding = Encoding::Ansi;
    Buffer<Unit> text;
    Buffer<Entry> entries;
};

// A text handed in by the caller, converted to units and (for names) stripped.
struct CallerText {
    Buffer<Unit> units;
};

// The length of a name or value up to its first NUL.
uint32_t EffectiveLength(const Unit* units, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) {
        if (units[i] == 0) return i;
    }
    return length;
}

bool ReadWholeFile(const char* path, Buffer<uint8_t>* bytes) {
    int fd = ::open(path, O_RDONLY);
    if (fd < 0) return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    for (;;) {
        if (!bytes->Reserve(bytes->length + 65536)) break;
        ssize_t got = ::read(fd, bytes->data + bytes->length, 65536);
        if (got <= 0) break;
        bytes->length += static_cast<uint32_t>(got);
    }
    ::close(fd);
    return !bytes->failed;
}

void DecodeUtf8(const uint8_t* bytes, uint32_t count, Buffer<Unit>* out) {
    uint32_t i = 0;
    while (i < count) {
        uint8_t b = bytes[i];
        if (b < 0x80) {
            out->Append(b);
            ++i;
            continue;
        }
        uint32_t need = 0;
        uint32_t code = 0;
        uint32_t least = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1, code = b & 0x1Fu, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2, code = b & 0x0Fu, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3, code = b & 0x07u, least = 0x10000;
        } else {
            out->Append(kReplacementCharacter);
            ++i;
            continue;
        }
        uint32_t j = 1;
        for (; j <= need && i + j < count && (bytes[i + j] & 0xC0u) == 0x80u; ++j) {
            code = (code << 6) | (bytes[i + j] & 0x3Fu);
        }
        if (j <= need || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out->Append(kReplacementCharacter);
            i += j;  // the lead byte and the continuation bytes it took
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out->Append(static_cast<Unit>(0xD800 + (code >> 10)));
            out->Append(static_cast<Unit>(0xDC00 + (code & 0x3FFu)));
        } else {
            out->Append(static_cast<Unit>(code));
        }
        i += need + 1;
    }
}

// Splits the decoded text into entries by the rules at the top of this file.
void ParseEntries(Profile* profile) {
    const Unit* text = profile->text.data;
    uint32_t length = profile->text.length;
    uint32_t next = 0;
    bool havePreviousKey = false;  // a key line seen since the last header
    bool previousKeyNamed = false;
    while (next < length) {
        uint32_t start = next;
        while (next < length && text[next] != '\r' && text[next] != '\n') ++next;
        uint32_t end = next;
        while (next < length && (text[next] == '\r' || text[next] == '\n')) ++next;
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
                entry.nameLength = nameEnd - nameStart;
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
            entry.valueLength = end - valueStart;
        }
        entry.nameStart = start;
        entry.nameLength = nameEnd - start;
        if (entry.nameLength == 0 && havePreviousKey && !previousKeyNamed) continue;
        profile->entries.Append(entry);
        havePreviousKey = true;
        previousKeyNamed = EffectiveLength(text + entry.nameStart, entry.nameLength) > 0;
    }
}

// Loads and parses the file; a missing or unreadable file is an empty profile.
// False only when memory ran out.
bool LoadProfile(const char* path, Profile* profile) {
    Buffer<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) return !bytes.failed;
    profile->exists = true;
    const uint8_t* b = bytes.data;
    uint32_t n = bytes.length;
    if (!profile->text.Reserve(n + 1)) return false;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        profile->encoding = Encoding::Utf8;
        DecodeUtf8(b + 3, n - 3, &profile->text);
    } else if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        bool little = b[0] == 0xFF;
        profile->encoding = little ? Encoding::Utf16Le : Encoding::Utf16Be;
        for (uint32_t i = 2; i < n; i += 2) {
            Unit low = b[i];
            Unit high = i + 1 < n ? b[i + 1] : 0;
            profile->text.Append(little ? static_cast<Unit>(low | (high << 8))
                                        : static_cast<Unit>((low << 8) | high));
        }
    } else {
        profile->encoding = Encoding::Ansi;
        for (uint32_t i = 0; i < n; ++i) profile->text.Append(UnitFromAnsi(b[i]));
    }
    if (profile->text.failed) return false;
    ParseEntries(profile);
    return !profile->entries.failed;
}

// Converts a caller's ANSI text to units; strip removes blanks at both ends.
bool ConvertCallerText(const char* text, bool strip, CallerText* out) {
    const char* start = text;
    const char* end = text + std::strlen(text);
    if (strip) {
        while (start < end && IsBlank(static_cast<uint8_t>(*start))) ++start;
        while (end > start && IsBlank(static_cast<uint8_t>(end[-1]))) --end;
    }
    out->units.Reserve(static_cast<uint32_t>(end - start) + 1);
    for (const char* c = start; c < end; ++c)
        out->units.Append(UnitFromAnsi(static_cast<uint8_t>(*c)));
    return !out->units.failed;
}

bool NameMatches(const Unit* stored, uint32_t storedLength, const CallerText& asked) {
    uint32_t length = EffectiveLength(stored, storedLength);
    if (length != asked.units.length) return false;
    for (uint32_t i = 0; i < length; ++i) {
        if (FoldAscii(stored[i]) != FoldAscii(asked.units.data[i])) return false;
    }
    return true;
}

// The first section of the name: sets first..last (entry indices of its key
// lines, last exclusive) and the index of its header (-1 for the nameless
// section before the first header). False when there is none.
bool FindSection(const Profile& profile, const CallerText& section, int32_t* header,
                 uint32_t* first, uint32_t* last) {
    const Entry* entries = profile.entries.data;
    uint32_t count = profile.entries.length;
    int32_t found = -2;
    if (section.units.length == 0) {
        found = -1;
    } else {
        for (uint32_t i = 0; i < count; ++i) {
            if (entries[i].isSection && NameMatches(profile.text.data + entries[i].nameStart,
                                                    entries[i].nameLength, section)) {
                found = static_cast<int32_t>(i);
                break;
            }
        }
    }
    if (found == -2) return false;
    uint32_t begin = static_cast<uint32_t>(found + 1);
    uint32_t end = begin;
    while (end < count && !entries[end].isSection) ++end;
    *header = found;
    *first = begin;
    *last = end;
    return true;
}

// The first key line of the name in first..last, or -1.
int32_t FindKey(const Profile& profile, const CallerText& key, uint32_t first, uint32_t last) {
    for (uint32_t i = first; i < last; ++i) {
        const Entry& e = profile.entries.data[i];
        if (NameMatches(profile.text.data + e.nameStart, e.nameLength, key))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Copies a value into units: a matching pair of quotes around it is removed,
// cut to capacity-1 units (see the rules at the top). Returns the length.
uint32_t CopyEntry(const Unit* value, uint32_t length, Unit* out, uint32_t capacity) {
    if (capacity == 0) return 0;
    bool quoted = false;
    if (length >= 2 && (value[0] == '\'' || value[0] == '"') && value[length - 1] == value[0]) {
        quoted = true;
        ++value;
        --length;
    }
    uint32_t copied = length < capacity - 1 ? length : capacity - 1;
    for (uint32_t i = 0; i < copied; ++i) out[i] = value[i];
    if (quoted && capacity >= length && copied > 0) --copied;
    return copied;
}

// Reads a key's text as the string read does, into units (capacity with the zero).
uint32_t ReadUnits(const char* path, const char* section, const char* key, const char* defaultText,
                   Unit* out, uint32_t capacity) {
    Profile profile;
    CallerText sectionName;
    CallerText keyName;
    const Unit* value = nullptr;
    uint32_t valueLength = 0;
    bool found = false;
    if (LoadProfile(path, &profile) && ConvertCallerText(section, true, &sectionName) &&
        ConvertCallerText(key, true, &keyName)) {
        int32_t header;
        uint32_t first;
        uint32_t last;
        if (FindSection(profile, sectionName, &header, &first, &last)) {
            int32_t index = FindKey(profile, keyName, first, last);
            if (index >= 0 && profile.entries.data[index].hasValue) {
                const Entry& e = profile.entries.data[index];
                value = profile.text.data + e.valueStart;
                valueLength = EffectiveLength(value, e.valueLength);
                found = true;
            }
        }
    }
    if (found) return CopyEntry(value, valueLength, out, capacity);
    CallerText fallback;
    ConvertCallerText(defaultText != nullptr ? defaultText : "", false, &fallback);
    uint32_t length = fallback.units.length;
    while (length > 1 && fallback.units.data[length - 1] == ' ') --length;  // keeps a first space
    return CopyEntry(fallback.units.data, length, out, capacity);
}

// ---- Writing ---------------------------------------------------------------

void AppendUnits(Buffer<Unit>* out, const Unit* units, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) out->Append(units[i]);
}

void AppendLineEnd(Buffer<Unit>* out) {
    out->Append('\r');
    out->Append('\n');
}

void AppendKeyLine(Buffer<Unit>* out, const Unit* name, uint32_t nameLength, const Unit* value,
                   uint32_t valueLength, bool hasValue) {
    AppendUnits(out, name, nameLength);
    if (hasValue) {
        out->Append('=');
        AppendUnits(out, value, valueLength);
    }
    AppendLineEnd(out);
}

void EncodeUnits(const Buffer<Unit>& units, Encoding encoding, Buffer<uint8_t>* out) {
    out->Reserve(units.length * 3 + 3);
    switch (encoding) {
        case Encoding::Ansi:
            for (uint32_t i = 0; i < units.length; ++i) out->Append(AnsiFromUnit(units.data[i]));
            break;
        case Encoding::Utf8:
            out->Append(0xEF), out->Append(0xBB), out->Append(0xBF);
            for (uint32_t i = 0; i < units.length; ++i) {
                uint32_t c = units.data[i];
                if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.length &&
                    units.data[i + 1] >= 0xDC00 && units.data[i + 1] <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (units.data[i + 1] - 0xDC00u);
                    ++i;
                } else if (c >= 0xD800 && c <= 0xDFFF) {
                    c = kReplacementCharacter;
                }
                if (c < 0x80) {
                    out->Append(static_cast<uint8_t>(c));
                } else if (c < 0x800) {
                    out->Append(static_cast<uint8_t>(0xC0 | (c >> 6)));
                    out->Append(static_cast<uint8_t>(0x80 | (c & 0x3F)));
                } else if (c < 0x10000) {
                    out->Append(static_cast<uint8_t>(0xE0 | (c >> 12)));
                    out->Append(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                    out->Append(static_cast<uint8_t>(0x80 | (c & 0x3F)));
                } else {
                    out->Append(static_cast<uint8_t>(0xF0 | (c >> 18)));
                    out->Append(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
                    out->Append(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                    out->Append(static_cast<uint8_t>(0x80 | (c & 0x3F)));
                }
            }
            break;
        case Encoding::Utf16Le:
        case Encoding::Utf16Be: {
            bool little = encoding == Encoding::Utf16Le;
            out->Append(little ? 0xFF : 0xFE), out->Append(little ? 0xFE : 0xFF);
            for (uint32_t i = 0; i < units.length; ++i) {
                uint8_t low = static_cast<uint8_t>(units.data[i] & 0xFF);
                uint8_t high = static_cast<uint8_t>(units.data[i] >> 8);
                out->Append(little ? low : high);
                out->Append(little ? high : low);
            }
            break;
        }
    }
}

bool WriteWholeFile(const char* path, const Buffer<uint8_t>& bytes) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    uint32_t done = 0;
    bool ok = true;
    while (done < bytes.length) {
        ssize_t put = ::write(fd, bytes.data + done, bytes.length - done);
        if (put <= 0) {
            ok = false;
            break;
        }
        done += static_cast<uint32_t>(put);
    }
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace

// ---------------------------------------------------------------------------
uint32_t PlatformProfileString(const char* section, const char* key, const char* defaultText,
                               char* buffer, uint32_t capacity, const char* path) {
    if (buffer == nullptr || capacity == 0) return 0;
    Buffer<Unit> units;
    if (!units.Reserve(capacity)) {
        buffer[0] = '\0';
        return 0;
    }
    uint32_t length = ReadUnits(path, section, key, defaultText, units.data, capacity);
    for (uint32_t i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(AnsiFromUnit(units.data[i]));
    buffer[length] = '\0';
    return length;
}

// ---------------------------------------------------------------------------
int32_t PlatformProfileInt(const char* section, const char* key, int32_t defaultValue,
                           const char* path) {
    Unit text[kIntegerTextCapacity];
    uint32_t length = ReadUnits(path, section, key, "", text, kIntegerTextCapacity);
    if (length == 0 || text[0] == 0) return defaultValue;
    uint32_t i = 0;
    while (i < length && text[i] <= ' ') ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t base = 10;
    if (i + 1 < length && text[i] == '0') {
        if (text[i + 1] == 'x') base = 16;
        if (text[i + 1] == 'o') base = 8;
        if (text[i + 1] == 'b') base = 2;
        if (base != 10) i += 2;
    }
    uint32_t value = 0;
    for (; i < length; ++i) {
        Unit c = text[i];
        uint32_t digit = 99;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'A' && c <= 'Z') digit = c - 'A' + 10u;
        if (c >= 'a' && c <= 'z') digit = c - 'a' + 10u;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// ---------------------------------------------------------------------------
bool PlatformProfileWrite(const char* section, const char* key, const char* text,
                          const char* path) {
    if (section == nullptr || key == nullptr || text == nullptr) return false;
    Profile profile;
    CallerText sectionName;
    CallerText keyName;
    CallerText value;
    if (!LoadProfile(path, &profile) || !ConvertCallerText(section, true, &sectionName) ||
        !ConvertCallerText(key, true, &keyName) || !ConvertCallerText(text, false, &value)) {
        return false;
    }
    // The value loses its leading blanks only.
    uint32_t skip = 0;
    while (skip < value.units.length && IsBlank(value.units.data[skip])) ++skip;
    const Unit* newValue = value.units.data + skip;
    uint32_t newLength = value.units.length - skip;

    int32_t header = -2;
    uint32_t first = 0;
    uint32_t last = 0;
    bool haveSection = FindSection(profile, sectionName, &header, &first, &last);
    int32_t keyIndex = haveSection ? FindKey(profile, keyName, first, last) : -1;
    if (keyIndex >= 0) {
        const Entry& e = profile.entries.data[keyIndex];
        const Unit* old = profile.text.data + e.valueStart;
        uint32_t oldLength = EffectiveLength(old, e.valueLength);
        if (e.hasValue && oldLength == newLength &&
            (newLength == 0 || std::memcmp(old, newValue, newLength * sizeof(Unit)) == 0)) {
            return true;  // already holds the value: the file is left alone
        }
    }

    // Rewrites every entry; the key is replaced in place, added after the
    // section's last key line, or added with a new section at the end.
    Buffer<Unit> out;
    const Unit* t = profile.text.data;
    uint32_t count = profile.entries.length;
    uint32_t insertAfter = haveSection && keyIndex < 0 ? last : 0xFFFFFFFFu;  // before entry index
    for (uint32_t i = 0; i <= count; ++i) {
        if (i == insertAfter) {
            AppendKeyLine(&out, keyName.units.data, keyName.units.length, newValue, newLength,
                          true);
        }
        if (i == count) break;
        const Entry& e = profile.entries.data[i];
        uint32_t nameLength = EffectiveLength(t + e.nameStart, e.nameLength);
        if (e.isSection) {
            if (nameLength == 0) continue;
            out.Append('[');
            AppendUnits(&out, t + e.nameStart, nameLength);
            out.Append(']');
            AppendLineEnd(&out);
        } else if (static_cast<int32_t>(i) == keyIndex) {
            AppendKeyLine(&out, t + e.nameStart, nameLength, newValue, newLength, true);
        } else {
            AppendKeyLine(&out, t + e.nameStart, nameLength, t + e.valueStart,
                          EffectiveLength(t + e.valueStart, e.valueLength), e.hasValue);
        }
    }
    if (!haveSection) {
        out.Append('[');
        AppendUnits(&out, sectionName.units.data, sectionName.units.length);
        out.Append(']');
        AppendLineEnd(&out);
        AppendKeyLine(&out, keyName.units.data, keyName.units.length, newValue, newLength, true);
    }
    if (out.failed) return false;
    Buffer<uint8_t> bytes;
    EncodeUnits(out, profile.exists ? profile.encoding : Encoding::Ansi, &bytes);
    if (bytes.failed) return false;
    return WriteWholeFile(path, bytes);
}
