// Entry point of the simulated world's command line: run, hud and check.
#pragma once

// Parses argv ("run SCENARIO [--out DIR] [--trace]", "hud ...", "check FILE")
// and returns the process exit code.
int SimMain(int argc, char** argv);
