// Decimal text of signed and unsigned 32-bit values.
#include "config/decimal_text.h"

namespace {

// Writes the digits of magnitude, most significant first, from buffer[length] on; returns the
// length after them.
int PutDigits(uint32_t magnitude, char* buffer, int length) {
    char digits[kDecimalCapacity];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0u);
    while (count > 0) buffer[length++] = digits[--count];
    return length;
}

}  // namespace

void FormatDecimal(int32_t value, char* buffer) {
    int length = 0;
    // Work on the magnitude as unsigned so that INT32_MIN has no overflow.
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        buffer[length++] = '-';
        magnitude = 0u - magnitude;
    }
    buffer[PutDigits(magnitude, buffer, length)] = '\0';
}

void FormatUnsignedDecimal(uint32_t value, char* buffer) {
    buffer[PutDigits(value, buffer, 0)] = '\0';
}
