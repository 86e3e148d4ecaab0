// The transcript of observable events and the number formatting every output uses.
//
// Numbers are formatted by hand, never by printf, so that the native build and
// the Windows build (msvcrt) write the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

void AppendInt(std::string& out, int64_t value);
void AppendUint(std::string& out, uint64_t value);
// Four decimals, rounded half away from zero; never "-0.0000".
void AppendFloat4(std::string& out, double value);
// 0x and 8 upper-case hex digits.
void AppendHash32(std::string& out, uint32_t hash);
// 0x and 16 upper-case hex digits (native hashes).
void AppendHash64(std::string& out, uint64_t hash);
// The ped as the transcript names it: "player" for the player's current ped,
// the scenario's name for a named ped, otherwise the handle in decimal.
void AppendPed(std::string& out, int32_t handle);

struct Transcript {
    bool trace = false;               // native call lines are written too
    std::string text;                 // everything written to transcript.txt
    std::vector<std::string> events;  // event lines only (no native lines), for expect
};
extern Transcript transcript;

// Writes "t=<game time> <what>" as an event line.
void TranscriptEvent(const std::string& what);
// Writes "t=<game time> native ..." when tracing (never seen by expect).
void TranscriptTrace(const std::string& what);
