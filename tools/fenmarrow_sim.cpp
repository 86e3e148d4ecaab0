// fenmarrow-sim and fenmarrow-sim.exe: the command-line simulator; the world does the work.
#include "sim/sim_main.h"

int main(int argc, char** argv) { return SimMain(argc, argv); }
