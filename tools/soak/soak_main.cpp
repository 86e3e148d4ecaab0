// fenmarrow-soak: plays a scenario like `fenmarrow-sim run` and checks the world after every frame.
//
//   fenmarrow-soak SCENARIO --out DIR [--vanish NAME --before N] [--quiet]
//
// After every frame: the player's health inside [0, its maximum]; every meter
// in Fenmarrow.save inside [0, its maximum] and the saved health inside
// [0, Wolf.MaxHealth]; the needs panel's fills inside their tracks, its
// health bar equal to the player's health and its other bars equal to the
// meters saved in the same frame; the stance events in a valid
// order; no message on screen longer than 5,500 ms after it was shown (plus
// the frame and the longest wait inside a command); Fenmarrow.log only ever
// growing, by whole well-formed lines.
//
// --vanish NAME --before N makes the scenario's ped NAME stop existing just
// before the N-th native call that names it, to test searches that meet a ped
// that vanishes between two natives.
//
// Exit code: the scenario's own (0, 1, 2, 3, 4), or 5 when a check failed.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/config.h"
#include "platform/platform.h"
#include "platform/sim_os.h"
#include "sim/command_line.h"
#include "sim/game_world.h"
#include "sim/natives.h"
#include "sim/observers.h"
#include "sim/runner.h"
#include "sim/scenario_parser.h"

namespace {

constexpr int kCheckFailedExit = 5;
constexpr uint32_t kMessageMs = 5500;
// The longest wait inside a command in a world whose models and dictionaries
// load on the next frame: the restore's 650 ms and 120 ms, and a frame each.
constexpr uint32_t kCommandWaitAllowanceMs = 900;
constexpr int kMaxReports = 20;  // failures printed; the rest only counted
constexpr float kFillTolerance = 0.002f;
constexpr float kPanelSaveMargin = 0.03f;  // of a meter's maximum: one capped step's change

struct Checker {
    std::string dir;
    bool limitsRead = false;
    int32_t maxStamina = 0, maxHunger = 0, maxThirst = 0, maxHealth = 0;
    size_t shownSeen = 0;
    uint32_t lastShownClock = 0;
    bool anyShown = false;
    void* module = nullptr;    // the loaded instance the message times belong to
    size_t stuckReported = 0;  // shown-message count at the last stuck-message report
    long long logSize = 0;
    std::string logPartial;
    bool prevDrewAny = false;
    int stance = 0;               // 0 none, 1 entering or lying, 2 exiting
    bool savedThisFrame = false;  // a STATE_SAVED line was logged in this frame
    // This frame's saved meters and panel fills (stamina, hunger, thirst), when there were.
    bool meterSaved = false, panelDrawn = false;
    int32_t savedMeter[3] = {0, 0, 0};
    float panelFill[3] = {0, 0, 0};
    uint64_t frames = 0, logLines = 0, saves = 0, panels = 0, fills = 0, panelSaves = 0;
    uint32_t minClock = 0xFFFFFFFFu, wraps = 0, lastClock = 0;
    int failures = 0;
    // vanish
    std::string vanishName;
    int vanishBefore = 0;
    int vanishCalls = 0;
    bool vanished = false;
};
Checker check;

void Fail(const std::string& what) {
    ++check.failures;
    if (check.failures <= kMaxReports) {
        std::fprintf(stderr, "soak check failed at frame %llu, t=%u: %s\n",
                     static_cast<unsigned long long>(check.frames), world.clock, what.c_str());
    }
}

std::string ReadFrom(const std::string& path, long long offset, long long* size) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    *size = -1;
    if (f == nullptr) return bytes;
    std::fseek(f, 0, SEEK_END);
    *size = std::ftell(f);
    if (*size > offset) {
        std::fseek(f, offset, SEEK_SET);
        bytes.resize(static_cast<size_t>(*size - offset));
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        bytes.resize(got);
    }
    std::fclose(f);
    return bytes;
}

// The maxima as the plug-in reads them from the folder's INI.
void ReadLimits() {
    const std::string ini = check.dir + "/Fenmarrow.ini";
    struct stat st;
    if (stat(ini.c_str(), &st) != 0) return;
    std::snprintf(IniPath, sizeof IniPath, "%s", ini.c_str());
    LoadSettings();
    check.maxStamina = settings.Wolf.MaxStamina;
    check.maxHunger = settings.Wolf.MaxHunger;
    check.maxThirst = settings.Wolf.MaxThirst;
    check.maxHealth = settings.Wolf.MaxHealth;
    check.limitsRead = true;
}

bool Digits(const std::string& s, size_t* i) {
    const size_t start = *i;
    while (*i < s.size() && s[*i] >= '0' && s[*i] <= '9') ++*i;
    return *i > start;
}

bool Literal(const std::string& s, size_t* i, const char* text) {
    const size_t n = std::strlen(text);
    if (s.compare(*i, n, text) != 0) return false;
    *i += n;
    return true;
}

// "time=T event=NAME a=A b=B c=C": digits for the values, upper case and '_' for the name.
bool WellFormed(const std::string& line) {
    size_t i = 0;
    if (!Literal(line, &i, "time=") || !Digits(line, &i) || !Literal(line, &i, " event="))
        return false;
    const size_t nameStart = i;
    while (i < line.size() && ((line[i] >= 'A' && line[i] <= 'Z') || line[i] == '_' ||
                               (line[i] >= '0' && line[i] <= '9')))
        ++i;
    if (i == nameStart) return false;
    for (const char* key : {" a=", " b=", " c="}) {
        if (!Literal(line, &i, key) || !Digits(line, &i)) return false;
    }
    return i == line.size();
}

std::string EventOf(const std::string& line) {
    const size_t at = line.find(" event=");
    const size_t end = line.find(' ', at + 7);
    return line.substr(at + 7, end - at - 7);
}

void StanceEvent(const std::string& event) {
    if (event == "WOLF_MODE_ENABLED" || event == "WOLF_MODE_DISABLED" || event == "NEW_WOLF_LIFE" ||
        event == "MOD_LOADED") {
        check.stance = 0;
    } else if (event == "HUNTING_PRONE_ENTER") {
        if (check.stance == 1) Fail("HUNTING_PRONE_ENTER while already in the stance");
        check.stance = 1;
    } else if (event == "HUNTING_PRONE_SAFE_EXIT") {
        if (check.stance != 1) Fail("HUNTING_PRONE_SAFE_EXIT outside the stance");
        check.stance = 2;
    } else if (event == "HUNTING_PRONE_CANCELLED") {
        if (check.stance == 0) Fail("HUNTING_PRONE_CANCELLED outside the stance");
        check.stance = 0;
    }
}

void CheckLog() {
    const std::string path = check.dir + "/Fenmarrow.log";
    long long size = 0;
    std::string fresh = ReadFrom(path, check.logSize, &size);
    if (size < 0) return;
    if (size < check.logSize) {
        Fail("Fenmarrow.log shrank");
        check.logSize = size;
        return;
    }
    if (fresh.empty()) return;
    check.logSize = size;
    // Whole lines only: a frame's writes end with CR LF.
    if (fresh.size() < 2 || fresh.compare(fresh.size() - 2, 2, "\r\n") != 0) {
        Fail("Fenmarrow.log grew by a partial line");
    }
    size_t start = 0;
    while (start < fresh.size()) {
        size_t end = fresh.find("\r\n", start);
        if (end == std::string::npos) break;
        const std::string line = fresh.substr(start, end - start);
        ++check.logLines;
        if (!WellFormed(line)) {
            Fail("badly formed log line: " + line);
        } else {
            const std::string event = EventOf(line);
            if (event == "STATE_SAVED") check.savedThisFrame = true;
            if (event == "MOD_LOADED") check.anyShown = false;  // a fresh instance
            StanceEvent(event);
        }
        start = end + 2;
    }
}

// The save the plug-in wrote in this frame (a file the scenario wrote is not checked).
void CheckSave() {
    if (!check.savedThisFrame) return;
    check.savedThisFrame = false;
    const std::string path = check.dir + "/Fenmarrow.save";
    ++check.saves;
    if (!check.limitsRead) ReadLimits();
    if (!check.limitsRead) return;
    struct Row {
        const char* key;
        int32_t max;
    };
    check.meterSaved = true;
    const Row rows[] = {{"StaminaX100", check.maxStamina},
                        {"HungerX100", check.maxHunger},
                        {"ThirstX100", check.maxThirst},
                        {"Health", check.maxHealth}};
    for (const Row& row : rows) {
        const int32_t value = PlatformProfileInt("State", row.key, 0, path.c_str());
        const int meter = static_cast<int>(&row - rows);
        if (meter < 3) check.savedMeter[meter] = value;
        if (value < 0 || value > row.max) {
            Fail(std::string("saved ") + row.key + "=" + std::to_string(value) + " outside [0, " +
                 std::to_string(row.max) + "]");
        }
    }
}

bool SameColour(const DrawnRect& r, int32_t red, int32_t green, int32_t blue) {
    return r.r == red && r.g == green && r.b == blue;
}

void CheckPanel() {
    const bool drawnNow = !world.frameRects.empty() || (world.drewAny && !check.prevDrewAny);
    check.prevDrewAny = world.drewAny;
    if (!drawnNow) return;
    ++check.panels;
    const std::vector<DrawnRect>& rects = world.lastRects;
    struct Fill {
        int32_t r, g, b;
        const char* name;
    };
    const Fill fills[] = {{190, 40, 40, "health"},
                          {220, 175, 35, "stamina"},
                          {55, 175, 70, "hunger"},
                          {45, 130, 215, "thirst"}};
    for (const DrawnRect& r : rects) {
        if (!(r.w >= 0) || !(r.h >= 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) {
            Fail("a rectangle with a negative or non-finite size or place");
        }
    }
    // Each bar: a background (black, alpha 190) and, later at the same height, its fill.
    for (size_t i = 0; i < rects.size(); ++i) {
        const DrawnRect& bg = rects[i];
        if (!(SameColour(bg, 0, 0, 0) && bg.a == 190)) continue;
        bool found = false;
        for (size_t j = i + 1; j < rects.size() && !found; ++j) {
            const DrawnRect& f = rects[j];
            if (f.y != bg.y) continue;
            if (SameColour(f, 0, 0, 0) && f.a == 190) break;  // the next bar: no fill seen
            for (const Fill& kind : fills) {
                if (!SameColour(f, kind.r, kind.g, kind.b)) continue;
                const float right = bg.x + 0.5f * bg.w;
                const float left = f.x - 0.5f * f.w;
                const float track = right - left;
                const float fraction = track > 0 ? f.w / track : 0.0f;
                const int meter = static_cast<int>(&kind - fills) - 1;  // -1: health
                if (meter >= 0) {
                    check.panelFill[meter] = fraction;
                    check.panelDrawn = true;
                }
                found = true;
                ++check.fills;
                if (fraction < -kFillTolerance || fraction > 1.0f + kFillTolerance) {
                    Fail(std::string("the ") + kind.name + " fill leaves its track");
                }
                if (std::strcmp(kind.name, "health") == 0) {
                    const Ped* player = FindPed(world.playerPed);
                    if (player != nullptr && player->maxHealth > 0) {
                        float expected = static_cast<float>(player->health) /
                                         static_cast<float>(player->maxHealth);
                        expected = expected < 0 ? 0 : (expected > 1 ? 1 : expected);
                        if (std::fabs(expected - fraction) > kFillTolerance) {
                            Fail("the health bar shows " + std::to_string(fraction) +
                                 " but the player has " + std::to_string(player->health) + "/" +
                                 std::to_string(player->maxHealth));
                        }
                    }
                }
            }
        }
    }
}

void CheckMessages() {
    // A message that an unloaded instance left up is not the new instance's to take
    // down (nothing runs at unload): only messages shown since the last load count.
    if (runner.module != check.module) {
        check.module = runner.module;
        check.anyShown = false;
    }
    if (world.shownMessages.size() != check.shownSeen) {
        check.shownSeen = world.shownMessages.size();
        check.lastShownClock = world.clock;
        check.anyShown = true;
    }
    if (!world.messageUp || !check.anyShown) return;
    const uint32_t up = world.clock - check.lastShownClock;
    if (up > kMessageMs + world.frameMs + kCommandWaitAllowanceMs &&
        check.stuckReported != check.shownSeen) {
        check.stuckReported = check.shownSeen;  // once per message
        Fail("the message \"" + world.message + "\" is still up " + std::to_string(up) +
             " ms after it was shown");
    }
}

// A frame that drew the panel and saved: the fills show the meters saved (the save
// ends the tick; a new life saves before the tick's changes, hence the margin).
void CheckPanelAgainstSave() {
    if (!check.meterSaved || !check.panelDrawn || !check.limitsRead) return;
    ++check.panelSaves;
    const int32_t maxima[3] = {check.maxStamina, check.maxHunger, check.maxThirst};
    const char* names[3] = {"stamina", "hunger", "thirst"};
    for (int m = 0; m < 3; ++m) {
        const float shown = check.panelFill[m] * static_cast<float>(maxima[m]);
        const float saved = static_cast<float>(check.savedMeter[m]);
        const float margin = kPanelSaveMargin * static_cast<float>(maxima[m]) + 1.0f;
        if (std::fabs(shown - saved) > margin) {
            Fail(std::string("the panel shows ") + names[m] + " " + std::to_string(shown) +
                 " but " + std::to_string(check.savedMeter[m]) + " was saved");
        }
    }
}

void OnFrame() {
    ++check.frames;
    if (world.clock < check.lastClock) ++check.wraps;
    check.lastClock = world.clock;
    const Ped* player = FindPed(world.playerPed);
    if (player != nullptr) {
        if (player->health < 0) Fail("the player's health is negative");
        if (player->maxHealth > 0 && player->health > player->maxHealth) {
            Fail("the player's health " + std::to_string(player->health) +
                 " is above its maximum " + std::to_string(player->maxHealth));
        }
    }
    check.meterSaved = check.panelDrawn = false;
    CheckLog();
    CheckMessages();
    CheckSave();
    CheckPanel();
    CheckPanelAgainstSave();
}

// Counts the natives whose first argument is the watched ped; removes the ped before the N-th.
void OnNative(uint64_t) {
    if (check.vanishName.empty() || check.vanished) return;
    Ped* ped = PedByName(check.vanishName);
    if (ped == nullptr || !ped->exists || pendingNative.count < 1) return;
    if (static_cast<int32_t>(static_cast<uint32_t>(pendingNative.args[0])) != ped->handle) return;
    ++check.vanishCalls;
    if (check.vanishCalls == check.vanishBefore) {
        RemovePed(*ped);
        check.vanished = true;
    }
}

const char kProgram[] = "fenmarrow-soak";
const char kUsage[] =
    "usage: fenmarrow-soak SCENARIO --out DIR [--vanish NAME --before N] [--quiet]\n"
    "       fenmarrow-soak --help\n"
    "\n"
    "Plays SCENARIO as fenmarrow-sim run does, checking the world after every frame.\n"
    "--vanish NAME --before N removes the ped NAME just before the Nth native call that\n"
    "names it (N = 0: only count those calls). --quiet prints the summary only when a\n"
    "check failed.\n";

// The value of the option at argv[i]; nullptr (after naming the problem) when it is missing.
const char* OptionValue(int argc, char** argv, int* i) {
    if (*i + 1 >= argc) {
        UsageError(kProgram, std::string(argv[*i]) + " needs a value");
        return nullptr;
    }
    return argv[++*i];
}

}  // namespace

int main(int argc, char** argv) {
    const char* scenario = nullptr;
    const char* out = nullptr;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        if (IsHelpOption(argv[i])) {
            return PrintUsage(kUsage);
        } else if (std::strcmp(argv[i], "--out") == 0) {
            if ((out = OptionValue(argc, argv, &i)) == nullptr) return 2;
        } else if (std::strcmp(argv[i], "--vanish") == 0) {
            if ((value = OptionValue(argc, argv, &i)) == nullptr) return 2;
            check.vanishName = value;
        } else if (std::strcmp(argv[i], "--before") == 0) {
            if ((value = OptionValue(argc, argv, &i)) == nullptr) return 2;
            int64_t before;
            if (!ParseWholeNumber(value, 0, INT32_MAX, &before))
                return UsageError(kProgram, std::string("bad value for --before: ") + value);
            check.vanishBefore = static_cast<int>(before);
        } else if (std::strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
        } else if (argv[i][0] == '-') {
            return UsageError(kProgram, std::string("unknown option ") + argv[i]);
        } else if (scenario == nullptr) {
            scenario = argv[i];
        } else {
            return UsageError(kProgram, std::string("one scenario only, not also ") + argv[i]);
        }
    }
    if (scenario == nullptr) return UsageError(kProgram, "no scenario file given");
    if (out == nullptr) return UsageError(kProgram, "--out DIR is required");

    std::vector<Command> commands;
    std::string error;
    if (!ParseScenarioFile(scenario, &commands, &error)) {
        std::fprintf(stderr, "%s: %s\n", scenario, error.c_str());
        return 2;
    }
    std::string dir = out;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!SimMakeDirs(dir.c_str())) {
        std::fprintf(stderr, "cannot make the folder %s\n", out);
        return 2;
    }
    check.dir = dir;
    check.lastClock = world.clock;
    frameObserver = OnFrame;
    nativeObserver = OnNative;
    const int status = RunScenario(commands, dir);
    if (!quiet || check.failures > 0) {
        std::fprintf(stderr,
                     "soak: %llu frames, clock wrapped %u times, %llu log lines, %llu saves, %llu "
                     "panels (%llu fills, %llu beside a save), %d natives on the watched ped, "
                     "%d check failures\n",
                     static_cast<unsigned long long>(check.frames), check.wraps,
                     static_cast<unsigned long long>(check.logLines),
                     static_cast<unsigned long long>(check.saves),
                     static_cast<unsigned long long>(check.panels),
                     static_cast<unsigned long long>(check.fills),
                     static_cast<unsigned long long>(check.panelSaves), check.vanishCalls,
                     check.failures);
    }
    if (status != 0) return status;
    return check.failures > 0 ? kCheckFailedExit : 0;
}
