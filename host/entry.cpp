// The library entry point: hooks the plug-in's keyboard callback and script
// into the script hook when the library is loaded, and unhooks them on unload.
#include "config/config.h"
#include "game/script_hook.h"
#include "host/host.h"

namespace {

constexpr uint32_t kProcessDetach = 0;  // the library is being unloaded
constexpr uint32_t kProcessAttach = 1;  // the library has just been loaded

}  // namespace

// Entry point, called by the loader with the reason of the call. On attach it
// saves the module handle and registers the keyboard callback, then the
// script; on detach it unregisters both, callback first. Nothing is saved on
// detach. Always answers 1 (TRUE).
extern "C" int DllMain(void* module, uint32_t reason, void* reserved) {
    (void)reserved;
    if (reason == kProcessAttach) {
        hostState.moduleHandle = module;
        keyboardHandlerRegister(OnKeyboardMessage);
        scriptRegister(module, ScriptMain);
    } else if (reason == kProcessDetach) {
        keyboardHandlerUnregister(OnKeyboardMessage);
        scriptUnregister(module);
    }
    return 1;
}
