// Decimal text of 32-bit values, written without the C library: the one number writer of the
// INI file, the log, the state file and the screen messages.
#pragma once

#include <cstdint>

constexpr int kDecimalCapacity = 12;  // "-2147483648" and the zero

// Writes value as decimal text into buffer (at least kDecimalCapacity bytes): a minus sign
// when negative, the digits without leading zeros, and the terminating zero.
void FormatDecimal(int32_t value, char* buffer);

// Writes an unsigned value's digits into buffer (at least kDecimalCapacity bytes) the same way.
void FormatUnsignedDecimal(uint32_t value, char* buffer);
