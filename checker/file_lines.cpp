// The INI checker's view of the file's text: decoding, binary detection and the lines as the
// profile reader splits them.
#include <cstdint>
#include <string>
#include <vector>

#include "checker/check_parts.h"

namespace {

// Turns the raw bytes of an INI file into text, then into numbered header and key lines that the
// findings can point at. A caller decodes first, tests the decoded text for control characters,
// then splits it, since UTF-16 bytes would otherwise look binary because of their zero halves. One
// set of blanks serves both the trimming and the binary test, so a character that gets trimmed
// never counts as binary. Lookups return pointers into the caller's vector of lines, and a
// separate pass makes file text printable before it is quoted in a report.
bool IsBlank(unsigned char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20; }

// The leading byte carries the length and top bits, and each later byte carries six more: 0x20AC
// becomes E2 82 AC. Surrogate halves are not refused here, so the caller must join or replace them
// first.
void AppendUtf8(uint32_t c, std::string* out) {
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (c >> 18)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Trimmed(const std::string& text) {
    size_t a = 0;
    size_t b = text.size();
    while (a < b && IsBlank(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && IsBlank(static_cast<unsigned char>(text[b - 1]))) --b;
    return text.substr(a, b - a);
}

}  // namespace

// Both strings must end together: "Press" against "PressGroup" agrees for five characters, then
// fails because b still has a 'G'.
bool SameName(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (FoldAsciiUpper(a[i]) != FoldAsciiUpper(b[i])) return false;
    }
    return i == a.size() && b[i] == '\0';
}

std::string DecodedText(const char* bytes, size_t count) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (count >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
        return std::string(bytes + 3, count - 3);
    if (count >= 2 &&
        ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        const bool little = byte(0) == 0xFF;
        std::string text;
        uint32_t high = 0;  // a pending first half of a surrogate pair
        for (size_t i = 2; i < count; i += 2) {
            const uint32_t lo = byte(i);
            // An odd last byte is paired with zero, so the read stays inside the buffer.
            const uint32_t hi = i + 1 < count ? byte(i + 1) : 0;
            const uint32_t unit = little ? (lo | (hi << 8)) : ((lo << 8) | hi);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // Two first halves in a row: the earlier one can no longer be completed and
                // becomes '?', while the new one waits for its partner.
                if (high != 0) text.push_back('?');
                high = unit;
                continue;
            }
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                if (high != 0) {
                    // Each half gives ten bits: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    AppendUtf8(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), &text);
                } else {
                    text.push_back('?');
                }
                high = 0;
                continue;
            }
            if (high != 0) text.push_back('?');
            high = 0;
            AppendUtf8(unit, &text);
        }
        if (high != 0) text.push_back('?');
        return text;
    }
    return std::string(bytes, count);
}

bool HoldsBinary(const std::string& text) {
    for (char ch : text) {
        // Unsigned, because bytes from 0x80 up would be negative in a signed char and pass for
        // control characters.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 && !IsBlank(c)) return true;
        if (c == 0x7F) return true;
    }
    return false;
}

std::vector<FileLine> SplitLines(const std::string& text) {
    std::vector<FileLine> lines;
    size_t next = 0;
    int number = 1;
    while (next < text.size()) {
        size_t start = next;
        while (next < text.size() && text[next] != '\r' && text[next] != '\n') ++next;
        size_t end = next;
        int lineNumber = number;
        while (next < text.size() && (text[next] == '\r' || text[next] == '\n')) {
            if (text[next] == '\n' || next + 1 >= text.size() || text[next + 1] != '\n') ++number;
            ++next;
        }
        std::string line = Trimmed(text.substr(start, end - start));
        if (line.empty()) continue;
        FileLine entry{false, false, std::string(), std::string(), lineNumber};
        if (line[0] == '[') {
            // Searching from the end makes "[A] x]" a section named "A] x". A line with '[' but no
            // ']' falls through and is kept as a key line.
            size_t close = line.rfind(']');
            if (close != std::string::npos && close > 0) {
                entry.isSection = true;
                entry.name = Trimmed(line.substr(1, close - 1));
                lines.push_back(entry);
                continue;
            }
        }
        // The first '=' divides the line, so "A = b = c" has the name "A" and the value "b = c".
        // Comments pass through here too: ";x=1" is kept as a key named ";x".
        size_t equals = line.find('=');
        size_t nameEnd = equals == std::string::npos ? line.size() : equals;
        while (nameEnd > 0 && IsBlank(static_cast<unsigned char>(line[nameEnd - 1]))) --nameEnd;
        entry.hasEquals = equals != std::string::npos;
        entry.name = line.substr(0, nameEnd);
        if (entry.hasEquals) entry.value = Trimmed(line.substr(equals + 1));
        lines.push_back(entry);
    }
    return lines;
}

// The pointer refers to an element of lines, so it holds only while that vector lives unchanged.
// Keys above the first header are never matched.
const FileLine* LineOf(const std::vector<FileLine>& lines, const char* section, const char* key) {
    bool inFirst = false;
    bool sectionSeen = false;
    for (const FileLine& line : lines) {
        if (line.isSection) {
            // The next header ends the search even if it repeats the same name, so keys in a
            // second section of that name are not found.
            if (inFirst) return nullptr;
            inFirst = !sectionSeen && SameName(line.name, section);
            if (inFirst) sectionSeen = true;
            continue;
        }
        if (inFirst && SameName(line.name, key)) return &line;
    }
    return nullptr;
}

bool IsCommentLine(const FileLine& line) {
    return !line.isSection && !line.name.empty() && (line.name[0] == ';' || line.name[0] == '#');
}

// ---------------------------------------------------------------------------
// Printable characters only: ASCII 0x20..0x7E, and well-formed UTF-8 sequences of
// characters from U+00A0 on; a tab shows as a blank, anything else as '?'.
std::string Shown(const std::string& text, size_t most) {
    std::string out;
    size_t shown = 0;
    size_t i = 0;
    while (i < text.size()) {
        // Tested before the next character is taken, so text of exactly `most` characters gets no
        // dots. The limit counts characters, not bytes.
        if (shown == most) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        ++shown;
        if (c == '\t') {
            out.push_back(' ');
            ++i;
            continue;
        }
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
        bool good = length != 0 && i + length <= text.size();
        // The shift leaves the lead byte's own bits: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
        // 0x29 gives 0xE9.
        uint32_t code = good ? (c & (0x7F >> length)) : 0;
        for (size_t k = 1; good && k < length; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[i + k]);
            good = (t & 0xC0) == 0x80;
            code = (code << 6) | (t & 0x3F);
        }
        // The lower bounds refuse characters written in more bytes than they need and, for two
        // bytes, the control characters 0x80 to 0x9F.
        const uint32_t lowest = length == 2 ? 0xA0 : length == 3 ? 0x800 : 0x10000;
        // The byte order mark, the line and paragraph separators and the direction controls are
        // refused too, as they could break or reorder a report line.
        good = good && code >= lowest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) &&
               code != 0xFEFF && !(code >= 0x2028 && code <= 0x202E);
        if (good) {
            out.append(text, i, length);
            i += length;
        } else {
            // Only one byte is skipped, so a good character right after a broken sequence is still
            // shown; a refused three-byte character gives three '?'.
            out.push_back('?');
            ++i;
        }
    }
    return out;
}
