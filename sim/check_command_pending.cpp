// Placeholder for the `check` subcommand until its implementation is built.
//
// Delete this file when sim/check_command.cpp defines RunCheckCommand.
#include <cstdio>

#include "sim/check_command.h"

int RunCheckCommand(const char* iniPath) {
    (void)iniPath;
    std::fputs("check: not built yet\n", stderr);
    return 2;
}
