// Fuzz target: the portable INI reader and writer, LoadSettings and LoadBindings over a damaged
// Fenmarrow.ini.
//
// The input is the whole file, held in the profile functions' memory file so
// that no run touches the disk. An input that starts with the 8 bytes
// "\0SIZE\0\0\0" and 8 more (a little-endian 64-bit number) makes the file
// claim that size, as a file on disk reports one before it is read: a size
// beyond what the layer holds (4 GiB and more included) must be refused, and
// any other claim, larger or smaller than the bytes, must still read them all.
//
// Every setting is then read as the plug-in reads it (with the migration's
// writes), a string is read into small buffers, a write must read back as
// written, and the file written is read again from its bytes.
#include <cstdint>
#include <cstring>

#include "config/config.h"
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "platform/profile_posix.h"

namespace {

constexpr uint32_t kSmallBuffer = 8;    // a buffer shorter than most values, characters
constexpr uint32_t kLargeBuffer = 300;  // longer than any value the plug-in reads
constexpr uint8_t kClaimMark[8] = {0, 'S', 'I', 'Z', 'E', 0, 0, 0};
constexpr size_t kClaimLength = sizeof kClaimMark + 8;
constexpr uint64_t kLargestHeld = 64ull << 20;  // the layer's limit, bytes
const char kPath[] = "/fuzz/Fenmarrow.ini";     // any path names the memory file

// Reads one key into buffers of several sizes: each read stays inside its
// buffer, is zero-terminated and copies fewer characters than the capacity.
void ReadIntoBuffers(const char* section, const char* key) {
    char big[kLargeBuffer];
    std::memset(big, 'x', sizeof big);
    uint32_t n = PlatformProfileString(section, key, "default", big, kLargeBuffer, kPath);
    FUZZ_CHECK(n < kLargeBuffer);
    FUZZ_CHECK(big[n] == '\0');
    for (uint32_t capacity : {1u, 2u, 3u, kSmallBuffer}) {
        char small[kSmallBuffer + 1];
        std::memset(small, 'x', sizeof small);
        uint32_t m = PlatformProfileString(section, key, "default", small, capacity, kPath);
        FUZZ_CHECK(m < capacity);
        FUZZ_CHECK(small[m] == '\0');
        FUZZ_CHECK(small[capacity] == 'x');
    }
    PlatformProfileInt(section, key, -7, kPath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool claimed = false;
    uint64_t claimedSize = 0;
    if (size >= kClaimLength && std::memcmp(data, kClaimMark, sizeof kClaimMark) == 0) {
        for (int i = 7; i >= 0; --i) claimedSize = claimedSize << 8 | data[sizeof kClaimMark + i];
        claimed = true;
        data += kClaimLength;
        size -= kClaimLength;
    }
    ProfileMemoryFileUse(data, size);
    if (claimed) ProfileMemoryFileClaimSize(claimedSize);
    const bool refused = claimed && claimedSize > kLargestHeld;

    std::strcpy(IniPath, kPath);
    LoadSettings();
    // The limits of the settings table hold whatever the file says.
    FUZZ_CHECK(settings.Wolf.MaxHealth > 0);
    FUZZ_CHECK(settings.Wolf.MaxStamina > 0);
    FUZZ_CHECK(settings.Wolf.StartingHunger >= 0);
    FUZZ_CHECK(settings.ToggleKey.Press.load(std::memory_order_relaxed) >= 0);
    FUZZ_CHECK(settings.ToggleKey.Press.load(std::memory_order_relaxed) <= 255);

    ReadIntoBuffers("Wolf", "MaxHealth");

    // A file too large to hold is refused: never written, so it keeps its bytes.
    if (refused) {
        size_t now = 0;
        const uint8_t* bytes = ProfileMemoryFileBytes(&now);
        FUZZ_CHECK(!PlatformProfileWrite("FuzzCheck", "Written", "12345", kPath));
        FUZZ_CHECK(bytes != nullptr && now == size);
        FUZZ_CHECK(size == 0 || std::memcmp(bytes, data, size) == 0);
        ProfileMemoryFileStop();
        return 0;
    }

    // A plain key written to the file reads back as written, and the file
    // stays readable by the whole settings read.
    FUZZ_CHECK(PlatformProfileWrite("FuzzCheck", "Written", "12345", kPath));
    char back[kLargeBuffer];
    PlatformProfileString("FuzzCheck", "Written", "", back, kLargeBuffer, kPath);
    FUZZ_CHECK(std::strcmp(back, "12345") == 0);
    FUZZ_CHECK(PlatformProfileInt("FuzzCheck", "Written", 0, kPath) == 12345);
    // The file written, read again from its bytes.
    ProfileForgetKeptFiles();
    ReadIntoBuffers("FuzzCheck", "Written");
    ProfileMemoryFileStop();
    return 0;
}
