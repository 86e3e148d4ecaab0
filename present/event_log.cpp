// The event log: one appended line per named event in Fenmarrow.log.
#include "config/config.h"
#include "config/decimal_text.h"
#include "game/natives.h"
#include "platform/platform.h"
#include "present/present.h"

namespace {

constexpr int kLogLineMaxCharacters = kLogLineCapacity - 1;  // 511

// The line being built; it keeps the last line afterwards and nobody reads it.
char logLine[kLogLineCapacity];

// Appends one character under the length rule: only while the line holds at
// most 510 characters, so that it never grows past 511.
void PutLogCharacter(char* line, int* length, char character) {
    if (*length > kLogLineMaxCharacters - 1) {
        return;
    }
    line[*length] = character;
    *length += 1;
}

// Appends the characters of a zero-terminated text (nothing for null).
void PutLogText(char* line, int* length, const char* text) {
    if (text == nullptr) {
        return;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if (*length > kLogLineMaxCharacters - 1) {
            return;  // the rest of the text cannot go in either
        }
        PutLogCharacter(line, length, *p);
    }
}

// Appends the decimal digits of an unsigned value, most significant first.
void PutLogUnsigned(char* line, int* length, uint32_t value) {
    char text[kDecimalCapacity];
    FormatUnsignedDecimal(value, text);
    PutLogText(line, length, text);
}

// Appends a signed value: zero and every negative value are written as "0".
void PutLogValue(char* line, int* length, int32_t value) {
    PutLogUnsigned(line, length, value > 0 ? static_cast<uint32_t>(value) : 0u);
}

}  // namespace

// Builds "time=T event=NAME a=A b=B c=C" CR LF into line (kLogLineCapacity
// bytes, zero-filled first) under the 511-character rule. Returns the number
// of characters, which are the bytes to write.
int BuildLogLine(char* line, uint32_t time, const char* name, int32_t a, int32_t b, int32_t c) {
    for (int i = 0; i < kLogLineCapacity; ++i) {
        line[i] = '\0';
    }
    int length = 0;
    PutLogText(line, &length, "time=");
    PutLogUnsigned(line, &length, time);
    PutLogText(line, &length, " event=");
    PutLogText(line, &length, name);
    PutLogText(line, &length, " a=");
    PutLogValue(line, &length, a);
    PutLogText(line, &length, " b=");
    PutLogValue(line, &length, b);
    PutLogText(line, &length, " c=");
    PutLogValue(line, &length, c);
    PutLogCharacter(line, &length, '\r');
    PutLogCharacter(line, &length, '\n');
    return length;
}

// Appends one event line to the log: opened, appended to and closed per line,
// so another program may read the file meanwhile. Called for every notable
// step; does nothing when the log is switched off or its path is not built.
void LogEvent(const char* name, int32_t a, int32_t b, int32_t c) {
    if (settings.Debug.WriteLog == 0 || LogPath[0] == '\0') {
        return;
    }
    const int length = BuildLogLine(logLine, GameTimer(), name, a, b, c);
    const PlatformFile file = PlatformOpenForAppend(LogPath);
    if (file == kPlatformNoFile) {
        return;  // the line is lost; the next call tries again
    }
    PlatformSeekToEnd(file);
    PlatformWrite(file, logLine, static_cast<uint32_t>(length));
    PlatformClose(file);
}
