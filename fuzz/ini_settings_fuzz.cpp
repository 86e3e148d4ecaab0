// Fuzz target: the portable INI reader and writer, LoadSettings and LoadBindings over a damaged
// Fenmarrow.ini.
//
// The input is the whole file. Every setting is then read as the plug-in
// reads it (with the migration's writes), a string is read into small
// buffers, and a write must read back as written.
#include <cstdint>
#include <cstring>

#include "config/config.h"
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kSmallBuffer = 8;    // a buffer shorter than most values, characters
constexpr uint32_t kLargeBuffer = 300;  // longer than any value the plug-in reads

// Reads one key into buffers of several sizes: each read stays inside its
// buffer, is zero-terminated and copies fewer characters than the capacity.
void ReadIntoBuffers(const char* section, const char* key, const char* path) {
    char big[kLargeBuffer];
    std::memset(big, 'x', sizeof big);
    uint32_t n = PlatformProfileString(section, key, "default", big, kLargeBuffer, path);
    FUZZ_CHECK(n < kLargeBuffer);
    FUZZ_CHECK(big[n] == '\0');
    for (uint32_t capacity = 1; capacity <= kSmallBuffer; ++capacity) {
        char small[kSmallBuffer + 1];
        std::memset(small, 'x', sizeof small);
        uint32_t m = PlatformProfileString(section, key, "default", small, capacity, path);
        FUZZ_CHECK(m < capacity);
        FUZZ_CHECK(small[m] == '\0');
        FUZZ_CHECK(small[capacity] == 'x');
    }
    PlatformProfileInt(section, key, -7, path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char path[kPathCapacity];
    FuzzScratchPath(path, sizeof path, "Fenmarrow.ini");
    FuzzWriteFile(path, data, size);

    std::strcpy(IniPath, path);
    LoadSettings();
    // The limits of the settings table hold whatever the file says.
    FUZZ_CHECK(settings.Wolf.MaxHealth > 0);
    FUZZ_CHECK(settings.Wolf.MaxStamina > 0);
    FUZZ_CHECK(settings.Wolf.StartingHunger >= 0);
    FUZZ_CHECK(settings.ToggleKey.Press.load(std::memory_order_relaxed) >= 0);
    FUZZ_CHECK(settings.ToggleKey.Press.load(std::memory_order_relaxed) <= 255);

    ReadIntoBuffers("Controls", "ToggleKey", path);
    ReadIntoBuffers("Wolf", "MaxHealth", path);
    ReadIntoBuffers("General", "ConfigVersion", path);

    // A plain key written to the file reads back as written, and the file
    // stays readable by the whole settings read.
    PlatformProfileWrite("FuzzCheck", "Written", "12345", path);
    char back[kLargeBuffer];
    PlatformProfileString("FuzzCheck", "Written", "", back, kLargeBuffer, path);
    FUZZ_CHECK(std::strcmp(back, "12345") == 0);
    FUZZ_CHECK(PlatformProfileInt("FuzzCheck", "Written", 0, path) == 12345);
    LoadSettings();
    return 0;
}
