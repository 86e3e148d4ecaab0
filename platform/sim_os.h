// The simulator's operating-system layer: script coroutines, loading the plug-in, files.
//
// Used only by the simulated world and its tools, never by the plug-in. There is
// one implementation per system: threads with a strict hand-off on POSIX (so the
// sanitizers see ordinary synchronised code) and fibers on Windows (as a script
// hook schedules its scripts). All functions are called from the simulator's main
// thread (or main fiber) unless a comment says otherwise.
//
// Paths: every function here accepts a Unix path ("/tmp/x") on both systems; on
// Windows it is turned into the drive path that Wine maps ("Z:\tmp\x") first.
// Paths are 8-bit text holding UTF-8; on Windows the file functions take them as
// UTF-16 (a path that is not UTF-8 is read in the ANSI code page, the form in
// which SimPluginBuildPath, SimProgramFolder and SimMakeTempDir give theirs).
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Script coroutines
// ---------------------------------------------------------------------------

// A script running on its own stack. Opaque.
struct SimCoroutine;

// Prepares entry to run as a script on its own stack; it does not run yet.
// Returns null when no stack could be made.
SimCoroutine* SimCoroutineStart(void (*entry)());

// Runs the script until it yields (or its entry function returns). Must not be
// called from inside a script, nor on a finished script.
void SimCoroutineResume(SimCoroutine* coroutine);

// Called inside the script (from scriptWait): hands control back to the caller
// of SimCoroutineResume and returns when the script is resumed again. Called
// outside any script it returns at once and does nothing.
void SimCoroutineYield();

// True when called from inside a script (between Resume and Yield).
bool SimCoroutineInside();

// True once the script's entry function has returned.
bool SimCoroutineFinished(const SimCoroutine* coroutine);

// Ends a suspended (or finished) script and frees its stack without running any
// more of the script's own code: its frames are abandoned (POSIX unwinds them
// without running anything but the unwinder; Windows deletes the fiber). Must be
// called from outside the script. Null is ignored.
void SimCoroutineDestroy(SimCoroutine* coroutine);

// ---------------------------------------------------------------------------
// The plug-in module
// ---------------------------------------------------------------------------

// Loads the plug-in library at path as a loader loads a DLL and runs its entry
// point with reason 1 (process attach): on Windows LoadLibraryW, elsewhere
// dlopen and then DllMain(handle, 1, nullptr). The handle is the module handle
// the plug-in sees. Returns null on failure; SimPluginError then says why.
void* SimLoadPlugin(const char* path);

// Runs the entry point with reason 0 (process detach) and unloads the library,
// so that a later SimLoadPlugin starts with fresh process-wide state.
void SimUnloadPlugin(void* module);

// The reason for the last failure of SimLoadPlugin, as one line of text
// ("" when there was none). Valid until the next call into this layer.
const char* SimPluginError();

// The built Fenmarrow.asi next to the running simulator (the executable's folder
// natively, the stand-in hook library's folder on Windows), as a path this layer
// accepts. False when it did not fit into capacity bytes.
bool SimPluginBuildPath(char* out, size_t capacity);

// The path as the plug-in's own file functions want it: on Windows a Unix path
// "/x/y" becomes "Z:\x\y" and every '/' a '\'; elsewhere a copy. Always
// zero-terminated (cut to capacity-1 characters).
void SimToPluginPath(const char* path, char* out, size_t capacity);

// ---------------------------------------------------------------------------
// Files and folders
// ---------------------------------------------------------------------------

// The full path of a path a user gave, resolved against the current folder, in
// the form the file and profile functions of this system take: on Windows a
// Unix path becomes its drive path first and then GetFullPathNameW resolves it
// ("mine.ini" in Z:\work is "Z:\work\mine.ini", never a file of the Windows
// folder); elsewhere realpath when the path exists, else the current folder
// joined with it. The file need not exist. False when it did not fit.
bool SimAbsolutePath(const char* path, char* out, size_t capacity);

// The folder of the running program (no trailing separator). False on failure.
bool SimProgramFolder(char* out, size_t capacity);

// Makes a fresh, empty folder under the system's temporary folder and writes its
// path (no trailing separator) to out. False on failure.
bool SimMakeTempDir(char* out, size_t capacity);

// Makes the folder and every missing parent. True when it exists afterwards.
bool SimMakeDirs(const char* path);

// Copies a file byte for byte, replacing the target. False on failure.
bool SimCopyFile(const char* from, const char* to);

// Writes count bytes as the whole new content of path (created or truncated).
bool SimWriteFile(const char* path, const void* bytes, size_t count);

// Reads up to capacity bytes of the file into buffer and stores the number read
// in *length. False when the file cannot be opened or is longer than capacity
// (then *length is capacity and the buffer holds the first capacity bytes).
bool SimReadFile(const char* path, void* buffer, size_t capacity, size_t* length);

// The file's size in bytes, or -1 when it does not exist or cannot be read.
int64_t SimFileSize(const char* path);

// Removes a file. True when it no longer exists afterwards.
bool SimRemoveFile(const char* path);
