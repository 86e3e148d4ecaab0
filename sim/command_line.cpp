// The command-line conventions of the project's programs (see command_line.h).
#include "sim/command_line.h"

#include <cstdio>
#include <cstring>

bool IsHelpOption(const char* arg) {
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

int PrintUsage(const char* usage) {
    std::fputs(usage, stdout);
    std::fflush(stdout);
    return 0;
}

int UsageError(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", program, message.c_str(), program);
    return 2;
}

// Accepts one optional sign and then digits only, so "-", "", " 5" and "5x" fail while "+007"
// gives 7. On false, *value keeps what it held.
bool ParseWholeNumber(const char* text, int64_t min, int64_t max, int64_t* value) {
    size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') i = 1;
    if (text[i] == '\0') return false;
    int64_t result = 0;
    for (; text[i] != '\0'; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        // Checked before multiplying, so that result * 10 plus the largest digit, 9, still fits in
        // int64_t. Signed overflow would be undefined behaviour, and min and max are compared only
        // after the loop.
        if (result > (INT64_MAX - 9) / 10) return false;
        result = result * 10 + (text[i] - '0');
    }
    if (negative) result = -result;
    if (result < min || result > max) return false;
    *value = result;
    return true;
}
