// The command-line conventions of the project's programs: --help prints the usage on
// standard output and exits 0; an unknown option or a bad value is named in one line on
// standard error, with exit code 2.
#pragma once

#include <cstdint>
#include <string>

// True for "--help" and "-h".
bool IsHelpOption(const char* arg);
// Prints usage on standard output; returns 0, the exit code of --help.
int PrintUsage(const char* usage);
// Prints "program: message (see program --help)" on standard error; returns 2.
int UsageError(const char* program, const std::string& message);
// A whole decimal number from min to max, with nothing else in the text.
bool ParseWholeNumber(const char* text, int64_t min, int64_t max, int64_t* value);
