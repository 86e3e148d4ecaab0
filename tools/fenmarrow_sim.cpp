// fenmarrow-sim and fenmarrow-sim.exe: the command-line simulator; the world does the work.
#if __has_include("sim/sim_main.h")
#include "sim/sim_main.h"
#else
int SimMain(int argc, char** argv);
#endif

int main(int argc, char** argv) { return SimMain(argc, argv); }
