// The load test's minimal ScriptHookRDR2.dll: the real hook's nine exports, each
// noting what the plug-in did; every native answers zeros but the game timer.
//
// The script runs as a fiber of the driver: scriptWait switches back to it.
#include <windows.h>

#include "tests/real_hook/record.h"

namespace {

HookRecord* record = nullptr;

bool FromScript() {
    if (record->inScript) return true;
    ++record->callsOutsideScript;
    return false;
}

}  // namespace

extern "C" {

void HookScriptRegister(void* module, ScriptEntry script) {
    ++record->scriptRegisters;
    record->scriptRegisterAt = ++record->sequence;
    record->scriptModule = module;
    record->script = script;
}

void HookScriptUnregister(void* module) {
    ++record->scriptUnregisters;
    record->scriptUnregisterAt = ++record->sequence;
    record->unregisteredModule = module;
}

void HookScriptWait(uint32_t milliseconds) {
    if (!FromScript()) return;
    ++record->waits;
    if (milliseconds != 0) ++record->nonzeroWaits;
    SwitchToFiber(record->driverFiber);
}

void HookKeyboardHandlerRegister(KeyboardCallback callback) {
    ++record->keyboardRegisters;
    record->keyboardRegisterAt = ++record->sequence;
    record->keyboard = callback;
}

void HookKeyboardHandlerUnregister(KeyboardCallback callback) {
    ++record->keyboardUnregisters;
    record->keyboardUnregisterAt = ++record->sequence;
    record->unregisteredKeyboard = callback;
}

void HookNativeInit(uint64_t hash) {
    FromScript();
    record->hash = hash;
    record->pushes = 0;
}

void HookNativePush64(uint64_t) { ++record->pushes; }

uint64_t* HookNativeCall() {
    FromScript();
    ++record->nativeCalls;
    for (uint64_t& slot : record->slots) slot = 0;
    if (record->hash == kGameTimerHash) {
        ++record->timerReads;
        record->slots[0] = record->clock;
    }
    return record->slots;
}

int32_t HookWorldGetAllPeds(int32_t*, int32_t) {
    FromScript();
    return 0;
}

}  // extern "C"

// Loading fails unless the driver program holds the record.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    FARPROC found = GetProcAddress(GetModuleHandleW(nullptr), "LoadTestRecord");
    if (found == nullptr) return FALSE;
    record = reinterpret_cast<decltype(&LoadTestRecord)>(reinterpret_cast<void*>(found))();
    return record != nullptr ? TRUE : FALSE;
}
