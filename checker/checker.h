// The players' INI checker: what the plug-in will make of a Fenmarrow.ini, line by line.
//
// Used by Fenmarrow-check.exe and by `fenmarrow-sim check`. The file is loaded by the
// plug-in's own settings code (its settings table, profile layer, bindings and name matching)
// from a copy, twice: once as the plug-in's next start reads it, and once more after the
// update that start writes into the file, so the checker can say what each value becomes and
// when. The file itself is never changed.
//
// The report: either one line "PATH: ..." about the whole file (nothing to report, no such
// file, not a text file ...), or one line per finding, in the order of the file's lines, each
//   line N, [Section] Key=TEXT: what the plug-in makes of it, so what that means in play.
// Findings that belong to no line (a missing ConfigVersion) come first, without "line N, ".
// Every line is printable UTF-8 text of bounded length; no byte of the file is shown
// unless it is part of a printable character.
#pragma once

#include <string>

// Exit codes of the checker's programs.
constexpr int kCheckNothingToReport = 0;
constexpr int kCheckReported = 1;
constexpr int kCheckWrongCommandLine = 2;

// Checks the INI file at path (UTF-8, relative to the current folder or full) and appends
// the report, each line ending in "\n", to *report. Returns kCheckNothingToReport or
// kCheckReported (also for a file that cannot be read).
int CheckIniFile(const char* path, std::string* report);

// Checks bytes as if they were the file at path (named in the report, never opened).
int CheckIniBytes(const char* path, const char* bytes, size_t count, std::string* report);

// CheckIniFile with the report written to standard output; returns its exit code.
int RunCheckCommand(const char* iniPath);
