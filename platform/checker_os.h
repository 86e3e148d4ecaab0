// The INI checker's operating-system part: its files, console and program folder.
//
// Used by the players' INI checker only, never by the plug-in. Every path is 8-bit text
// holding UTF-8, on both systems: on Windows each function converts it to UTF-16 and calls
// the wide (...W) function, so a file in a folder of any language is reached.
#pragma once

#include <cstddef>

// What reading a whole file came to.
enum class CheckerRead {
    Read,        // the bytes are in the buffer
    Missing,     // no file or folder of that name
    Folder,      // a folder, not a file
    Unreadable,  // there, but it cannot be opened or read to its end
    TooLarge,    // longer than the buffer's capacity (nothing is kept)
};

// Reads the whole file into buffer (at most capacity bytes) and stores its length.
CheckerRead CheckerReadFile(const char* path, char* buffer, size_t capacity, size_t* length);

// The full path of a path given on the command line, resolved against the current folder,
// as the system shows it (on Windows a drive path, "C:\Games\RDR2\Fenmarrow.ini"). Always
// zero-terminated; false when it did not fit (out then holds the path as given, cut).
bool CheckerFullPath(const char* path, char* out, size_t capacity);

// Makes a new empty file of its own in the system's temporary folder, for a copy of the
// checked file that the plug-in's own reading can read and update; writes its path to out.
bool CheckerMakeTempFile(char* out, size_t capacity);

// Writes count bytes as the whole new content of path (created or truncated).
bool CheckerWriteFile(const char* path, const char* bytes, size_t count);

// Removes a file; false when it is still there.
bool CheckerRemoveFile(const char* path);

// The folder of the running program, without a trailing separator. False on failure.
bool CheckerProgramFolder(char* out, size_t capacity);

// True when the program's console window is its own (Explorer started it, so the window
// closes when the program ends); false in a command prompt, with redirected output, and
// always outside Windows.
bool CheckerConsoleIsOwn();

// Writes UTF-8 text to standard output: to a console as its characters (UTF-16 on Windows),
// else as the UTF-8 bytes themselves (a file or a pipe receives the same bytes on both
// systems). Each "\n" is written as the system's line end ("\r\n" on Windows).
void CheckerWriteOut(const char* text, size_t length);

// Waits until Enter is pressed (or the input ends).
void CheckerWaitForEnter();

// The checker program's own main function, with its arguments as UTF-8 (defined by the
// program). On Windows the platform part's wmain converts the wide arguments and calls it,
// so a file dropped from a folder of any language arrives whole.
int CheckerMain(int argc, char** argv);
