// fenmarrow-sim.exe: the Windows driver; the simulated world lives in the stand-in hook DLL.

// Imported from ScriptHookRDR2.dll.
extern "C" __declspec(dllimport) int SimMain(int argc, char** argv);

int main(int argc, char** argv) { return SimMain(argc, argv); }
