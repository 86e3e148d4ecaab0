// The `check` subcommand: lists what the plug-in would limit or ignore in an INI file.
#pragma once

// Reads the INI file at iniPath the way the plug-in would and prints one line
// per value it will silently limit, key or section it will ignore and
// controller name it will not recognise. Never changes the file. Returns 0
// when there is nothing to report, 1 otherwise (also when the file cannot be
// read).
int RunCheckCommand(const char* iniPath);
