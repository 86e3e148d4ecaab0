// The load test's driver: loads Fenmarrow.asi beside it as the game does, over the
// minimal hook, runs its script for a few hundred frames, unloads it, and checks
// what the hook saw.
//
// Usage: fenmarrow-load-test.exe (Fenmarrow.asi and ScriptHookRDR2.dll in its folder).
// Exit 0 when every check held, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/real_hook/record.h"

namespace {

constexpr int kFrames = 400;
constexpr uint32_t kFrameMs = 33;  // 400 frames: 13.2 s of game time
// The clock runs from 100000 to 100000 + 400 * 33 = 113200 over a full run.
constexpr uint32_t kStartClock = 100000;

// The one object the driver and the hook share: the driver sets the clock, the fibers and
// inScript, and reads the counts and registered pointers back for its checks.
HookRecord record;
int failures = 0;

// A failed check is counted and the run goes on, so one run reports every broken expectation; main
// turns the count into the exit code.
void Check(bool held, const char* what) {
    if (held) return;
    std::fprintf(stderr, "load test: %s\n", what);
    ++failures;
}

// Asks Windows which loaded module contains the address; an address in none gives false. The
// lookup must leave the reference count alone, or main's single FreeLibrary would no longer unload
// the plug-in.
bool InModule(HMODULE module, const void* address) {
    HMODULE owner = nullptr;
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(address), &owner)) {
        return false;
    }
    return owner == module;
}

// A file that cannot be opened gives empty text, so main's searches in it fail and report it.
std::string ReadAll(const std::string& path) {
    std::string text;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
    return text;
}

bool fiberReturned = false;

// A script never returns; if the plug-in's does, the fiber only switches back.
void WINAPI ScriptFiber(void*) {
    record.script();
    fiberReturned = true;
    // Returning from a fiber's function would end the thread, and the driver with it, before any
    // result was printed.
    for (;;) SwitchToFiber(record.driverFiber);
}

}  // namespace

// Exported under its plain C name, so a DLL in this process can find it in the executable and use
// the same record.
extern "C" __declspec(dllexport) HookRecord* LoadTestRecord() { return &record; }

int main() {
    char program[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    // The result is 0 on failure and the full buffer size when the path was cut short.
    if (length == 0 || length >= sizeof program) return 1;
    std::string folder(program, length);
    // Keeps the last backslash: C:\t\a.exe becomes C:\t\.
    folder.resize(folder.find_last_of('\\') + 1);
    const std::string asi = folder + "Fenmarrow.asi";

    // A thread must itself be a fiber before it can switch to another one.
    record.driverFiber = ConvertThreadToFiber(nullptr);
    if (record.driverFiber == nullptr) return 1;
    record.clock = kStartClock;

    HMODULE plugin = LoadLibraryA(asi.c_str());
    if (plugin == nullptr) {
        // 317 under Wine, 127 on Windows: an import the hook does not export.
        std::fprintf(stderr, "load test: LoadLibrary(%s) failed with error %lu\n", asi.c_str(),
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }

    // Nothing runs between the load and these checks, so both registrations must happen inside
    // LoadLibrary.
    Check(record.keyboardRegisters == 1, "the keyboard handler was not registered exactly once");
    Check(record.scriptRegisters == 1, "the script was not registered exactly once");
    Check(record.scriptModule == plugin, "the script was not registered with the plug-in's handle");
    Check(record.keyboardRegisterAt < record.scriptRegisterAt,
          "the script was registered before the keyboard handler");
    Check(record.keyboard != nullptr && InModule(plugin, reinterpret_cast<void*>(record.keyboard)),
          "the keyboard handler is not the plug-in's code");
    if (record.script == nullptr || !InModule(plugin, reinterpret_cast<void*>(record.script))) {
        Check(false, "the script function is not the plug-in's code");
        FreeLibrary(plugin);
        return 1;
    }

    // This only prepares the fiber; the script starts at the loop's first switch and later resumes
    // where it left off.
    record.scriptFiber = CreateFiber(0, ScriptFiber, nullptr);
    if (record.scriptFiber == nullptr) return 1;
    int framesWithoutOneWait = 0;
    for (int frame = 0; frame < kFrames && !fiberReturned; ++frame) {
        // A key the default bindings leave alone, pressed and released, reaches the handler.
        if (frame == 200) {
            // The last two arguments tell the press (0, 0) from the release (1, 1). Both calls run
            // on the driver's fiber, with inScript false.
            record.keyboard(VK_F24, 1, 0, 0, 0, 0, 0);
            record.keyboard(VK_F24, 1, 0, 0, 0, 1, 1);
        }
        const int waitsBefore = record.waits;
        record.inScript = true;
        SwitchToFiber(record.scriptFiber);
        record.inScript = false;
        // Compared frame by frame, since a frame with no wait and one with two would cancel out in
        // a total.
        if (record.waits != waitsBefore + 1) ++framesWithoutOneWait;
        record.clock += kFrameMs;
    }
    Check(!fiberReturned, "the script returned");
    Check(framesWithoutOneWait == 0, "the script did not yield exactly once in every frame");
    Check(record.nonzeroWaits == 0, "the script waited for a time while wolf mode was off");
    Check(record.callsOutsideScript == 0,
          "a wait, native or ped list was called outside the script");
    Check(record.timerReads >= static_cast<uint64_t>(kFrames),
          "the game timer was not read every frame");

    const BOOL freed = FreeLibrary(plugin);
    Check(freed != FALSE, "FreeLibrary failed");
    // FreeLibrary also succeeds when other references keep a module loaded, so its absence is
    // checked separately.
    Check(GetModuleHandleA(asi.c_str()) == nullptr,
          "the plug-in is still loaded after FreeLibrary");
    Check(record.keyboardUnregisters == 1 && record.unregisteredKeyboard == record.keyboard,
          "the keyboard handler was not unregistered exactly once");
    Check(record.scriptUnregisters == 1 && record.unregisteredModule == plugin,
          "the script was not unregistered exactly once with the plug-in's handle");
    Check(record.keyboardUnregisterAt < record.scriptUnregisterAt,
          "the script was unregistered before the keyboard handler");
    // The hook ends an unregistered script; none of its code runs again.
    DeleteFiber(record.scriptFiber);

    // Read after the unload, so whatever the plug-in writes while unloading is included.
    const std::string ini = ReadAll(folder + "Fenmarrow.ini");
    const std::string log = ReadAll(folder + "Fenmarrow.log");
    Check(ini.find("[") != std::string::npos, "no Fenmarrow.ini beside the plug-in");
    Check(log.find("MOD_LOADED") != std::string::npos,
          "no Fenmarrow.log with MOD_LOADED beside the plug-in");

    std::printf("load test: %d frames, %d waits, %llu natives (%llu timer reads), %d failures\n",
                kFrames, record.waits, static_cast<unsigned long long>(record.nativeCalls),
                static_cast<unsigned long long>(record.timerReads), failures);
    return failures == 0 ? 0 : 1;
}
