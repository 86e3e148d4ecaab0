// Fuzz target: the portable private-profile reader and writer on any file and any names.
//
// Input: a section name line, a key name line, then the file's bytes. The key
// is read into a buffer of a size taken from the input, as text and as a
// number, then written twice; under plain names the second write must read
// back as written.
//
// The file is the profile functions' memory file, read again at every call as
// a file on disk is while it keeps changing, so no run touches the disk.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "platform/profile_posix.h"

namespace {

constexpr size_t kNameCapacity = 64;       // longest name taken from the input, with the zero
constexpr uint32_t kValueCapacity = 96;    // largest read buffer tried, characters
const char kPath[] = "/fuzz/profile.ini";  // any path names the memory file

// Takes the text up to the next LF (at most kNameCapacity - 1 bytes) as a name.
size_t TakeLine(const uint8_t* data, size_t size, char* name) {
    size_t n = 0;
    while (n < size && data[n] != '\n' && n < kNameCapacity - 1) {
        name[n] = static_cast<char>(data[n]);
        ++n;
    }
    name[n] = '\0';
    return n < size ? n + 1 : n;
}

// Letters, digits and '_' only, and not empty: a name that no INI rule touches.
bool IsPlainName(const char* name) {
    if (name[0] == '\0') return false;
    for (const char* c = name; *c != '\0'; ++c) {
        const bool ok = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                        (*c >= '0' && *c <= '9') || *c == '_';
        if (!ok) return false;
    }
    return true;
}

// 1 when the memory file starts with a byte-order mark, else 0.
int FileByteOrderMark() {
    size_t n = 0;
    const uint8_t* head = ProfileMemoryFileBytes(&n);
    return ByteOrderMark(head, n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char section[kNameCapacity], key[kNameCapacity];
    size_t used = TakeLine(data, size, section);
    used += TakeLine(data + used, size - used, key);
    const uint32_t capacity =
        used < size ? 1u + static_cast<uint32_t>(data[used]) % kValueCapacity : kValueCapacity;

    ProfileMemoryFileUse(data + used, size - used);
    ProfileMemoryFileReadAtEveryCall();

    char value[kValueCapacity + 1];
    std::memset(value, 'x', sizeof value);
    const uint32_t n = PlatformProfileString(section, key, " dflt ", value, capacity, kPath);
    FUZZ_CHECK(n < capacity);
    FUZZ_CHECK(value[n] == '\0');
    FUZZ_CHECK(value[capacity] == 'x');
    PlatformProfileInt(section, key, 0, kPath);

    // A write rewrites the whole file, and a rewrite can change what a damaged line
    // means (a name cut by a zero character loses the zero and what follows, so a
    // blank before it becomes a line end's blank and is stripped): that line may then
    // hide the key just written, as with the Windows functions. From the second write
    // on the file is in its rewritten form, and the key reads back as last written.
    // A rewrite drops blank lines, so an ANSI file whose first key is "\xFF\xFE..."
    // starts with a UTF-16 byte-order mark afterwards and is read as UTF-16 from then
    // on: the read-back is only checked while the file keeps its kind of start.
    const int markBefore = FileByteOrderMark();
    PlatformProfileWrite(section, key, "41", kPath);
    PlatformProfileWrite(section, key, "42 x", kPath);
    if (IsPlainName(section) && IsPlainName(key) && FileByteOrderMark() == markBefore) {
        char back[kValueCapacity];
        PlatformProfileString(section, key, "", back, kValueCapacity, kPath);
        FUZZ_CHECK(std::strcmp(back, "42 x") == 0);
        FUZZ_CHECK(PlatformProfileInt(section, key, 0, kPath) == 42);
    }
    ProfileMemoryFileStop();
    return 0;
}
