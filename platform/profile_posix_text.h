// Text of the portable private-profile functions: 16-bit characters, code
// page 1252 and the encodings a profile file may have.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/profile_posix_buffer.h"

namespace profile {

using Unit = uint16_t;

enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

// Code page 1252, bytes 0x80..0x9F; every other byte is its own code point.
inline constexpr Unit kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The small tests below compare once where they can: they run for every
// character of a file.
inline Unit UnitFromAnsi(uint8_t byte) {
    unsigned high = byte - 0x80u;
    return high < 32u ? kCp1252High[high] : static_cast<Unit>(byte);
}

// The code page 1252 byte of a character: its own, its best fit, or '?'.
uint8_t AnsiFromUnit(Unit unit);

// HT, LF, VT, FF, CR, 0x1A and space.
constexpr uint64_t kBlankMask = (1ull << 0x09) | (1ull << 0x0A) | (1ull << 0x0B) | (1ull << 0x0C) |
                                (1ull << 0x0D) | (1ull << 0x1A) | (1ull << 0x20);
constexpr uint64_t kLineEndMask = (1ull << '\r') | (1ull << '\n');

inline bool IsBlank(Unit c) { return c <= 0x20 && ((kBlankMask >> c) & 1u) != 0; }

inline bool IsLineEnd(Unit c) { return c <= '\r' && ((kLineEndMask >> c) & 1u) != 0; }

inline Unit FoldAscii(Unit c) {
    return static_cast<unsigned>(c - 'a') < 26u ? static_cast<Unit>(c - 'a' + 'A') : c;
}

// Decodes a whole file's bytes into units by the mark it starts with; sets
// the encoding. False when memory ran out.
bool DecodeText(const uint8_t* bytes, size_t count, Encoding* encoding, Buffer<Unit>* units);

// Encodes units in the encoding, with its mark. False when memory ran out.
bool EncodeUnits(const Buffer<Unit>& units, Encoding encoding, Buffer<uint8_t>* out);

}  // namespace profile
