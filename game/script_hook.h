// The script hook's exported functions, as this plug-in calls them.
//
// The hook is a closed library; these declarations are ours, written from
// what the plug-in passes and relies on. They are imported from
// ScriptHookRDR2.dll through an import library made from ScriptHookRDR2.def,
// the one file that names the hook's exports: it binds each plain name here
// to the decorated name under which the hook exports the function.
#pragma once

#include <cstdint>

extern "C" {

// The plug-in's script: no arguments, no result, never returns.
using ScriptFunction = void (*)();

// Keyboard callback: virtual-key code, repeat count, scan code, extended
// flag, Alt flag, already-down flag, release flag.
using KeyboardHandler = void (*)(uint32_t key, uint16_t repeats, uint8_t scanCode,
                                 int32_t isExtended, int32_t isWithAlt, int32_t wasDownBefore,
                                 int32_t isUpNow);

void scriptRegister(void* module, ScriptFunction script);
void scriptUnregister(void* module);
// Suspends the script; 0 resumes it in the next frame.
void scriptWait(uint32_t milliseconds);
void keyboardHandlerRegister(KeyboardHandler handler);
void keyboardHandlerUnregister(KeyboardHandler handler);
// One native call: nativeInit, one nativePush64 per argument, nativeCall.
// The result points at 8-byte slots, valid until the next nativeInit.
void nativeInit(uint64_t hash);
void nativePush64(uint64_t value);
uint64_t* nativeCall();
// Fills up to capacity ped handles; returns the count (may exceed capacity
// or be 0 or negative).
int32_t worldGetAllPeds(int32_t* buffer, int32_t capacity);

}  // extern "C"
