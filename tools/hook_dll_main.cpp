// The stand-in ScriptHookRDR2.dll's own entry point and the export its driver program calls.
#include <windows.h>

#if __has_include("sim/sim_main.h")
#include "sim/sim_main.h"
#else
int SimMain(int argc, char** argv);
#endif

// Exported as SimMain (see the stand-in's generated .def): a C name whatever
// linkage the simulator gives SimMain.
extern "C" int FenmarrowSimEntry(int argc, char** argv) { return SimMain(argc, argv); }

// Loading and unloading the stand-in needs no work. (The plug-in's code linked in
// for the hud and check commands has its DllMain renamed by the build.)
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
