// The stand-in ScriptHookRDR2.dll: the hook's nine functions, passed on to the simulated world.
//
// The world lives in the program that loaded us (fenmarrow-sim.exe), which
// exports the hook's functions under their plain names. This DLL exports them
// only under the decorated names the real hook uses (its .def is made from
// game/ScriptHookRDR2.def), so a plug-in that binds to any other name fails to
// load here as it would in the game.
#include <windows.h>

#include "game/script_hook.h"

namespace {

// The world's functions, found in the program's export table on load.
struct WorldHook {
    decltype(&scriptRegister) scriptRegister;
    decltype(&scriptUnregister) scriptUnregister;
    decltype(&scriptWait) scriptWait;
    decltype(&keyboardHandlerRegister) keyboardHandlerRegister;
    decltype(&keyboardHandlerUnregister) keyboardHandlerUnregister;
    decltype(&nativeInit) nativeInit;
    decltype(&nativePush64) nativePush64;
    decltype(&nativeCall) nativeCall;
    decltype(&worldGetAllPeds) worldGetAllPeds;
};

WorldHook worldHook;

template <typename Function>
bool Find(HMODULE program, const char* name, Function& out) {
    FARPROC found = GetProcAddress(program, name);
    out = reinterpret_cast<Function>(reinterpret_cast<void*>(found));
    return found != nullptr;
}

bool FindWorldHook() {
    HMODULE program = GetModuleHandleW(nullptr);
    if (program == nullptr) return false;
    WorldHook& w = worldHook;
    return Find(program, "scriptRegister", w.scriptRegister) &&
           Find(program, "scriptUnregister", w.scriptUnregister) &&
           Find(program, "scriptWait", w.scriptWait) &&
           Find(program, "keyboardHandlerRegister", w.keyboardHandlerRegister) &&
           Find(program, "keyboardHandlerUnregister", w.keyboardHandlerUnregister) &&
           Find(program, "nativeInit", w.nativeInit) &&
           Find(program, "nativePush64", w.nativePush64) &&
           Find(program, "nativeCall", w.nativeCall) &&
           Find(program, "worldGetAllPeds", w.worldGetAllPeds);
}

}  // namespace

// The hook's functions of this DLL; the .def exports each under its decorated name.
extern "C" {

void scriptRegister(void* module, ScriptFunction script) {
    worldHook.scriptRegister(module, script);
}
void scriptUnregister(void* module) { worldHook.scriptUnregister(module); }
void scriptWait(uint32_t milliseconds) { worldHook.scriptWait(milliseconds); }
void keyboardHandlerRegister(KeyboardHandler handler) {
    worldHook.keyboardHandlerRegister(handler);
}
void keyboardHandlerUnregister(KeyboardHandler handler) {
    worldHook.keyboardHandlerUnregister(handler);
}
void nativeInit(uint64_t hash) { worldHook.nativeInit(hash); }
void nativePush64(uint64_t value) { worldHook.nativePush64(value); }
uint64_t* nativeCall() { return worldHook.nativeCall(); }
int32_t worldGetAllPeds(int32_t* buffer, int32_t capacity) {
    return worldHook.worldGetAllPeds(buffer, capacity);
}

}  // extern "C"

// Loading fails when the program holds no simulated world to pass calls on to.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) return FindWorldHook() ? TRUE : FALSE;
    return TRUE;
}
