// Portable private-profile (INI) reader and writer with the behaviour of the Windows functions.
//
// These rules were measured on Wine's kernel32 (GetPrivateProfileIntA,
// GetPrivateProfileStringA, WritePrivateProfileStringA) and are kept here so
// that the plug-in reads and writes Fenmarrow.ini the same on both systems.
//
// Reading the file
// - The whole file is decoded: a UTF-8 mark (EF BB BF) means UTF-8, FF FE
//   UTF-16 little-endian, FE FF UTF-16 big-endian (an odd last byte is a
//   character of its own, with that byte as its low half in either order);
//   anything else is ANSI, code page 1252, byte for byte. Text is then handled
//   as 16-bit characters.
// - UTF-8 that is not well formed gives one U+FFFD for each lead byte with
//   the continuation bytes that still fitted it (E0 80 80 gives two, ED A0 80
//   two, F4 90 80 80 three, C0 and C1 are never leads). A sequence that the
//   end of the file cuts short takes everything up to the end as one U+FFFD
//   ("E0 41" at the very end is one U+FFFD, the 'A' is lost).
// - A line ends at CR or LF; every CR and LF that follows is part of the same
//   end, so blank lines vanish. Blanks are HT, LF, VT, FF, CR, 0x1A and space
//   only (not 0xA0, not other control characters).
// - Each line is stripped of blanks at both ends; an empty line is skipped.
// - A line starting with '[' and holding a later ']' is a section header; the
//   name runs to the LAST ']' and is stripped of blanks ("[ A ] x" is "A",
//   "[D]]" is "D]"). Anything else is a key line: the name runs to the first
//   '=' (blanks before it stripped), the value follows it (blanks after it
//   stripped); a line without '=' is a key with no value (comment lines are
//   such keys). A key line with an empty name is kept only when the previous
//   key line of its section had a non-empty name.
// - Keys before the first header belong to a nameless section that always
//   exists; a section whose name is empty gets no header when written.
// - A NUL character ends a name or a value (what follows it up to the line end
//   is lost on the next rewrite).
// Looking up
// - The asked section and key names are stripped of blanks; names compare
//   with ASCII letters folded (no other case folding). Only the FIRST section
//   of a name is searched, and in it the first key of the name.
// - A found key with a value: the value; a missing key, or a key with no
//   value: the default, with its trailing spaces removed (but not its first
//   character: a default of spaces only reads as one space). Either text loses a
//   pair of matching quotes (' or ") around it; when the buffer is too short,
//   the text is cut first and the last character dropped only if the cut text
//   was not shorter than the text without its opening quote.
// - The string read returns the characters copied; an empty value gives "".
// - The integer read reads the text into 30 characters (29 used); an empty
//   text gives the default. Otherwise: characters up to ' ' are skipped, one
//   '+' or '-' is taken, "0x" (lower case only), "0o" and "0b" select base 16,
//   8 and 2; digits are taken until the first character that is not a digit
//   of the base; the value wraps in 32 bits ("12abc" is 12, "0X10" is 0,
//   "99999999999" is 1215752191, "- 5" is 0).
// - The ANSI texts (names, values, defaults) are code page 1252. A character
//   outside it reads as its best fit where code page 1252 has one (the
//   full-width letters and digits as the plain ones, U+0100 as 'A', U+2212 as
//   '-': the table below, taken from Wine character by character), else as
//   '?'. A surrogate pair reads as two '?'.
// Writing
// - The value loses its leading blanks (trailing ones are kept). When the key
//   already holds exactly that value nothing is written at all. Otherwise the
//   whole file is rewritten in its own encoding (with its mark): each section
//   as "[name]" CR LF, each key as "name=value" CR LF (or "name" CR LF with no
//   value), blanks and blank lines dropped as read above. A new key goes after
//   the last key line of the first section of its name; a new section goes at
//   the end of the file; neither gets a blank line. A new file is ANSI.
// - A section or key that a write creates takes the name as given less its
//   leading blanks: trailing blanks stay ("A " gives "[A ]" and "j " gives
//   "j =2"). They are stripped again when the file is next read.
// - A file that cannot be created or written leaves the write false.
// Keeping the file
// - The parsed file is kept between calls, for a few files at once. It is used
//   again while the file on disk has the same device, inode, size, modification
//   and change times, and both times are more than 2.1 seconds old (a file
//   changed within the last 2.1 seconds is read again at every call, since a
//   change in the same clock tick would not show in its times). After a write
//   the kept file is the one written, with the names as created: until the file
//   is read again a section created as "A " is not found (asked names lose their
//   blanks), and a write to "A" adds a second [A].
//   The 2.1 seconds are Wine's own rule, so both keep and reread alike.
// - Files larger than 64 MiB are not read and not written: reads give the
//   defaults and writes fail, leaving the file as it is. So does a file that
//   cannot be read to its end. Whatever size a file reports, the read takes what
//   is there up to its end (a file that grows or shrinks meanwhile included).
//   Every size is checked before it is computed, so none can wrap; text
//   positions are 32-bit, which the 64 MiB bound keeps far from their limit.
// - For tests and fuzzing, a memory file can stand for every path
//   (platform/profile_posix.h).
//
// Not modelled:
// - Wine keeps the changed file when a write fails (the failed write stays
//   visible to later reads of the same process); here the file is read again.
// - Wine reads only the low 32 bits of a file's size (a file of 4 GiB and 10
//   bytes reads as 10 bytes) and treats a file it cannot hold as empty, so that
//   the next write replaces it; here both are refused as above.
// - For the odd last byte of a UTF-16 file Wine reads the character's high half
//   from one byte past its buffer: usually a zero, but whatever lies there (0xD8
//   once in a long run); here it is always zero.
#include "platform/profile_posix.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

using Unit = uint16_t;

enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

constexpr uint32_t kIntegerTextCapacity =
    30;  // characters the integer read looks at, with the zero
constexpr Unit kReplacementCharacter = 0xFFFD;
constexpr uint8_t kUnmappableByte = '?';
constexpr uint64_t kLargestFileBytes = 64ull << 20;  // larger files are refused
// Text positions are 32-bit; a rewrite's text grows at most a few times past
// the file it came from, so this is never reached below the file limit.
constexpr size_t kLargestTextUnits = 0x7FFFFFFF;
constexpr int64_t kSettledNanoseconds = 2100000000;  // older files are kept between calls
constexpr size_t kReadChunkBytes = 1 << 20;          // growth of the read buffer past the size
constexpr int kKeptFiles = 4;
constexpr size_t kIndexedEntries = 64;  // smaller files look sections up by a plain scan

// Code page 1252, bytes 0x80..0x9F; every other byte is its own code point.
constexpr Unit kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every character from U+0100 up that code page 1252 writes as a byte other
// than '?': its own characters and the best fits, in character order.
struct BestFit {
    Unit unit;
    uint8_t byte;
};
constexpr BestFit kCp1252BestFit[] = {
    {0x0100, 0x41}, {0x0101, 0x61}, {0x0102, 0x41}, {0x0103, 0x61}, {0x0104, 0x41}, {0x0105, 0x61},
    {0x0106, 0x43}, {0x0107, 0x63}, {0x0108, 0x43}, {0x0109, 0x63}, {0x010A, 0x43}, {0x010B, 0x63},
    {0x010C, 0x43}, {0x010D, 0x63}, {0x010E, 0x44}, {0x010F, 0x64}, {0x0110, 0xD0}, {0x0111, 0x64},
    {0x0112, 0x45}, {0x0113, 0x65}, {0x0114, 0x45}, {0x0115, 0x65}, {0x0116, 0x45}, {0x0117, 0x65},
    {0x0118, 0x45}, {0x0119, 0x65}, {0x011A, 0x45}, {0x011B, 0x65}, {0x011C, 0x47}, {0x011D, 0x67},
    {0x011E, 0x47}, {0x011F, 0x67}, {0x0120, 0x47}, {0x0121, 0x67}, {0x0122, 0x47}, {0x0123, 0x67},
    {0x0124, 0x48}, {0x0125, 0x68}, {0x0126, 0x48}, {0x0127, 0x68}, {0x0128, 0x49}, {0x0129, 0x69},
    {0x012A, 0x49}, {0x012B, 0x69}, {0x012C, 0x49}, {0x012D, 0x69}, {0x012E, 0x49}, {0x012F, 0x69},
    {0x0130, 0x49}, {0x0131, 0x69}, {0x0134, 0x4A}, {0x0135, 0x6A}, {0x0136, 0x4B}, {0x0137, 0x6B},
    {0x0139, 0x4C}, {0x013A, 0x6C}, {0x013B, 0x4C}, {0x013C, 0x6C}, {0x013D, 0x4C}, {0x013E, 0x6C},
    {0x0141, 0x4C}, {0x0142, 0x6C}, {0x0143, 0x4E}, {0x0144, 0x6E}, {0x0145, 0x4E}, {0x0146, 0x6E},
    {0x0147, 0x4E}, {0x0148, 0x6E}, {0x014C, 0x4F}, {0x014D, 0x6F}, {0x014E, 0x4F}, {0x014F, 0x6F},
    {0x0150, 0x4F}, {0x0151, 0x6F}, {0x0152, 0x8C}, {0x0153, 0x9C}, {0x0154, 0x52}, {0x0155, 0x72},
    {0x0156, 0x52}, {0x0157, 0x72}, {0x0158, 0x52}, {0x0159, 0x72}, {0x015A, 0x53}, {0x015B, 0x73},
    {0x015C, 0x53}, {0x015D, 0x73}, {0x015E, 0x53}, {0x015F, 0x73}, {0x0160, 0x8A}, {0x0161, 0x9A},
    {0x0162, 0x54}, {0x0163, 0x74}, {0x0164, 0x54}, {0x0165, 0x74}, {0x0166, 0x54}, {0x0167, 0x74},
    {0x0168, 0x55}, {0x0169, 0x75}, {0x016A, 0x55}, {0x016B, 0x75}, {0x016C, 0x55}, {0x016D, 0x75},
    {0x016E, 0x55}, {0x016F, 0x75}, {0x0170, 0x55}, {0x0171, 0x75}, {0x0172, 0x55}, {0x0173, 0x75},
    {0x0174, 0x57}, {0x0175, 0x77}, {0x0176, 0x59}, {0x0177, 0x79}, {0x0178, 0x9F}, {0x0179, 0x5A},
    {0x017A, 0x7A}, {0x017B, 0x5A}, {0x017C, 0x7A}, {0x017D, 0x8E}, {0x017E, 0x9E}, {0x0180, 0x62},
    {0x0189, 0xD0}, {0x0191, 0x83}, {0x0192, 0x83}, {0x0197, 0x49}, {0x019A, 0x6C}, {0x019F, 0x4F},
    {0x01A0, 0x4F}, {0x01A1, 0x6F}, {0x01AB, 0x74}, {0x01AE, 0x54}, {0x01AF, 0x55}, {0x01B0, 0x75},
    {0x01B6, 0x7A}, {0x01C0, 0x7C}, {0x01C3, 0x21}, {0x01CD, 0x41}, {0x01CE, 0x61}, {0x01CF, 0x49},
    {0x01D0, 0x69}, {0x01D1, 0x4F}, {0x01D2, 0x6F}, {0x01D3, 0x55}, {0x01D4, 0x75}, {0x01D5, 0x55},
    {0x01D6, 0x75}, {0x01D7, 0x55}, {0x01D8, 0x75}, {0x01D9, 0x55}, {0x01DA, 0x75}, {0x01DB, 0x55},
    {0x01DC, 0x75}, {0x01DE, 0x41}, {0x01DF, 0x61}, {0x01E4, 0x47}, {0x01E5, 0x67}, {0x01E6, 0x47},
    {0x01E7, 0x67}, {0x01E8, 0x4B}, {0x01E9, 0x6B}, {0x01EA, 0x4F}, {0x01EB, 0x6F}, {0x01EC, 0x4F},
    {0x01ED, 0x6F}, {0x01F0, 0x6A}, {0x0261, 0x67}, {0x02B9, 0x27}, {0x02BA, 0x22}, {0x02BC, 0x27},
    {0x02C4, 0x5E}, {0x02C6, 0x88}, {0x02C8, 0x27}, {0x02C9, 0xAF}, {0x02CA, 0xB4}, {0x02CB, 0x60},
    {0x02CD, 0x5F}, {0x02DA, 0xB0}, {0x02DC, 0x98}, {0x0300, 0x60}, {0x0301, 0xB4}, {0x0302, 0x5E},
    {0x0303, 0x7E}, {0x0304, 0xAF}, {0x0305, 0xAF}, {0x0308, 0xA8}, {0x030A, 0xB0}, {0x030E, 0x22},
    {0x0327, 0xB8}, {0x0331, 0x5F}, {0x0332, 0x5F}, {0x037E, 0x3B}, {0x0393, 0x47}, {0x0398, 0x54},
    {0x03A3, 0x53}, {0x03A6, 0x46}, {0x03A9, 0x4F}, {0x03B1, 0x61}, {0x03B2, 0xDF}, {0x03B4, 0x64},
    {0x03B5, 0x65}, {0x03BC, 0xB5}, {0x03C0, 0x70}, {0x03C3, 0x73}, {0x03C4, 0x74}, {0x03C6, 0x66},
    {0x04BB, 0x68}, {0x0589, 0x3A}, {0x066A, 0x25}, {0x2000, 0x20}, {0x2001, 0x20}, {0x2002, 0x20},
    {0x2003, 0x20}, {0x2004, 0x20}, {0x2005, 0x20}, {0x2006, 0x20}, {0x2010, 0x2D}, {0x2011, 0x2D},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x2017, 0x3D}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201A, 0x82},
    {0x201C, 0x93}, {0x201D, 0x94}, {0x201E, 0x84}, {0x2020, 0x86}, {0x2021, 0x87}, {0x2022, 0x95},
    {0x2024, 0xB7}, {0x2026, 0x85}, {0x2030, 0x89}, {0x2032, 0x27}, {0x2035, 0x60}, {0x2039, 0x8B},
    {0x203A, 0x9B}, {0x2044, 0x2F}, {0x2070, 0xB0}, {0x2074, 0x34}, {0x2075, 0x35}, {0x2076, 0x36},
    {0x2077, 0x37}, {0x2078, 0x38}, {0x207F, 0x6E}, {0x2080, 0x30}, {0x2081, 0x31}, {0x2082, 0x32},
    {0x2083, 0x33}, {0x2084, 0x34}, {0x2085, 0x35}, {0x2086, 0x36}, {0x2087, 0x37}, {0x2088, 0x38},
    {0x2089, 0x39}, {0x20A1, 0xA2}, {0x20A4, 0xA3}, {0x20A7, 0x50}, {0x20AC, 0x80}, {0x2102, 0x43},
    {0x2107, 0x45}, {0x210A, 0x67}, {0x210B, 0x48}, {0x210C, 0x48}, {0x210D, 0x48}, {0x210E, 0x68},
    {0x2110, 0x49}, {0x2111, 0x49}, {0x2112, 0x4C}, {0x2113, 0x6C}, {0x2115, 0x4E}, {0x2118, 0x50},
    {0x2119, 0x50}, {0x211A, 0x51}, {0x211B, 0x52}, {0x211C, 0x52}, {0x211D, 0x52}, {0x2122, 0x99},
    {0x2124, 0x5A}, {0x2128, 0x5A}, {0x212A, 0x4B}, {0x212B, 0xC5}, {0x212C, 0x42}, {0x212D, 0x43},
    {0x212E, 0x65}, {0x212F, 0x65}, {0x2130, 0x45}, {0x2131, 0x46}, {0x2133, 0x4D}, {0x2134, 0x6F},
    {0x2205, 0xD8}, {0x2212, 0x2D}, {0x2213, 0xB1}, {0x2215, 0x2F}, {0x2216, 0x5C}, {0x2217, 0x2A},
    {0x2218, 0xB0}, {0x2219, 0xB7}, {0x221A, 0x76}, {0x221E, 0x38}, {0x2223, 0x7C}, {0x2229, 0x6E},
    {0x2236, 0x3A}, {0x223C, 0x7E}, {0x2248, 0x98}, {0x2261, 0x3D}, {0x2264, 0x3D}, {0x2265, 0x3D},
    {0x226A, 0xAB}, {0x226B, 0xBB}, {0x22C5, 0xB7}, {0x2302, 0xA6}, {0x2303, 0x5E}, {0x2310, 0xAC},
    {0x2320, 0x28}, {0x2321, 0x29}, {0x2329, 0x3C}, {0x232A, 0x3E}, {0x2500, 0x2D}, {0x2502, 0xA6},
    {0x250C, 0x2B}, {0x2510, 0x2B}, {0x2514, 0x2B}, {0x2518, 0x2B}, {0x251C, 0x2B}, {0x2524, 0xA6},
    {0x252C, 0x2D}, {0x2534, 0x2D}, {0x253C, 0x2B}, {0x2550, 0x2D}, {0x2551, 0xA6}, {0x2552, 0x2B},
    {0x2553, 0x2B}, {0x2554, 0x2B}, {0x2555, 0x2B}, {0x2556, 0x2B}, {0x2557, 0x2B}, {0x2558, 0x2B},
    {0x2559, 0x2B}, {0x255A, 0x2B}, {0x255B, 0x2B}, {0x255C, 0x2B}, {0x255D, 0x2B}, {0x255E, 0xA6},
    {0x255F, 0xA6}, {0x2560, 0xA6}, {0x2561, 0xA6}, {0x2562, 0xA6}, {0x2563, 0xA6}, {0x2564, 0x2D},
    {0x2565, 0x2D}, {0x2566, 0x2D}, {0x2567, 0x2D}, {0x2568, 0x2D}, {0x2569, 0x2D}, {0x256A, 0x2B},
    {0x256B, 0x2B}, {0x256C, 0x2B}, {0x2580, 0xAF}, {0x2584, 0x5F}, {0x2588, 0xA6}, {0x258C, 0xA6},
    {0x2590, 0xA6}, {0x2591, 0xA6}, {0x2592, 0xA6}, {0x2593, 0xA6}, {0x25A0, 0xA6}, {0x263C, 0xA4},
    {0x2758, 0x7C}, {0x3000, 0x20}, {0x3008, 0x3C}, {0x3009, 0x3E}, {0x300A, 0xAB}, {0x300B, 0xBB},
    {0x301A, 0x5B}, {0x301B, 0x5D}, {0x30FB, 0xB7}, {0xFF01, 0x21}, {0xFF02, 0x22}, {0xFF03, 0x23},
    {0xFF04, 0x24}, {0xFF05, 0x25}, {0xFF06, 0x26}, {0xFF07, 0x27}, {0xFF08, 0x28}, {0xFF09, 0x29},
    {0xFF0A, 0x2A}, {0xFF0B, 0x2B}, {0xFF0C, 0x2C}, {0xFF0D, 0x2D}, {0xFF0E, 0x2E}, {0xFF0F, 0x2F},
    {0xFF10, 0x30}, {0xFF11, 0x31}, {0xFF12, 0x32}, {0xFF13, 0x33}, {0xFF14, 0x34}, {0xFF15, 0x35},
    {0xFF16, 0x36}, {0xFF17, 0x37}, {0xFF18, 0x38}, {0xFF19, 0x39}, {0xFF1A, 0x3A}, {0xFF1B, 0x3B},
    {0xFF1C, 0x3C}, {0xFF1D, 0x3D}, {0xFF1E, 0x3E}, {0xFF20, 0x40}, {0xFF21, 0x41}, {0xFF22, 0x42},
    {0xFF23, 0x43}, {0xFF24, 0x44}, {0xFF25, 0x45}, {0xFF26, 0x46}, {0xFF27, 0x47}, {0xFF28, 0x48},
    {0xFF29, 0x49}, {0xFF2A, 0x4A}, {0xFF2B, 0x4B}, {0xFF2C, 0x4C}, {0xFF2D, 0x4D}, {0xFF2E, 0x4E},
    {0xFF2F, 0x4F}, {0xFF30, 0x50}, {0xFF31, 0x51}, {0xFF32, 0x52}, {0xFF33, 0x53}, {0xFF34, 0x54},
    {0xFF35, 0x55}, {0xFF36, 0x56}, {0xFF37, 0x57}, {0xFF38, 0x58}, {0xFF39, 0x59}, {0xFF3A, 0x5A},
    {0xFF3B, 0x5B}, {0xFF3C, 0x5C}, {0xFF3D, 0x5D}, {0xFF3E, 0x5E}, {0xFF3F, 0x5F}, {0xFF40, 0x60},
    {0xFF41, 0x61}, {0xFF42, 0x62}, {0xFF43, 0x63}, {0xFF44, 0x64}, {0xFF45, 0x65}, {0xFF46, 0x66},
    {0xFF47, 0x67}, {0xFF48, 0x68}, {0xFF49, 0x69}, {0xFF4A, 0x6A}, {0xFF4B, 0x6B}, {0xFF4C, 0x6C},
    {0xFF4D, 0x6D}, {0xFF4E, 0x6E}, {0xFF4F, 0x6F}, {0xFF50, 0x70}, {0xFF51, 0x71}, {0xFF52, 0x72},
    {0xFF53, 0x73}, {0xFF54, 0x74}, {0xFF55, 0x75}, {0xFF56, 0x76}, {0xFF57, 0x77}, {0xFF58, 0x78},
    {0xFF59, 0x79}, {0xFF5A, 0x7A}, {0xFF5B, 0x7B}, {0xFF5C, 0x7C}, {0xFF5D, 0x7D}, {0xFF5E, 0x7E}};

// The small tests below compare once where they can: these loops run for every
// character of a file, and fuzzing traces every comparison.
Unit UnitFromAnsi(uint8_t byte) {
    unsigned high = byte - 0x80u;
    return high < 32u ? kCp1252High[high] : static_cast<Unit>(byte);
}

uint8_t AnsiFromUnit(Unit unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<uint8_t>(unit);
    if (unit < 0x100) {  // 0x80..0x9F: only the five that code page 1252 leaves unassigned
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] == unit) return static_cast<uint8_t>(0x80 + i);
        }
        return kUnmappableByte;
    }
    size_t low = 0;
    size_t high = sizeof kCp1252BestFit / sizeof kCp1252BestFit[0];
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        if (kCp1252BestFit[middle].unit < unit) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low < sizeof kCp1252BestFit / sizeof kCp1252BestFit[0] && kCp1252BestFit[low].unit == unit)
        return kCp1252BestFit[low].byte;
    return kUnmappableByte;
}

// HT, LF, VT, FF, CR, 0x1A and space.
constexpr uint64_t kBlankMask = (1ull << 0x09) | (1ull << 0x0A) | (1ull << 0x0B) | (1ull << 0x0C) |
                                (1ull << 0x0D) | (1ull << 0x1A) | (1ull << 0x20);
constexpr uint64_t kLineEndMask = (1ull << '\r') | (1ull << '\n');

bool IsBlank(Unit c) { return c <= 0x20 && ((kBlankMask >> c) & 1u) != 0; }

bool IsLineEnd(Unit c) { return c <= '\r' && ((kLineEndMask >> c) & 1u) != 0; }

Unit FoldAscii(Unit c) {
    return static_cast<unsigned>(c - 'a') < 26u ? static_cast<Unit>(c - 'a' + 'A') : c;
}

// A growable buffer on the C heap. Every size is checked before it is
// computed, so no request can wrap; a request that cannot be met marks the
// buffer failed and changes nothing else.
template <typename T>
struct Buffer {
    T* data = nullptr;
    size_t length = 0;
    size_t capacity = 0;
    bool failed = false;

    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() {
        if (data != nullptr)
            std::free(data);  // a free of null still costs a sanitizer's stack walk
    }

    void Clear() {
        length = 0;
        failed = false;
    }
    void Release() {
        std::free(data);
        data = nullptr;
        length = capacity = 0;
        failed = false;
    }
    void Swap(Buffer* other) {
        Buffer<T> keep;
        Move(this, &keep);
        Move(other, this);
        Move(&keep, other);
    }
    static void Move(Buffer* from, Buffer* to) {
        to->Release();
        to->data = from->data, to->length = from->length, to->capacity = from->capacity;
        to->failed = from->failed;
        from->data = nullptr, from->length = from->capacity = 0, from->failed = false;
    }
    bool Reserve(size_t wanted) {
        if (wanted <= capacity) return true;
        constexpr size_t kMost = SIZE_MAX / sizeof(T);
        if (wanted > kMost) {
            failed = true;
            return false;
        }
        size_t grown = capacity < 64 ? 64 : capacity;
        while (grown < wanted) grown = grown > kMost / 2 ? wanted : grown * 2;
        T* bigger = static_cast<T*>(std::realloc(data, grown * sizeof(T)));
        if (bigger == nullptr) {
            failed = true;
            return false;
        }
        data = bigger;
        capacity = grown;
        return true;
    }
    // Room for count more elements.
    bool Room(size_t count) {
        if (count > SIZE_MAX - length) {
            failed = true;
            return false;
        }
        return Reserve(length + count);
    }
    void Append(T value) {
        if (length == capacity && !Room(1)) return;
        data[length++] = value;
    }
    void AppendMany(const T* values, size_t count) {
        if (count == 0 || !Room(count)) return;
        std::memcpy(data + length, values, count * sizeof(T));
        length += count;
    }
};

// One parsed line: a section header or a key line, as ranges of the text.
struct Entry {
    uint32_t nameStart;
    uint32_t nameLength;  // up to a NUL, which ends the name
    uint32_t valueStart;
    uint32_t valueLength;  // up to a NUL, which ends the value
    bool isSection;
    bool hasValue;
};

// The last section looked up (callers read a section's keys one after the other).
struct SectionMemo {
    bool valid = false;
    Unit name[64];  // the asked name, folded
    uint32_t nameLength = 0;
    // A caller's text of the name as it was given, when known: asked again, it
    // is the same section without converting it.
    bool haveAsked = false;
    char asked[64];
    bool found = false;
    int64_t header = 0;
    size_t first = 0;
    size_t last = 0;
};

// The first section of each name, by a hash of its folded name: slots hold
// entry index + 1 (0 is empty); the table is at most half full.
struct SectionIndex {
    bool valid = false;
    Buffer<uint32_t> slots;
    size_t used = 0;
};

struct Profile {
    bool exists = false;
    Encoding encoding = Encoding::Ansi;
    Buffer<Unit> text;
    Buffer<Entry> entries;
    SectionMemo memo;    // dropped whenever the entries change
    SectionIndex index;  // built at the first look-up, kept up as entries are inserted

    void Reset() {
        exists = false;
        encoding = Encoding::Ansi;
        text.Clear();
        entries.Clear();
        memo.valid = false;
        index.valid = false;
    }
};

// What identifies one state of a file: any change to it changes one of these.
struct FileIdentity {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified = 0;  // nanoseconds since 1970
    int64_t changed = 0;
};

bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
    if (a.exists != b.exists) return false;
    if (!a.exists) return true;
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified == b.modified && a.changed == b.changed;
}

// A parsed file kept between calls.
struct KeptFile {
    bool used = false;
    Buffer<char> path;
    FileIdentity identity;
    uint64_t lastUse = 0;
    Profile profile;
};

// The one file that stands for every path while the memory file is on.
struct MemoryFile {
    bool active = false;
    bool exists = false;
    Buffer<uint8_t> bytes;
    bool sizeClaimed = false;
    uint64_t claimedSize = 0;
    bool readEveryCall = false;  // as a file on disk that changed within the last 2.1 seconds
    uint64_t generation = 0;
    KeptFile* dirty = nullptr;  // the kept file holding writes not yet in bytes
};

pthread_mutex_t profileLock = PTHREAD_MUTEX_INITIALIZER;
KeptFile keptFiles[kKeptFiles];
uint64_t useCount = 0;
MemoryFile memoryFile;
// Buffers that every read and write reuses; freed after use when they grew large.
Buffer<uint8_t> scratchBytes;
Profile spareProfile;  // a rewrite's text, which then swaps places with the kept file
constexpr size_t kScratchKeptBytes = 1 << 20;

void TrimScratch() {
    scratchBytes.Clear();
    if (scratchBytes.capacity > kScratchKeptBytes) scratchBytes.Release();
    spareProfile.Reset();
    if (spareProfile.text.capacity * sizeof(Unit) > kScratchKeptBytes) {
        spareProfile.text.Release();
        spareProfile.entries.Release();
    }
}

struct ProfileLock {
    ProfileLock() { pthread_mutex_lock(&profileLock); }
    ~ProfileLock() { pthread_mutex_unlock(&profileLock); }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
};

// A text handed in by the caller, converted to units; names fit the inline
// room, longer texts go to the heap.
struct CallerText {
    Unit inlineUnits[128];
    Buffer<Unit> longer;
    const Unit* data = inlineUnits;
    size_t length = 0;

    CallerText() = default;
    CallerText(const CallerText&) = delete;
    CallerText& operator=(const CallerText&) = delete;
};

// The length of a name or value up to its first NUL.
uint32_t EffectiveLength(const Unit* units, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) {
        if (units[i] == 0) return i;
    }
    return length;
}

int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void IdentityFromStat(const struct stat& info, FileIdentity* identity) {
    identity->exists = true;
    identity->device = static_cast<uint64_t>(info.st_dev);
    identity->inode = static_cast<uint64_t>(info.st_ino);
    identity->size = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    identity->modified = Nanoseconds(info.st_mtim);
    identity->changed = Nanoseconds(info.st_ctim);
}

void IdentifyMemoryFile(FileIdentity* identity) {
    *identity = FileIdentity{};
    if (!memoryFile.exists) return;
    identity->exists = true;
    identity->inode = memoryFile.generation;
    identity->size = memoryFile.sizeClaimed ? memoryFile.claimedSize : memoryFile.bytes.length;
}

// The file's present identity; a path that is not a regular file counts as missing.
void IdentifyFile(const char* path, FileIdentity* identity) {
    if (memoryFile.active) {
        IdentifyMemoryFile(identity);
        return;
    }
    *identity = FileIdentity{};
    struct stat info;
    if (::stat(path, &info) == 0 && S_ISREG(info.st_mode)) IdentityFromStat(info, identity);
}

// Whether a file in this state may be used from memory: it has not changed
// within the last 2.1 seconds, so a later change shows in its times.
bool Settled(const FileIdentity& identity) {
    if (!identity.exists) return true;
    if (memoryFile.active) return !memoryFile.readEveryCall;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    int64_t limit = Nanoseconds(now) - kSettledNanoseconds;
    return identity.modified < limit && identity.changed < limit;
}

enum class ReadResult { Missing, Read, Refused };

// Reads up to the end of the file, whatever its size claimed; more than the
// largest file size is refused. readSome returns the bytes read (0 at the end,
// negative on failure).
template <typename ReadSome>
ReadResult ReadToEnd(uint64_t claimedSize, ReadSome readSome, Buffer<uint8_t>* bytes) {
    if (claimedSize > kLargestFileBytes) return ReadResult::Refused;
    // One more byte than claimed, so a file of the claimed size ends in one read.
    if (!bytes->Reserve(static_cast<size_t>(claimedSize) + 1)) return ReadResult::Refused;
    for (;;) {
        if (bytes->length == bytes->capacity) {
            if (bytes->length > kLargestFileBytes || !bytes->Room(kReadChunkBytes))
                return ReadResult::Refused;
        }
        size_t room = bytes->capacity - bytes->length;
        ssize_t got = readSome(bytes->data + bytes->length, room);
        if (got == 0) break;
        if (got < 0 || static_cast<size_t>(got) > room) return ReadResult::Refused;
        bytes->length += static_cast<size_t>(got);
    }
    return bytes->length > kLargestFileBytes ? ReadResult::Refused : ReadResult::Read;
}

ReadResult ReadMemoryFile(FileIdentity* identity, Buffer<uint8_t>* bytes) {
    IdentifyMemoryFile(identity);
    if (!identity->exists) return ReadResult::Missing;
    size_t offset = 0;
    return ReadToEnd(
        identity->size,
        [&](uint8_t* into, size_t room) -> ssize_t {
            size_t left = memoryFile.bytes.length - offset;
            size_t count = left < room ? left : room;
            if (count > 0) std::memcpy(into, memoryFile.bytes.data + offset, count);
            offset += count;
            return static_cast<ssize_t>(count);
        },
        bytes);
}

// Reads the whole file and the identity of what was read.
ReadResult ReadFileBytes(const char* path, FileIdentity* identity, Buffer<uint8_t>* bytes) {
    if (memoryFile.active) return ReadMemoryFile(identity, bytes);
    *identity = FileIdentity{};
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReadResult::Missing;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::Missing;
    }
    IdentityFromStat(info, identity);
    ReadResult result = ReadToEnd(
        identity->size,
        [fd](uint8_t* into, size_t room) -> ssize_t {
            for (;;) {
                ssize_t got = ::read(fd, into, room);
                if (got >= 0 || errno != EINTR) return got;
            }
        },
        bytes);
    ::close(fd);
    return result;
}

// Wine's reading of UTF-8 (see the rules at the top).
void DecodeUtf8(const uint8_t* bytes, size_t count, Buffer<Unit>* out) {
    size_t i = 0;
    while (i < count) {
        uint8_t lead = bytes[i++];
        if (lead < 0x80) {
            out->Append(lead);
            continue;
        }
        uint32_t follow = 0;  // continuation bytes the lead asks for
        uint32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1, code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2, code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3, code = lead & 0x07u;
        }
        if (follow == 0) {
            out->Append(kReplacementCharacter);
            continue;
        }
        if (follow > count - i) {  // cut short by the end: the rest is one character
            out->Append(kReplacementCharacter);
            break;
        }
        bool good = true;
        for (uint32_t k = 0; k < follow; ++k) {
            uint32_t bits = bytes[i] ^ 0x80u;
            if (bits >= 0x40) {
                good = false;
                break;
            }
            code = (code << 6) | bits;
            uint32_t left = follow - k - 1;  // continuation bytes still to come
            if (left == 2 && code < 0x10) {  // F0 80..8F: below U+10000
                ++i;
                good = false;
                break;
            }
            if (left == 1) {
                if (code >= (0x110000 >> 6)) {  // beyond U+10FFFF: the byte is not taken
                    good = false;
                    break;
                }
                ++i;
                if (code < 0x20 || (code >= (0xD800 >> 6) && code <= (0xDFFF >> 6))) {
                    good = false;  // below U+0800, or a surrogate
                    break;
                }
                continue;
            }
            ++i;
        }
        if (!good) {
            out->Append(kReplacementCharacter);
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out->Append(static_cast<Unit>(0xD800 + (code >> 10)));
            out->Append(static_cast<Unit>(0xDC00 + (code & 0x3FFu)));
        } else {
            out->Append(static_cast<Unit>(code));
        }
    }
}

// Splits the decoded text into entries by the rules at the top of this file.
void ParseEntries(Profile* profile) {
    const Unit* text = profile->text.data;
    uint32_t length = static_cast<uint32_t>(profile->text.length);
    uint32_t next = 0;
    bool havePreviousKey = false;  // a key line seen since the last header
    bool previousKeyNamed = false;
    while (next < length) {
        uint32_t start = next;
        while (next < length && !IsLineEnd(text[next])) ++next;
        uint32_t end = next;
        while (next < length && IsLineEnd(text[next])) ++next;
        while (start < end && IsBlank(text[start])) ++start;
        while (end > start && IsBlank(text[end - 1])) --end;
        if (start >= end) continue;

        Entry entry{};
        if (text[start] == '[') {
            uint32_t close = end - 1;
            while (close > start && text[close] != ']') --close;
            if (close > start) {
                uint32_t nameStart = start + 1;
                uint32_t nameEnd = close;
                while (nameStart < nameEnd && IsBlank(text[nameStart])) ++nameStart;
                while (nameEnd > nameStart && IsBlank(text[nameEnd - 1])) --nameEnd;
                entry.isSection = true;
                entry.nameStart = nameStart;
                entry.nameLength = EffectiveLength(text + nameStart, nameEnd - nameStart);
                profile->entries.Append(entry);
                havePreviousKey = false;
                continue;
            }
        }
        uint32_t equals = start;
        while (equals < end && text[equals] != '=') ++equals;
        uint32_t nameEnd = end;
        if (equals < end) {
            nameEnd = equals;
            while (nameEnd > start && IsBlank(text[nameEnd - 1])) --nameEnd;
            uint32_t valueStart = equals + 1;
            while (valueStart < end && IsBlank(text[valueStart])) ++valueStart;
            entry.hasValue = true;
            entry.valueStart = valueStart;
            entry.valueLength = EffectiveLength(text + valueStart, end - valueStart);
        }
        // An empty name as read (a NUL first still counts as a name here).
        if (nameEnd == start && havePreviousKey && !previousKeyNamed) continue;
        entry.nameStart = start;
        entry.nameLength = EffectiveLength(text + start, nameEnd - start);
        profile->entries.Append(entry);
        havePreviousKey = true;
        previousKeyNamed = entry.nameLength > 0;
    }
}

// Decodes the file's bytes into the profile's text and parses it. False when
// memory ran out.
bool DecodeProfile(const Buffer<uint8_t>& bytes, Profile* profile) {
    profile->exists = true;
    const uint8_t* b = bytes.data;
    size_t n = bytes.length;  // at most the largest file size, so every count below fits
    if (!profile->text.Reserve(n + 1)) return false;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        profile->encoding = Encoding::Utf8;
        DecodeUtf8(b + 3, n - 3, &profile->text);
    } else if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        bool little = b[0] == 0xFF;
        profile->encoding = little ? Encoding::Utf16Le : Encoding::Utf16Be;
        Unit* out = profile->text.data;
        size_t count = 0;
        for (size_t i = 2; i < n; i += 2) {
            if (i + 1 == n) {  // an odd last byte: the low half of a character, either way
                out[count++] = b[i];
                break;
            }
            Unit first = b[i];
            Unit second = b[i + 1];
            out[count++] = little ? static_cast<Unit>(first | (second << 8))
                                  : static_cast<Unit>((first << 8) | second);
        }
        profile->text.length = count;
    } else {
        profile->encoding = Encoding::Ansi;
        Unit* out = profile->text.data;
        for (size_t i = 0; i < n; ++i) out[i] = UnitFromAnsi(b[i]);
        profile->text.length = n;
    }
    if (profile->text.failed || profile->text.length > kLargestTextUnits) return false;
    ParseEntries(profile);
    return !profile->entries.failed;
}

void FlushMemoryFile();

// Forgets every kept file.
void ForgetKeptFiles() {
    memoryFile.dirty = nullptr;
    for (KeptFile& kept : keptFiles) {
        kept.used = false;
        kept.profile.text.Release();
        kept.profile.entries.Release();
        kept.profile.index.slots.Release();
        kept.path.Release();
    }
}

// The kept slot for path: the one holding it, else the least recently used.
// While the memory file is on every path names that one file, which has one slot.
KeptFile* SlotFor(const char* path, bool* holdsPath) {
    if (memoryFile.active) {
        *holdsPath = keptFiles[0].used;
        return &keptFiles[0];
    }
    KeptFile* oldest = &keptFiles[0];
    for (KeptFile& kept : keptFiles) {
        if (kept.used && std::strcmp(kept.path.data, path) == 0) {
            *holdsPath = true;
            return &kept;
        }
        if (!kept.used || (oldest->used && kept.lastUse < oldest->lastUse)) oldest = &kept;
    }
    *holdsPath = false;
    return oldest;
}

// The parsed file at path: kept from an earlier call while the file has not
// changed, otherwise read now. Null when the file is refused (too large or
// unreadable) or memory ran out.
KeptFile* OpenProfile(const char* path) {
    bool holdsPath = false;
    KeptFile* kept = SlotFor(path, &holdsPath);
    kept->lastUse = ++useCount;
    if (holdsPath) {
        FileIdentity now;
        IdentifyFile(path, &now);
        if (SameIdentity(now, kept->identity) && Settled(now)) return kept;
    }
    FlushMemoryFile();  // writes not yet in the memory file's bytes go there first
    kept->used = false;
    kept->profile.Reset();
    size_t pathLength = std::strlen(path);
    kept->path.Clear();
    kept->path.AppendMany(path, pathLength + 1);
    if (kept->path.failed) return nullptr;

    scratchBytes.Clear();
    ReadResult result = ReadFileBytes(path, &kept->identity, &scratchBytes);
    bool decoded = result == ReadResult::Read ? DecodeProfile(scratchBytes, &kept->profile)
                                              : result == ReadResult::Missing;
    TrimScratch();
    if (!decoded) return nullptr;
    kept->used = true;
    return kept;
}

// Converts a caller's ANSI text to units. leading and trailing remove blanks at that end.
bool ConvertCallerText(const char* text, bool leading, bool trailing, CallerText* out) {
    const char* start = text;
    const char* end = text + std::strlen(text);
    if (leading) {
        while (start < end && IsBlank(static_cast<uint8_t>(*start))) ++start;
    }
    if (trailing) {
        while (end > start && IsBlank(static_cast<uint8_t>(end[-1]))) --end;
    }
    size_t count = static_cast<size_t>(end - start);
    if (count > kLargestTextUnits) return false;
    Unit* units = out->inlineUnits;
    if (count > sizeof out->inlineUnits / sizeof out->inlineUnits[0]) {
        if (!out->longer.Reserve(count)) return false;
        units = out->longer.data;
    }
    for (size_t i = 0; i < count; ++i) units[i] = UnitFromAnsi(static_cast<uint8_t>(start[i]));
    out->data = units;
    out->length = count;
    return true;
}

bool NameMatches(const Unit* stored, uint32_t length, const CallerText& asked) {
    if (length != asked.length) return false;
    for (uint32_t i = 0; i < length; ++i) {
        if (FoldAscii(stored[i]) != FoldAscii(asked.data[i])) return false;
    }
    return true;
}

// A caller's ANSI name less its blanks at both ends, compared where it stands:
// most names are compared with few of the file's names, or none.
struct AskedName {
    const char* text;
    size_t length;
};

AskedName TrimmedName(const char* text) {
    const char* start = text;
    const char* end = text + std::strlen(text);
    while (start < end && IsBlank(static_cast<uint8_t>(*start))) ++start;
    while (end > start && IsBlank(static_cast<uint8_t>(end[-1]))) --end;
    return AskedName{start, static_cast<size_t>(end - start)};
}

bool NameMatches(const Unit* stored, uint32_t length, const AskedName& asked) {
    if (length != asked.length) return false;
    for (uint32_t i = 0; i < length; ++i) {
        Unit unit = UnitFromAnsi(static_cast<uint8_t>(asked.text[i]));
        if (FoldAscii(stored[i]) != FoldAscii(unit)) return false;
    }
    return true;
}

uint32_t HashName(const Unit* name, size_t length) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < length; ++i) hash = (hash ^ FoldAscii(name[i])) * 16777619u;
    return hash;
}

// The slot holding the first section of the name, or the empty slot where it would go.
size_t IndexSlot(const Profile& profile, const Unit* name, uint32_t length) {
    const SectionIndex& index = profile.index;
    size_t mask = index.slots.length - 1;
    size_t slot = HashName(name, length) & mask;
    for (;;) {
        uint32_t held = index.slots.data[slot];
        if (held == 0) return slot;
        const Entry& e = profile.entries.data[held - 1];
        if (e.nameLength == length) {
            uint32_t i = 0;
            const Unit* other = profile.text.data + e.nameStart;
            while (i < length && FoldAscii(other[i]) == FoldAscii(name[i])) ++i;
            if (i == length) return slot;
        }
        slot = (slot + 1) & mask;
    }
}

// Adds the section at entry unless an earlier one has its name.
void IndexSection(Profile* profile, size_t entry) {
    const Entry& e = profile->entries.data[entry];
    if (e.nameLength == 0) return;  // never looked up by name
    size_t slot = IndexSlot(*profile, profile->text.data + e.nameStart, e.nameLength);
    if (profile->index.slots.data[slot] != 0) return;
    profile->index.slots.data[slot] = static_cast<uint32_t>(entry + 1);
    ++profile->index.used;
}

// Builds the index of the sections there are, with room to grow. False when memory ran out.
bool BuildIndex(Profile* profile) {
    SectionIndex& index = profile->index;
    size_t sections = 0;
    for (size_t i = 0; i < profile->entries.length; ++i)
        sections += profile->entries.data[i].isSection;
    size_t size = 16;
    while (size < 2 * sections + 2) size *= 2;  // sections are far fewer than 2^31
    index.slots.Clear();
    if (!index.slots.Reserve(size)) return false;
    std::memset(index.slots.data, 0, size * sizeof(uint32_t));
    index.slots.length = size;
    index.used = 0;
    for (size_t i = 0; i < profile->entries.length; ++i) {
        if (profile->entries.data[i].isSection) IndexSection(profile, i);
    }
    index.valid = true;
    return true;
}

// The first section of the name: sets first..last (entry indices of its key
// lines, last exclusive) and the index of its header (-1 for the nameless
// section before the first header). False when there is none.
bool FindSection(Profile& profile, const CallerText& section, int64_t* header, size_t* first,
                 size_t* last) {
    SectionMemo& memo = profile.memo;
    bool memoFits = section.length <= sizeof memo.name / sizeof memo.name[0];
    if (memo.valid && memoFits && memo.nameLength == section.length) {
        uint32_t i = 0;
        while (i < memo.nameLength && memo.name[i] == FoldAscii(section.data[i])) ++i;
        if (i == memo.nameLength) {
            *header = memo.header, *first = memo.first, *last = memo.last;
            return memo.found;
        }
    }
    const Entry* entries = profile.entries.data;
    size_t count = profile.entries.length;
    int64_t found = -2;
    if (section.length == 0) {
        found = -1;
    } else if (count >= kIndexedEntries && (profile.index.valid || BuildIndex(&profile))) {
        size_t slot = IndexSlot(profile, section.data, static_cast<uint32_t>(section.length));
        uint32_t held = profile.index.slots.data[slot];
        if (held != 0) found = static_cast<int64_t>(held - 1);
    } else {
        for (size_t i = 0; i < count; ++i) {
            if (entries[i].isSection && NameMatches(profile.text.data + entries[i].nameStart,
                                                    entries[i].nameLength, section)) {
                found = static_cast<int64_t>(i);
                break;
            }
        }
    }
    size_t begin = 0;
    size_t end = 0;
    if (found != -2) {
        begin = static_cast<size_t>(found + 1);
        end = begin;
        while (end < count && !entries[end].isSection) ++end;
    }
    *header = found;
    *first = begin;
    *last = end;
    if (!memoFits) {
        memo.valid = false;  // it stays no other name's, for a write that keeps it up
    } else {
        memo.valid = true;
        memo.haveAsked = false;
        memo.nameLength = static_cast<uint32_t>(section.length);
        for (uint32_t i = 0; i < memo.nameLength; ++i) memo.name[i] = FoldAscii(section.data[i]);
        memo.found = found != -2;
        memo.header = found, memo.first = begin, memo.last = end;
    }
    return found != -2;
}

// FindSection for a caller's text as given (blanks at both ends removed).
// False also when the text cannot be converted, which sets *failed. Afterwards
// the section remembered, if any, is this one.
bool FindAskedSection(Profile& profile, const char* section, size_t* first, size_t* last,
                      bool* failed = nullptr) {
    SectionMemo& memo = profile.memo;
    if (memo.valid && memo.haveAsked && std::strcmp(memo.asked, section) == 0) {
        *first = memo.first, *last = memo.last;
        return memo.found;
    }
    CallerText name;
    if (!ConvertCallerText(section, true, true, &name)) {
        if (failed != nullptr) *failed = true;
        return false;
    }
    int64_t header;
    bool found = FindSection(profile, name, &header, first, last);
    size_t askedLength = std::strlen(section);
    if (name.length <= sizeof memo.name / sizeof memo.name[0] && askedLength < sizeof memo.asked) {
        std::memcpy(memo.asked, section, askedLength + 1);  // the memo is now this name's
        memo.haveAsked = true;
    }
    return found;
}

// The first key line of the name in first..last, or -1.
template <typename Name>
int64_t FindKey(const Profile& profile, const Name& key, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
        const Entry& e = profile.entries.data[i];
        if (NameMatches(profile.text.data + e.nameStart, e.nameLength, key))
            return static_cast<int64_t>(i);
    }
    return -1;
}

// Copies a value: a matching pair of quotes around it is removed, cut to
// capacity-1 characters (see the rules at the top). Returns the length.
template <typename Out, typename Convert>
uint32_t CopyEntry(const Unit* value, uint32_t length, Out* out, uint32_t capacity,
                   Convert convert) {
    if (capacity == 0) return 0;
    bool quoted = false;
    if (length >= 2 && (value[0] == '\'' || value[0] == '"') && value[length - 1] == value[0]) {
        quoted = true;
        ++value;
        --length;
    }
    uint32_t copied = length < capacity - 1 ? length : capacity - 1;
    for (uint32_t i = 0; i < copied; ++i) out[i] = convert(value[i]);
    if (quoted && capacity >= length && copied > 0) --copied;
    return copied;
}

// Reads a key's text as the string read does (capacity with the zero).
template <typename Out, typename Convert>
uint32_t ReadEntry(const char* path, const char* section, const char* key, const char* defaultText,
                   Out* out, uint32_t capacity, Convert convert) {
    ProfileLock lock;
    KeptFile* kept = OpenProfile(path);
    if (kept != nullptr) {
        Profile& profile = kept->profile;
        size_t first;
        size_t last;
        if (FindAskedSection(profile, section, &first, &last)) {
            int64_t index = FindKey(profile, TrimmedName(key), first, last);
            if (index >= 0 && profile.entries.data[index].hasValue) {
                const Entry& e = profile.entries.data[index];
                const Unit* value = profile.text.data + e.valueStart;
                return CopyEntry(value, e.valueLength, out, capacity, convert);
            }
        }
    }
    CallerText fallback;
    if (!ConvertCallerText(defaultText != nullptr ? defaultText : "", false, false, &fallback))
        return 0;
    uint32_t length = static_cast<uint32_t>(fallback.length);
    while (length > 1 && fallback.data[length - 1] == ' ') --length;  // keeps a first space
    return CopyEntry(fallback.data, length, out, capacity, convert);
}

// ---- Writing ---------------------------------------------------------------

// Writes every entry of a parsed file as the file's text, with new entries for
// the text written: what a rewrite writes, and the kept file after it.
void Serialise(const Profile& from, Profile* to) {
    to->exists = true;
    to->encoding = from.encoding;
    Buffer<Unit>& text = to->text;
    const Unit* t = from.text.data;
    auto lineEnd = [&text]() {
        text.Append('\r');
        text.Append('\n');
    };
    // Each entry gains at most four characters: '[', ']' or '=', and CR LF.
    if (from.entries.length > (SIZE_MAX - from.text.length) / 4 ||
        !text.Reserve(from.text.length + 4 * from.entries.length) ||
        !to->entries.Reserve(from.entries.length)) {
        return;
    }
    for (size_t i = 0; i < from.entries.length; ++i) {
        const Entry& e = from.entries.data[i];
        Entry out{};
        out.isSection = e.isSection;
        out.nameLength = e.nameLength;
        if (e.isSection) {
            if (out.nameLength > 0) {  // a nameless section has no header
                text.Append('[');
                out.nameStart = static_cast<uint32_t>(text.length);
                text.AppendMany(t + e.nameStart, out.nameLength);
                text.Append(']');
                lineEnd();
            }
        } else {
            out.nameStart = static_cast<uint32_t>(text.length);
            text.AppendMany(t + e.nameStart, out.nameLength);
            if (e.hasValue) {
                text.Append('=');
                out.hasValue = true;
                out.valueStart = static_cast<uint32_t>(text.length);
                out.valueLength = e.valueLength;
                text.AppendMany(t + e.valueStart, out.valueLength);
            }
            lineEnd();
        }
        to->entries.Append(out);
    }
}

// Inserts an entry before index; false when memory ran out.
bool InsertEntry(Profile* profile, size_t index, const Entry& entry) {
    Buffer<Entry>& entries = profile->entries;
    if (!entries.Room(1)) return false;
    bool atEnd = index == entries.length;  // no section follows it
    std::memmove(entries.data + index + 1, entries.data + index,
                 (entries.length - index) * sizeof(Entry));
    entries.data[index] = entry;
    ++entries.length;
    profile->memo.valid = false;
    // The index follows: later sections moved one on, and a new section joins it.
    SectionIndex& sections = profile->index;
    if (sections.valid) {
        for (size_t i = 0; !atEnd && i < sections.slots.length; ++i) {
            if (sections.slots.data[i] > index) ++sections.slots.data[i];
        }
        if (entry.isSection) {
            if (2 * (sections.used + 1) >= sections.slots.length) {
                sections.valid = false;  // rebuilt larger at the next look-up
            } else {
                IndexSection(profile, index);
            }
        }
    }
    return true;
}

// Adds a caller's ANSI text to the text of a parsed file; false when it would
// pass the limit of text positions or memory ran out.
bool AddAnsiText(Profile* profile, const char* ansi, size_t count, uint32_t* start) {
    if (count > kLargestTextUnits - profile->text.length) return false;
    *start = static_cast<uint32_t>(profile->text.length);
    if (count == 0) return !profile->text.failed;
    if (!profile->text.Room(count)) return false;
    Unit* out = profile->text.data + profile->text.length;
    for (size_t i = 0; i < count; ++i) out[i] = UnitFromAnsi(static_cast<uint8_t>(ansi[i]));
    profile->text.length += count;
    return !profile->text.failed;
}

// The names and value of one write, as the caller gave them, each less its
// leading blanks (which is how a new section or key is created); names are
// looked up without their trailing blanks too.
struct WriteTexts {
    const char* section;   // as given
    size_t sectionLength;  // as looked up
    AskedName createdSection;
    AskedName key;
    size_t createdKeyLength;
    AskedName value;
};

AskedName LessLeadingBlanks(const char* text) {
    while (*text != '\0' && IsBlank(static_cast<uint8_t>(*text))) ++text;
    return AskedName{text, std::strlen(text)};
}

WriteTexts TextsOfWrite(const char* section, const char* key, const char* text) {
    WriteTexts w{};
    w.section = section;
    w.sectionLength = TrimmedName(section).length;
    w.createdSection = LessLeadingBlanks(section);
    w.key = TrimmedName(key);
    w.createdKeyLength = LessLeadingBlanks(key).length;
    w.value = LessLeadingBlanks(text);
    return w;
}

// Whether a value in the file is the caller's text.
bool SameValue(const Unit* stored, uint32_t length, const AskedName& text) {
    if (length != text.length) return false;
    for (uint32_t i = 0; i < length; ++i) {
        if (stored[i] != UnitFromAnsi(static_cast<uint8_t>(text.text[i]))) return false;
    }
    return true;
}

enum class SetResult { Unchanged, Changed, Failed };

// Sets the key in the parsed file: in place, after the last key line of the
// first section of the name, or in a new section at the end.
SetResult SetInProfile(Profile* profile, const WriteTexts& w) {
    if (w.value.length > kLargestTextUnits) return SetResult::Failed;
    uint32_t newLength = static_cast<uint32_t>(w.value.length);
    size_t first = 0;
    size_t last = 0;
    bool failed = false;
    bool haveSection = FindAskedSection(*profile, w.section, &first, &last, &failed);
    if (failed) return SetResult::Failed;
    int64_t keyIndex = haveSection ? FindKey(*profile, w.key, first, last) : -1;
    if (keyIndex >= 0) {
        Entry& e = profile->entries.data[keyIndex];
        const Unit* old = profile->text.data + e.valueStart;
        if (e.hasValue && SameValue(old, e.valueLength, w.value)) {
            return SetResult::Unchanged;  // already holds the value: the file is left alone
        }
        uint32_t start;
        if (!AddAnsiText(profile, w.value.text, newLength, &start)) return SetResult::Failed;
        Entry& changed = profile->entries.data[keyIndex];
        changed.hasValue = true;
        changed.valueStart = start;
        changed.valueLength = newLength;
        return SetResult::Changed;
    }
    Entry key{};
    key.hasValue = true;
    key.nameLength = static_cast<uint32_t>(w.createdKeyLength);
    key.valueLength = newLength;
    if (!AddAnsiText(profile, w.key.text, key.nameLength, &key.nameStart) ||
        !AddAnsiText(profile, w.value.text, newLength, &key.valueStart)) {
        return SetResult::Failed;
    }
    // The section just looked up is the one remembered: it gains the key (or
    // comes to exist, unless its name as created keeps blanks and so differs).
    SectionMemo keep = profile->memo;
    if (haveSection) {
        if (!InsertEntry(profile, last, key)) return SetResult::Failed;
        if (keep.valid && keep.found && keep.last == last) {
            ++keep.last;
            profile->memo = keep;
        }
        return SetResult::Changed;
    }
    Entry section{};
    section.isSection = true;
    section.nameLength = static_cast<uint32_t>(w.createdSection.length);
    if (!AddAnsiText(profile, w.createdSection.text, section.nameLength, &section.nameStart) ||
        !InsertEntry(profile, profile->entries.length, section) ||
        !InsertEntry(profile, profile->entries.length, key)) {
        return SetResult::Failed;
    }
    if (keep.valid && !keep.found && w.createdSection.length == w.sectionLength) {
        keep.found = true;
        keep.header = static_cast<int64_t>(profile->entries.length - 2);
        keep.first = profile->entries.length - 1;
        keep.last = profile->entries.length;
        profile->memo = keep;
    }
    return SetResult::Changed;
}

void AppendUtf8(Buffer<uint8_t>* out, uint32_t c) {
    if (c < 0x80) {
        out->Append(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
        out->Append(static_cast<uint8_t>(0xC0 | (c >> 6)));
        out->Append(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->Append(static_cast<uint8_t>(0xE0 | (c >> 12)));
        out->Append(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out->Append(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
        out->Append(static_cast<uint8_t>(0xF0 | (c >> 18)));
        out->Append(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
        out->Append(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out->Append(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
}

bool EncodeUnits(const Buffer<Unit>& units, Encoding encoding, Buffer<uint8_t>* out) {
    // At most 3 bytes a unit, and the mark; the text is far below the limit of size_t / 3.
    if (!out->Reserve(units.length * 3 + 3)) return false;
    const Unit* u = units.data;
    size_t n = units.length;
    switch (encoding) {
        case Encoding::Ansi:
            for (size_t i = 0; i < n; ++i) out->data[i] = AnsiFromUnit(u[i]);
            out->length = n;
            break;
        case Encoding::Utf8:
            out->Append(0xEF), out->Append(0xBB), out->Append(0xBF);
            for (size_t i = 0; i < n; ++i) {
                uint32_t c = u[i];
                if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 &&
                    u[i + 1] <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00u);
                    ++i;
                } else if (c >= 0xD800 && c <= 0xDFFF) {
                    c = kReplacementCharacter;
                }
                AppendUtf8(out, c);
            }
            break;
        case Encoding::Utf16Le:
        case Encoding::Utf16Be: {
            bool little = encoding == Encoding::Utf16Le;
            out->Append(little ? 0xFF : 0xFE), out->Append(little ? 0xFE : 0xFF);
            for (size_t i = 0; i < n; ++i) {
                uint8_t low = static_cast<uint8_t>(u[i] & 0xFF);
                uint8_t high = static_cast<uint8_t>(u[i] >> 8);
                out->Append(little ? low : high);
                out->Append(little ? high : low);
            }
            break;
        }
    }
    return !out->failed;
}

// Replaces the file by bytes; sets the identity of what was written.
bool WriteFileBytes(const char* path, const Buffer<uint8_t>& bytes, FileIdentity* identity) {
    if (memoryFile.active) {
        memoryFile.bytes.Clear();
        memoryFile.bytes.AppendMany(bytes.data, bytes.length);
        memoryFile.exists = !memoryFile.bytes.failed;
        memoryFile.sizeClaimed = false;
        ++memoryFile.generation;
        IdentifyMemoryFile(identity);
        return memoryFile.exists;
    }
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.length) {
        ssize_t put = ::write(fd, bytes.data + done, bytes.length - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(put);
    }
    struct stat info;
    if (ok && ::fstat(fd, &info) == 0) {
        IdentityFromStat(info, identity);
    } else {
        ok = false;
    }
    if (::close(fd) != 0) ok = false;
    return ok;
}

// Rewrites the file from its kept form; the kept form becomes the file
// written. On failure the kept file is dropped, to be read again.
bool SaveKeptFile(const char* path, KeptFile* kept) {
    Profile& written = spareProfile;
    written.Reset();
    scratchBytes.Clear();
    Serialise(kept->profile, &written);
    if (!kept->profile.exists) written.encoding = Encoding::Ansi;  // a new file
    FileIdentity identity;
    bool ok = !written.text.failed && !written.entries.failed &&
              written.text.length <= kLargestTextUnits &&
              EncodeUnits(written.text, written.encoding, &scratchBytes) &&
              WriteFileBytes(path, scratchBytes, &identity);
    if (ok) {
        kept->identity = identity;
        kept->profile.exists = true;
        kept->profile.encoding = written.encoding;
        kept->profile.text.Swap(&written.text);
        kept->profile.entries.Swap(&written.entries);
        kept->profile.memo.valid = false;
        kept->profile.index.valid = false;
    } else {
        kept->used = false;
        if (memoryFile.dirty == kept) memoryFile.dirty = nullptr;
    }
    TrimScratch();
    return ok;
}

// Writes the memory file's bytes from the kept file that a write changed.
void FlushMemoryFile() {
    KeptFile* dirty = memoryFile.dirty;
    if (dirty == nullptr) return;
    memoryFile.dirty = nullptr;
    SaveKeptFile(dirty->path.data, dirty);
}

bool WriteEntry(const char* section, const char* key, const char* text, const char* path) {
    ProfileLock lock;
    KeptFile* kept = OpenProfile(path);
    if (kept == nullptr) return false;
    switch (SetInProfile(&kept->profile, TextsOfWrite(section, key, text))) {
        case SetResult::Unchanged:
            return true;
        case SetResult::Failed:
            kept->used = false;
            return false;
        case SetResult::Changed:
            break;
    }
    if (!memoryFile.active) return SaveKeptFile(path, kept);
    // The memory file is written when its bytes are next needed; the kept file
    // holds the change meanwhile, with a new identity.
    memoryFile.dirty = kept;
    memoryFile.exists = true;
    memoryFile.sizeClaimed = false;
    ++memoryFile.generation;
    IdentifyMemoryFile(&kept->identity);
    if (kept->profile.text.length > (1u << 20) + 4 * memoryFile.bytes.length) FlushMemoryFile();
    return true;
}

// Frees the kept files when the module that holds them is unloaded.
struct KeptFilesRelease {
    ~KeptFilesRelease() {
        ForgetKeptFiles();
        memoryFile.bytes.Release();
        scratchBytes.Release();
        spareProfile.text.Release();
        spareProfile.entries.Release();
    }
} keptFilesRelease;

}  // namespace

// ---------------------------------------------------------------------------
uint32_t PlatformProfileString(const char* section, const char* key, const char* defaultText,
                               char* buffer, uint32_t capacity, const char* path) {
    if (buffer == nullptr || capacity == 0) return 0;
    if (section == nullptr || key == nullptr || path == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    uint32_t length = ReadEntry(path, section, key, defaultText, buffer, capacity,
                                [](Unit u) { return static_cast<char>(AnsiFromUnit(u)); });
    buffer[length] = '\0';
    return length;
}

// ---------------------------------------------------------------------------
int32_t PlatformProfileInt(const char* section, const char* key, int32_t defaultValue,
                           const char* path) {
    if (section == nullptr || key == nullptr || path == nullptr) return defaultValue;
    Unit text[kIntegerTextCapacity];
    uint32_t length =
        ReadEntry(path, section, key, "", text, kIntegerTextCapacity, [](Unit u) { return u; });
    if (length == 0 || text[0] == 0) return defaultValue;
    uint32_t i = 0;
    while (i < length && text[i] <= ' ') ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t base = 10;
    if (i + 1 < length && text[i] == '0') {
        if (text[i + 1] == 'x') base = 16;
        if (text[i + 1] == 'o') base = 8;
        if (text[i + 1] == 'b') base = 2;
        if (base != 10) i += 2;
    }
    uint32_t value = 0;
    for (; i < length; ++i) {
        Unit c = text[i];
        uint32_t digit = 99;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'A' && c <= 'Z') digit = c - 'A' + 10u;
        if (c >= 'a' && c <= 'z') digit = c - 'a' + 10u;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// ---------------------------------------------------------------------------
bool PlatformProfileWrite(const char* section, const char* key, const char* text,
                          const char* path) {
    if (section == nullptr || key == nullptr || text == nullptr || path == nullptr) return false;
    return WriteEntry(section, key, text, path);
}

// ---- The memory file -------------------------------------------------------
namespace {

// Forgets every kept file; the buffers stay allocated for the next use (a fuzz
// run makes a memory file per input), and are freed with the module.
void DropKeptFiles() {
    for (KeptFile& kept : keptFiles) {
        kept.used = false;
        kept.profile.Reset();
    }
}

}  // namespace

void ProfileMemoryFileUse(const uint8_t* bytes, size_t size) {
    ProfileLock lock;
    memoryFile.active = true;
    memoryFile.dirty = nullptr;
    memoryFile.bytes.Clear();
    memoryFile.exists = bytes != nullptr;
    if (bytes != nullptr) memoryFile.bytes.AppendMany(bytes, size);
    if (memoryFile.bytes.failed) memoryFile.exists = false;
    memoryFile.sizeClaimed = false;
    memoryFile.readEveryCall = false;
    ++memoryFile.generation;
}

void ProfileMemoryFileReadAtEveryCall() {
    ProfileLock lock;
    memoryFile.readEveryCall = true;
}

void ProfileMemoryFileClaimSize(uint64_t size) {
    ProfileLock lock;
    FlushMemoryFile();
    memoryFile.sizeClaimed = true;
    memoryFile.claimedSize = size;
    ++memoryFile.generation;
}

const uint8_t* ProfileMemoryFileBytes(size_t* size) {
    ProfileLock lock;
    FlushMemoryFile();
    static const uint8_t kNoBytes = 0;  // an empty file has no buffer of its own, yet exists
    *size = memoryFile.exists ? memoryFile.bytes.length : 0;
    if (!memoryFile.exists) return nullptr;
    return memoryFile.bytes.data != nullptr ? memoryFile.bytes.data : &kNoBytes;
}

void ProfileMemoryFileStop() {
    ProfileLock lock;
    memoryFile.active = false;
    memoryFile.exists = false;
    memoryFile.dirty = nullptr;
    memoryFile.bytes.Clear();
    DropKeptFiles();
}

void ProfileForgetKeptFiles() {
    ProfileLock lock;
    FlushMemoryFile();
    DropKeptFiles();
}
