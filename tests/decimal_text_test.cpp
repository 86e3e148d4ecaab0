// The decimal writer at the ends of the 32-bit ranges.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "config/decimal_text.h"

namespace {

// Passes boundary values to the signed and unsigned writers and compares the resulting text, using
// a fresh, prefilled buffer for each value.
struct SignedCase {
    int32_t value;
    const char* text;
};

struct UnsignedCase {
    uint32_t value;
    const char* text;
};

TEST(DecimalText, SignedAndUnsignedValuesAtTheirLimits) {
    const SignedCase signedCases[] = {
        {INT32_MIN, "-2147483648"},
        {INT32_MIN + 1, "-2147483647"},
        {-10, "-10"},
        {-1, "-1"},
        {0, "0"},
        {9, "9"},
        {10, "10"},
        {100000, "100000"},
        {INT32_MAX, "2147483647"},
    };
    for (const SignedCase& c : signedCases) {
        char text[kDecimalCapacity];
        // Leaves no zero byte in the buffer, so the comparison holds only if FormatDecimal ends
        // the text itself.
        std::memset(text, 'x', sizeof text);
        FormatDecimal(c.value, text);
        EXPECT_STREQ(text, c.text);
    }
    const UnsignedCase unsignedCases[] = {
        {0u, "0"},
        {7u, "7"},
        {2147483648u, "2147483648"},
        {UINT32_MAX, "4294967295"},
    };
    // 2147483648 is one above INT32_MAX and would come out negative if it were handled as signed.
    for (const UnsignedCase& c : unsignedCases) {
        char text[kDecimalCapacity];
        std::memset(text, 'x', sizeof text);
        FormatUnsignedDecimal(c.value, text);
        EXPECT_STREQ(text, c.text);
    }
}

}  // namespace
