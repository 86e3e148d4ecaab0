// The operating-system layer: the only code that knows the operating system.
//
// On Windows each function forwards to the kernel32 function named beside it.
// Elsewhere a portable equivalent keeps the same contract, byte for byte where
// files are written, so the plug-in behaves the same on both.
//
// Paths are 8-bit text holding UTF-8. On
// Windows the wide (...W) functions take them as UTF-16; section and key names
// and values go through the ANSI code page, as the ...A functions convert them,
// so the files hold the same bytes as those functions wrote.
#pragma once

#include <cstdint>

// GetModuleFileNameW: copies the full file name of the module into buffer,
// in UTF-8. Returns the length in bytes; 0 on failure; capacity when the name did
// not fit (then the buffer holds capacity-1 characters and a zero).
uint32_t PlatformModuleFileName(void* module, char* buffer, uint32_t capacity);

// GetPrivateProfileIntW: the key's value as a signed 32-bit integer, or
// defaultValue when the file, the section or the key is missing.
int32_t PlatformProfileInt(const char* section, const char* key, int32_t defaultValue,
                           const char* path);

// GetPrivateProfileStringW with a non-null section and key: copies the key's
// text (or defaultText when missing) into buffer, cut to capacity-1
// characters and zero-terminated. Returns the number of characters copied.
uint32_t PlatformProfileString(const char* section, const char* key, const char* defaultText,
                               char* buffer, uint32_t capacity, const char* path);

// WritePrivateProfileStringW: sets the key to text, creating the file, the
// section and the key as needed. Returns false when the file could not be
// written (callers do not examine it).
bool PlatformProfileWrite(const char* section, const char* key, const char* text, const char* path);

// An open file for appending (CreateFileW, SetFilePointer, WriteFile,
// CloseHandle). kPlatformNoFile when it could not be opened.
using PlatformFile = intptr_t;
constexpr PlatformFile kPlatformNoFile = -1;

// Opens for writing, shared for reading and writing with other openers,
// opened if it exists and created if not, never truncated.
PlatformFile PlatformOpenForAppend(const char* path);
void PlatformSeekToEnd(PlatformFile file);
void PlatformWrite(PlatformFile file, const char* bytes, uint32_t count);
void PlatformClose(PlatformFile file);
