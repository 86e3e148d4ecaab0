// Writes a seeded random table of odd INI files and profile calls, in the case-file format of
// profile_case_runner.h, for the differential test against Wine's kernel32.
//
//   generate_cases SEED COUNT
//
// The same seed gives the same table on every machine: the generator uses its
// own random numbers and nothing of the standard library's distributions. Each
// case makes a file (ANSI, UTF-8 with its mark, UTF-16 either way with its
// mark, or UTF-16 without a mark, which reads as ANSI with NULs) from lines
// that mix section headers, keys, comments and damaged lines, ended by CR LF,
// LF, CR or a mixture, with blanks, invalid UTF-8, NULs, duplicate sections and
// keys and now and then a long line; then reads and writes names from the same
// small pool (so they hit and miss), and dumps the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// splitmix64: small, and the same everywhere.
struct Random {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }
    bool Chance(uint32_t percent) { return Below(100) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(static_cast<uint32_t>(items.size()))];
    }
};

enum class Kind { Ansi, Utf8, Utf16Le, Utf16Be, Utf16NoMark };

// A text of the file, as 16-bit characters; encoded at the end.
using Text = std::u16string;

std::string Escape(const std::string& bytes) {
    if (bytes.empty()) return "\\e";
    std::string out;
    char hex[8];
    for (unsigned char c : bytes) {
        if (c == ' ') {
            out += "\\s";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c > 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

const std::vector<std::string> kBaseNames = {"A",   "a",    "B",         "Sec", "K",         "k",
                                             "key", "Wolf", "MaxHealth", "x y", "\xC9t\xE9", "Q"};
const std::vector<std::string> kBlanks = {"", "", "", " ", "  ", "\t", " \t", "\x0B", "\x0C"};
const std::vector<std::string> kValues = {
    "1",   "42", "-5",       "0x1F",        "12abc", "  7 ", "\"q\"", "'s'", "\"mis'", "",
    "v v", "+3", "\xE9\xFC", "99999999999", "=",     "a=b",  "[x]",   "\"",  " "};

// A name as a caller would give it: from the pool, with blanks around it now and then.
// Names that break the lines of the file when written: '=', brackets, a comment mark, line ends.
const std::vector<std::string> kBreakingNames = {"k=x", "[x]",    ";c",        "a]b",
                                                 "[z",  "p\r\nq", "e\x80\x9D", "\x81"};
const std::vector<std::string> kBreakingValues = {"a\r\nb=c",  "x\n[S]",   "\r",
                                                  "v\x80\x8D", "\x9F\xA0", "l\nk=9"};

std::string CallerName(Random& r) {
    std::string name = r.Chance(4) ? r.Pick(kBreakingNames) : r.Pick(kBaseNames);
    if (r.Chance(20)) name = r.Pick(kBlanks) + name;
    if (r.Chance(25)) name += r.Pick(kBlanks);
    if (r.Chance(4)) name = "";
    return name;
}

std::string CallerValue(Random& r) {
    std::string value = r.Chance(5) ? r.Pick(kBreakingValues) : r.Pick(kValues);
    if (r.Chance(15)) value = r.Pick(kBlanks) + value;
    if (r.Chance(15)) value += r.Pick(kBlanks);
    if (r.Chance(3)) value = std::string(1 + r.Below(400), 'v');
    return value;
}

// Characters beyond ASCII that a file may hold, by kind of file.
void AppendOddCharacter(Random& r, Kind kind, Text* text, std::vector<std::string>* rawUtf8) {
    static const std::vector<char16_t> kWide = {0x00E9, 0x0100, 0xFF39, 0xFF41, 0x2212, 0x20AC,
                                                0x4E2D, 0x00A0, 0x3000, 0xFFFD, 0x0081, 0x0152};
    switch (kind) {
        case Kind::Ansi:
        case Kind::Utf16NoMark:
            text->push_back(static_cast<char16_t>(0x80 + r.Below(0x80)));  // a byte
            break;
        case Kind::Utf8:
            if (r.Chance(50)) {
                static const std::vector<std::string> kInvalid = {
                    "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC0\xAF", "\x80",
                    "\xFF",         "\xE2\x82",     "\xF0\x9F\x98",     "\xC3",     "\xF5\x80"};
                rawUtf8->push_back(r.Pick(kInvalid));
                text->push_back(0xF000);  // marks where the raw bytes go
            } else if (r.Chance(20)) {
                text->push_back(0xD83D), text->push_back(0xDE00);
            } else {
                text->push_back(r.Pick(kWide));
            }
            break;
        case Kind::Utf16Le:
        case Kind::Utf16Be:
            if (r.Chance(10)) {
                text->push_back(static_cast<char16_t>(0xD800 + r.Below(0x800)));  // lone or paired
            } else {
                text->push_back(r.Pick(kWide));
            }
            break;
    }
}

// One name or value in the file, with what a player's editor might leave in it.
void AppendFileWord(Random& r, Kind kind, const std::string& word, Text* text,
                    std::vector<std::string>* rawUtf8) {
    for (unsigned char c : word) text->push_back(c < 0x80 ? c : static_cast<char16_t>(c));
    if (r.Chance(8)) AppendOddCharacter(r, kind, text, rawUtf8);
    if (r.Chance(3)) text->push_back(0);  // a NUL
}

void AppendBlanks(Random& r, Text* text) {
    if (!r.Chance(25)) return;
    for (unsigned char c : r.Pick(kBlanks)) text->push_back(c);
}

void AppendLineEnd(Random& r, uint32_t style, Text* text) {
    uint32_t pick = style < 3 ? style : r.Below(3);
    if (r.Chance(5)) pick = 3;  // a blank line
    switch (pick) {
        case 0:
            *text += u"\r\n";
            break;
        case 1:
            *text += u"\n";
            break;
        case 2:
            *text += u"\r";
            break;
        default:
            *text += u"\r\n\r\n";
            break;
    }
}

// The file's lines as 16-bit text; rawUtf8 gets the invalid byte runs of a UTF-8 file, in order.
Text MakeFileText(Random& r, Kind kind, std::vector<std::string>* rawUtf8) {
    Text text;
    uint32_t lines = r.Below(14);
    uint32_t style = r.Below(5);  // 0 CR LF, 1 LF, 2 CR, else mixed
    for (uint32_t i = 0; i < lines; ++i) {
        AppendBlanks(r, &text);
        uint32_t shape = r.Below(100);
        std::string name = r.Pick(kBaseNames);
        if (shape < 25) {
            text += u"[";
            AppendBlanks(r, &text);
            AppendFileWord(r, kind, name, &text, rawUtf8);
            AppendBlanks(r, &text);
            if (r.Chance(90)) text += u"]";
            if (r.Chance(8)) text += u"] x";
        } else if (shape < 80) {
            AppendFileWord(r, kind, name, &text, rawUtf8);
            AppendBlanks(r, &text);
            text += u"=";
            AppendBlanks(r, &text);
            std::string value = r.Pick(kValues);
            if (r.Chance(3)) value = std::string(200 + r.Below(3000), 'L');
            AppendFileWord(r, kind, value, &text, rawUtf8);
        } else if (shape < 88) {
            text += u";";
            AppendFileWord(r, kind, "comment " + name, &text, rawUtf8);
        } else if (shape < 93) {
            AppendFileWord(r, kind, name, &text, rawUtf8);  // a key without '='
        } else if (shape < 96) {
            text += u"=";
            AppendFileWord(r, kind, r.Pick(kValues), &text, rawUtf8);
        } else {
            text += u"[]";
        }
        AppendBlanks(r, &text);
        if (i + 1 < lines || r.Chance(70)) AppendLineEnd(r, style, &text);
    }
    return text;
}

std::string EncodeFile(Kind kind, const Text& text, const std::vector<std::string>& rawUtf8) {
    std::string bytes;
    size_t raw = 0;
    switch (kind) {
        case Kind::Ansi:
            for (char16_t c : text) bytes += static_cast<char>(c & 0xFF);
            break;
        case Kind::Utf8:
            bytes = "\xEF\xBB\xBF";
            for (size_t i = 0; i < text.size(); ++i) {
                uint32_t c = text[i];
                if (c == 0xF000) {  // where the next invalid run goes
                    if (raw < rawUtf8.size()) bytes += rawUtf8[raw++];
                    continue;
                }
                if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
                }
                if (c < 0x80) {
                    bytes += static_cast<char>(c);
                } else if (c < 0x800) {
                    bytes += static_cast<char>(0xC0 | (c >> 6));
                    bytes += static_cast<char>(0x80 | (c & 0x3F));
                } else if (c < 0x10000) {
                    bytes += static_cast<char>(0xE0 | (c >> 12));
                    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    bytes += static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    bytes += static_cast<char>(0xF0 | (c >> 18));
                    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    bytes += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            break;
        case Kind::Utf16Le:
        case Kind::Utf16Be:
        case Kind::Utf16NoMark: {
            bool big = kind == Kind::Utf16Be;
            if (kind == Kind::Utf16Le) bytes = "\xFF\xFE";
            if (big) bytes = "\xFE\xFF";
            for (char16_t c : text) {
                char low = static_cast<char>(c & 0xFF);
                char high = static_cast<char>(c >> 8);
                bytes += big ? high : low;
                bytes += big ? low : high;
            }
            break;
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_cases SEED COUNT\n");
        return 2;
    }
    Random r{std::strtoull(argv[1], nullptr, 10)};
    long count = std::strtol(argv[2], nullptr, 10);
    std::string out =
        "# Generated by generate_cases " + std::string(argv[1]) + " " + std::string(argv[2]) + "\n";
    for (long c = 0; c < count; ++c) {
        char name[32];
        std::snprintf(name, sizeof name, "g%05ld", c);
        out += "case " + std::string(name) + "\n";
        uint32_t k = r.Below(100);
        Kind kind = k < 40   ? Kind::Ansi
                    : k < 65 ? Kind::Utf8
                    : k < 80 ? Kind::Utf16Le
                    : k < 90 ? Kind::Utf16Be
                             : Kind::Utf16NoMark;
        if (!r.Chance(8)) {
            std::vector<std::string> raw;
            Text text = MakeFileText(r, kind, &raw);
            out += "file " + Escape(EncodeFile(kind, text, raw)) + "\n";
        }
        uint32_t ops = 1 + r.Below(8);
        for (uint32_t i = 0; i < ops; ++i) {
            uint32_t op = r.Below(100);
            std::string section = Escape(CallerName(r));
            std::string key = Escape(CallerName(r));
            if (op < 25) {
                out += "int " + section + " " + key + " " +
                       std::to_string(static_cast<int>(r.Below(200)) - 100) + "\n";
            } else if (op < 55) {
                static const std::vector<uint32_t> kSizes = {1, 2, 3, 5, 8, 30, 48, 300, 4000};
                out += "str " + section + " " + key + " " + Escape(CallerValue(r)) + " " +
                       std::to_string(r.Pick(kSizes)) + "\n";
            } else {
                out += "write " + section + " " + key + " " + Escape(CallerValue(r)) + "\n";
                if (r.Chance(30)) out += "dump\n";
            }
        }
        out += "dump\nend\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
