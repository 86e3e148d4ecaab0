// What the load test's minimal hook saw the plug-in do, kept by the driver program.
#pragma once

#include <cstdint>

using ScriptEntry = void (*)();
using KeyboardCallback = void (*)(uint32_t key, uint16_t repeats, uint8_t scanCode,
                                  int32_t isExtended, int32_t isWithAlt, int32_t wasDownBefore,
                                  int32_t isUpNow);

// The game timer's native, the one native the hook answers with more than zeros.
constexpr uint64_t kGameTimerHash = 0x4F67E8ECA7D3F667;

struct HookRecord {
    // Set by the driver.
    void* driverFiber = nullptr;
    void* scriptFiber = nullptr;
    bool inScript = false;  // the script's fiber is running
    uint32_t clock = 0;     // the game timer, ms

    // Each registration call gets the next sequence number, so their order shows.
    int sequence = 0;
    int scriptRegisters = 0;
    int scriptRegisterAt = 0;
    void* scriptModule = nullptr;
    ScriptEntry script = nullptr;
    int scriptUnregisters = 0;
    int scriptUnregisterAt = 0;
    void* unregisteredModule = nullptr;
    int keyboardRegisters = 0;
    int keyboardRegisterAt = 0;
    KeyboardCallback keyboard = nullptr;
    int keyboardUnregisters = 0;
    int keyboardUnregisterAt = 0;
    KeyboardCallback unregisteredKeyboard = nullptr;

    int waits = 0;               // scriptWait calls from the script
    int nonzeroWaits = 0;        // of which with a time other than 0
    int callsOutsideScript = 0;  // waits, natives or ped lists not made from the script
    uint64_t nativeCalls = 0;
    uint64_t timerReads = 0;
    uint64_t pushes = 0;     // arguments of the call being made
    uint64_t hash = 0;       // the call being made
    uint64_t slots[8] = {};  // the result of the last call
};

// Exported by the driver program; the hook finds it there when it is loaded.
extern "C" HookRecord* LoadTestRecord();
