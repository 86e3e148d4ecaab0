// Fuzz target: any bytes as the file a player drops onto the INI checker. The report must
// be one printable line per finding, each of bounded length, and the exit code 0 or 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "checker/checker.h"
#include "platform/profile_posix.h"

namespace {

constexpr size_t kLongestLine = 2000;  // bytes; the longest finding is far shorter

// True for UTF-8 text without control characters.
bool Printable(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The profile layer reads and updates the input in memory, as it would the checker's copy.
    ProfileMemoryFileUse(data, size);
    std::string report;
    const int status =
        CheckIniBytes("Fenmarrow.ini", reinterpret_cast<const char*>(data), size, &report);
    if (status != kCheckNothingToReport && status != kCheckReported) std::abort();
    if (report.empty() || report.back() != '\n') std::abort();
    size_t start = 0;
    while (start < report.size()) {
        const size_t end = report.find('\n', start);
        const std::string line = report.substr(start, end - start);
        if (line.empty() || line.size() > kLongestLine || !Printable(line)) std::abort();
        start = end + 1;
    }
    if ((status == kCheckNothingToReport) != (report == "Fenmarrow.ini: nothing to report.\n"))
        std::abort();
    ProfileMemoryFileStop();
    return 0;
}
