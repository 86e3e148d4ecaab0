// Fuzz target: the three file paths built from any module file name.
//
// The input is the module name as the module-name query leaves it in its
// 260-byte buffer (cut to 259 characters and a zero, with the length the query
// returns: the name's length, or 260 when it did not fit). The paths always fit
// their buffers; with a usable name they are its folder and the file name (cut
// at 259 characters), otherwise the bare file names.
#include <cstdint>
#include <cstring>

#include "config/config.h"
#include "config/settings_table.h"
#include "fuzz/fuzz_support.h"

namespace {

// The path must be the folder followed by as much of the file name as fits.
void CheckPath(const char* path, const char* name, uint32_t length, uint32_t folder,
               const char* fileName) {
    const size_t n = strnlen(path, kPathCapacity);
    FUZZ_CHECK(n < static_cast<size_t>(kPathCapacity));
    const bool usable = length >= 1 && length <= kPathCapacity - 1 && folder > 0;
    if (!usable) {
        FUZZ_CHECK(std::strcmp(path, fileName) == 0);
        return;
    }
    FUZZ_CHECK(n >= folder);
    FUZZ_CHECK(std::memcmp(path, name, folder) == 0);
    const size_t fileLength = std::strlen(fileName);
    const size_t expected =
        folder + fileLength < kPathCapacity - 1 ? folder + fileLength : kPathCapacity - 1;
    FUZZ_CHECK(n == expected);
    FUZZ_CHECK(std::memcmp(path + folder, fileName, n - folder) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char name[kPathCapacity];
    std::memset(name, 0, sizeof name);
    const size_t copied = size < kPathCapacity - 1 ? size : kPathCapacity - 1;
    std::memcpy(name, data, copied);
    // The name ends at its first zero, as the query's text would.
    const uint32_t textLength = static_cast<uint32_t>(strnlen(name, kPathCapacity));
    const uint32_t length = size >= kPathCapacity ? kPathCapacity : textLength;
    BuildFilePathsFromModuleName(name, length);

    uint32_t folder = 0;
    if (length >= 1 && length <= kPathCapacity - 1) {
        for (uint32_t i = 0; i < length; ++i) {
            if (name[i] == '/' || name[i] == '\\') folder = i + 1;
        }
    }
    CheckPath(IniPath, name, length, folder, "Fenmarrow.ini");
    CheckPath(SavePath, name, length, folder, "Fenmarrow.save");
    CheckPath(LogPath, name, length, folder, "Fenmarrow.log");
    return 0;
}
