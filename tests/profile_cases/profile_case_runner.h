// Reads the private-profile case table and runs it through a given set of profile functions.
//
// Case file: one directive a line; '#' starts a comment line; tokens are
// separated by single spaces and unescaped (\s space, \t, \r, \n, \\, \xHH,
// \e the empty text).
//
//   case NAME                      starts a case; its file is WORK/NAME.ini, removed first
//   file TEXT                      appends TEXT to the file's starting content
//   filerepeat COUNT TEXT          appends TEXT COUNT times
//   (no file line: the case starts without a file)
//   int SECTION KEY DEFAULT        integer read
//   str SECTION KEY DEFAULT SIZE   string read into a buffer of SIZE bytes
//   write SECTION KEY TEXT         write
//   dump                           the file's bytes now
//   pause MILLISECONDS             waits (a file older than 2.1 s is kept between calls)
//   elapsed                        milliseconds since the case's file was made or the last
//                                  elapsed (for benchmarks: its result varies)
//   end                            ends the case
//
// Output: "case NAME", then one line per operation: the directive as written,
// " -> " and the result (int: the value; str: the count and the buffer's text,
// escaped and quoted; write: 1 or 0; dump: "none", or the escaped bytes, or
// for files over kDumpLimit bytes their size, FNV-1a hash and both ends).
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

struct ProfileCaseApi {
    int32_t (*readInt)(const char* section, const char* key, int32_t def, const char* path);
    uint32_t (*readString)(const char* section, const char* key, const char* def, char* buffer,
                           uint32_t capacity, const char* path);
    bool (*write)(const char* section, const char* key, const char* text, const char* path);
};

constexpr size_t kDumpLimit = 4096;

inline void CasePause(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

inline std::string UnescapeCaseToken(const std::string& token) {
    std::string out;
    for (size_t i = 0; i < token.size(); ++i) {
        char c = token[i];
        if (c != '\\' || i + 1 >= token.size()) {
            out += c;
            continue;
        }
        char e = token[++i];
        switch (e) {
            case 's':
                out += ' ';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 'e':
                break;
            case 'x':
                if (i + 2 < token.size()) {
                    out += static_cast<char>(
                        std::strtoul(token.substr(i + 1, 2).c_str(), nullptr, 16));
                    i += 2;
                }
                break;
            default:
                out += e;
                break;
        }
    }
    return out;
}

inline std::string EscapeCaseBytes(const std::string& bytes) {
    std::string out;
    char hex[8];
    for (unsigned char c : bytes) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

inline std::vector<std::string> SplitCaseLine(const std::string& line) {
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        tokens.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

inline bool ReadCaseFileBytes(const std::string& path, std::string* bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    bytes->clear();
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->append(chunk, n);
    std::fclose(f);
    return true;
}

inline std::string DescribeCaseFile(const std::string& path) {
    std::string bytes;
    if (!ReadCaseFileBytes(path, &bytes)) return "none";
    if (bytes.size() <= kDumpLimit) return "\"" + EscapeCaseBytes(bytes) + "\"";
    uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
    char head[64];
    std::snprintf(head, sizeof head, "size %zu fnv1a %08X ", bytes.size(), hash);
    return std::string(head) + "\"" + EscapeCaseBytes(bytes.substr(0, 200)) + "\" ... \"" +
           EscapeCaseBytes(bytes.substr(bytes.size() - 200)) + "\"";
}

// Runs every case of casesPath with its file in workFolder; appends the report
// to output. False when the case file cannot be read.
inline bool RunProfileCases(const char* casesPath, const char* workFolder, char separator,
                            const ProfileCaseApi& api, std::string* output) {
    std::string table;
    if (!ReadCaseFileBytes(casesPath, &table)) return false;
    std::string iniPath;
    std::string content;
    bool haveFile = false;
    bool started = false;
    auto mark = std::chrono::steady_clock::now();
    size_t pos = 0;
    while (pos < table.size()) {
        size_t eol = table.find('\n', pos);
        if (eol == std::string::npos) eol = table.size();
        std::string line = table.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> t = SplitCaseLine(line);
        const std::string& op = t[0];
        auto start = [&]() {
            if (started) return;
            started = true;
            std::remove(iniPath.c_str());
            if (haveFile) {
                FILE* f = std::fopen(iniPath.c_str(), "wb");
                if (f != nullptr) {
                    std::fwrite(content.data(), 1, content.size(), f);
                    std::fclose(f);
                }
            }
            mark = std::chrono::steady_clock::now();
        };
        if (op == "case" && t.size() >= 2) {
            iniPath = std::string(workFolder) + separator + t[1] + ".ini";
            content.clear();
            haveFile = false;
            started = false;
            *output += "case " + t[1] + "\n";
        } else if (op == "file" && t.size() >= 2) {
            for (size_t i = 1; i < t.size(); ++i)
                content += (i > 1 ? " " : "") + UnescapeCaseToken(t[i]);
            haveFile = true;
        } else if (op == "filerepeat" && t.size() >= 3) {
            std::string piece = UnescapeCaseToken(t[2]);
            long count = std::strtol(t[1].c_str(), nullptr, 10);
            for (long i = 0; i < count; ++i) content += piece;
            haveFile = true;
        } else if (op == "int" && t.size() == 4) {
            start();
            int32_t def = static_cast<int32_t>(std::strtol(t[3].c_str(), nullptr, 10));
            int32_t v = api.readInt(UnescapeCaseToken(t[1]).c_str(),
                                    UnescapeCaseToken(t[2]).c_str(), def, iniPath.c_str());
            *output += line + " -> " + std::to_string(v) + "\n";
        } else if (op == "str" && t.size() == 5) {
            start();
            uint32_t size = static_cast<uint32_t>(std::strtoul(t[4].c_str(), nullptr, 10));
            std::vector<char> buffer(size + 1, '\x7F');
            uint32_t n = api.readString(
                UnescapeCaseToken(t[1]).c_str(), UnescapeCaseToken(t[2]).c_str(),
                UnescapeCaseToken(t[3]).c_str(), buffer.data(), size, iniPath.c_str());
            std::string text = size > 0 ? std::string(buffer.data()) : std::string();
            *output += line + " -> " + std::to_string(n) + " \"" + EscapeCaseBytes(text) + "\"\n";
        } else if (op == "write" && t.size() == 4) {
            start();
            bool ok = api.write(UnescapeCaseToken(t[1]).c_str(), UnescapeCaseToken(t[2]).c_str(),
                                UnescapeCaseToken(t[3]).c_str(), iniPath.c_str());
            *output += line + " -> " + (ok ? "1" : "0") + "\n";
        } else if (op == "pause" && t.size() == 2) {
            start();
            CasePause(static_cast<uint32_t>(std::strtoul(t[1].c_str(), nullptr, 10)));
            *output += line + "\n";
        } else if (op == "elapsed") {
            start();
            auto now = std::chrono::steady_clock::now();
            long long ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(now - mark).count();
            mark = now;
            *output += "elapsed -> " + std::to_string(ms) + " ms\n";
        } else if (op == "dump") {
            start();
            *output += "dump -> " + DescribeCaseFile(iniPath) + "\n";
        } else if (op == "end") {
            start();
            std::remove(iniPath.c_str());
        } else {
            *output += "bad directive: " + line + "\n";
        }
    }
    return true;
}
