// Portable private-profile (INI) functions with the behaviour of the Windows
// functions GetPrivateProfileIntA, GetPrivateProfileStringA and
// WritePrivateProfileStringA, so that the plug-in reads and writes its files
// the same on both systems: a call takes the lock, finds the file's parsed form
// (kept or read now), reads or sets the key by the profile rules, and writes
// the file after a change.
#include <cstdint>

#include "platform/platform.h"
#include "platform/profile_posix_files.h"
#include "platform/profile_posix_rules.h"
#include "platform/profile_posix_text.h"

using namespace profile;

namespace {

constexpr uint32_t kIntegerTextCapacity =
    30;  // characters the integer read looks at, with the zero

// Reads a key's text as the string read does (capacity with the zero).
template <typename Out, typename Convert>
uint32_t ReadEntry(const char* path, const char* section, const char* key, const char* defaultText,
                   Out* out, uint32_t capacity, Convert convert) {
    ProfileLock lock;
    KeptFile* kept = OpenProfile(path);
    if (kept != nullptr) {
        Profile& profile = kept->profile;
        size_t first;
        size_t last;
        if (FindAskedSection(profile, section, &first, &last)) {
            int64_t index = FindKey(profile, TrimmedName(key), first, last);
            if (index >= 0 && profile.entries.data[index].hasValue) {
                const Entry& e = profile.entries.data[index];
                const Unit* value = profile.text.data + e.valueStart;
                return CopyEntry(value, e.valueLength, out, capacity, convert);
            }
        }
    }
    CallerText fallback;
    if (!ConvertCallerText(defaultText != nullptr ? defaultText : "", false, false, &fallback))
        return 0;
    uint32_t length = static_cast<uint32_t>(fallback.length);
    while (length > 1 && fallback.data[length - 1] == ' ') --length;  // keeps a first space
    return CopyEntry(fallback.data, length, out, capacity, convert);
}

bool WriteEntry(const char* section, const char* key, const char* text, const char* path) {
    ProfileLock lock;
    KeptFile* kept = OpenProfile(path);
    if (kept == nullptr) return false;
    switch (SetKeyInProfile(&kept->profile, section, key, text)) {
        case SetResult::Unchanged:
            return true;
        case SetResult::Failed:
            kept->used = false;
            return false;
        case SetResult::Changed:
            break;
    }
    return StoreKeptFile(path, kept);
}

}  // namespace

// ---------------------------------------------------------------------------
uint32_t PlatformProfileString(const char* section, const char* key, const char* defaultText,
                               char* buffer, uint32_t capacity, const char* path) {
    if (buffer == nullptr || capacity == 0) return 0;
    if (section == nullptr || key == nullptr || path == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    uint32_t length = ReadEntry(path, section, key, defaultText, buffer, capacity,
                                [](Unit u) { return static_cast<char>(AnsiFromUnit(u)); });
    buffer[length] = '\0';
    return length;
}

// ---------------------------------------------------------------------------
int32_t PlatformProfileInt(const char* section, const char* key, int32_t defaultValue,
                           const char* path) {
    if (section == nullptr || key == nullptr || path == nullptr) return defaultValue;
    Unit text[kIntegerTextCapacity];
    uint32_t length =
        ReadEntry(path, section, key, "", text, kIntegerTextCapacity, [](Unit u) { return u; });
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
    if (section == nullptr || key == nullptr || text == nullptr || path == nullptr) return false;
    return WriteEntry(section, key, text, path);
}
