// The transcript of observable events and hand-written number formatting.
#include "sim/transcript.h"

#include "sim/game_world.h"

// Appends formatted values to a string the caller owns, and stamps finished lines with the world
// clock. Event and trace lines share one path into the running text, but only events also enter
// the separate list.
Transcript transcript;

void AppendUint(std::string& out, uint64_t value) {
    char digits[24];
    int count = 0;
    // Runs at least once, so zero gives "0"; digits come out lowest first and are reversed below.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) out.push_back(digits[--count]);
}

void AppendInt(std::string& out, int64_t value) {
    if (value < 0) {
        out.push_back('-');
        // Negating the lowest int64_t directly would overflow; adding 1 first gives 2^63 - 1, and
        // the unsigned + 1 restores 2^63.
        AppendUint(out, static_cast<uint64_t>(-(value + 1)) + 1);
    } else {
        AppendUint(out, static_cast<uint64_t>(value));
    }
}

void AppendFloat4(std::string& out, double value) {
    if (value != value) {
        out += "nan";
        return;
    }
    // Keeps the scaled value near 9.0e18 at most, within uint64_t, so the cast below is defined.
    // Large finite values therefore also print as infinite.
    if (value > 9.0e14 || value < -9.0e14) {
        out += value > 0 ? "inf" : "-inf";
        return;
    }
    const bool negative = value < 0;
    // For example, -1.23456 becomes 12346.1, truncates to 12346 and prints "-1.2346"; -0.00004
    // becomes 0.9, so units is 0 and the sign is dropped.
    const double scaled = (negative ? -value : value) * 10000.0 + 0.5;
    const uint64_t units = static_cast<uint64_t>(scaled);  // truncation of a positive value
    if (negative && units != 0) out.push_back('-');
    AppendUint(out, units / 10000);
    out.push_back('.');
    const uint64_t fraction = units % 10000;
    out.push_back(static_cast<char>('0' + fraction / 1000));
    out.push_back(static_cast<char>('0' + fraction / 100 % 10));
    out.push_back(static_cast<char>('0' + fraction / 10 % 10));
    out.push_back(static_cast<char>('0' + fraction % 10));
}

static void AppendHex(std::string& out, uint64_t value, int digits) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "0x";
    for (int i = digits - 1; i >= 0; --i) out.push_back(kHex[(value >> (4 * i)) & 15]);
}

void AppendHash32(std::string& out, uint32_t hash) { AppendHex(out, hash, 8); }
void AppendHash64(std::string& out, uint64_t hash) { AppendHex(out, hash, 16); }

void AppendPed(std::string& out, int32_t handle) {
    // Without the zero test, handle 0 would print as "player" whenever playerPed is 0.
    if (handle != 0 && handle == world.playerPed) {
        out += "player";
        return;
    }
    const Ped* ped = PedRecord(handle);
    if (ped != nullptr && !ped->name.empty()) {
        out += ped->name;
        return;
    }
    AppendInt(out, handle);
}

static void WriteLine(const std::string& what, bool event) {
    std::string line = "t=";
    AppendUint(line, world.clock);
    line.push_back(' ');
    line += what;
    transcript.text += line;
    transcript.text.push_back('\n');
    // The stored event has its time prefix but no newline.
    if (event) transcript.events.push_back(line);
}

void TranscriptEvent(const std::string& what) { WriteLine(what, true); }

void TranscriptTrace(const std::string& what) {
    if (transcript.trace) WriteLine(what, false);
}
