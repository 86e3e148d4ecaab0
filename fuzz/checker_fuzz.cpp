// Fuzz target: any bytes as the file a player drops onto the INI checker. The report must
// be one printable line per finding, each of bounded length, and the exit code 0 or 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "checker/checker.h"
#include "platform/checker_os_posix.h"
#include "platform/profile_posix.h"

namespace {

constexpr size_t kLongestLine = 2000;  // bytes; the longest finding is far shorter

// True when text is lines of printable characters (no control character but the line
// ends), each line ended by '\n', none of them empty or longer than kLongestLine. The test
// of the report is no code under test: left out of the coverage, which it would only fill
// with one branch for every byte of every report.
__attribute__((no_sanitize("coverage"))) bool PrintableLines(const std::string& text) {
    size_t length = 0;  // of the line so far
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            if (length == 0) return false;
            length = 0;
            continue;
        }
        if (c < 0x20 || c == 0x7F || ++length > kLongestLine) return false;
    }
    return length == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The checker's copy of each input is the profile layer's memory file, which its reading
    // reads and updates as it would the copy in the temporary folder.
    CheckerTempFilesInMemory(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string report;
    const int status =
        CheckIniBytes("Fenmarrow.ini", reinterpret_cast<const char*>(data), size, &report);
    if (status != kCheckNothingToReport && status != kCheckReported) std::abort();
    if (report.empty() || !PrintableLines(report)) std::abort();
    if ((status == kCheckNothingToReport) != (report == "Fenmarrow.ini: nothing to report.\n"))
        std::abort();
    ProfileMemoryFileStop();
    return 0;
}
