// The operating-system layer on Windows: each function forwards to its kernel32 counterpart.
#include "platform/platform.h"

#include <windows.h>

// The module's full file name (GetModuleFileNameA).
uint32_t PlatformModuleFileName(void* module, char* buffer, uint32_t capacity) {
    return GetModuleFileNameA(static_cast<HMODULE>(module), buffer, capacity);
}

// A signed integer key of an INI file (GetPrivateProfileIntA).
int32_t PlatformProfileInt(const char* section, const char* key, int32_t defaultValue,
                           const char* path) {
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, defaultValue, path));
}

// A text key of an INI file (GetPrivateProfileStringA).
uint32_t PlatformProfileString(const char* section, const char* key, const char* defaultText,
                               char* buffer, uint32_t capacity, const char* path) {
    return GetPrivateProfileStringA(section, key, defaultText, buffer, capacity, path);
}

// Sets one key of an INI file (WritePrivateProfileStringA).
bool PlatformProfileWrite(const char* section, const char* key, const char* text,
                          const char* path) {
    return WritePrivateProfileStringA(section, key, text, path) != 0;
}

// Opens a file for appending, shared, created when missing (CreateFileA).
PlatformFile PlatformOpenForAppend(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kPlatformNoFile;
    return reinterpret_cast<PlatformFile>(file);
}

// Moves to the end of the file (SetFilePointer).
void PlatformSeekToEnd(PlatformFile file) {
    SetFilePointer(reinterpret_cast<HANDLE>(file), 0, nullptr, FILE_END);
}

// Writes count bytes at the file position (WriteFile).
void PlatformWrite(PlatformFile file, const char* bytes, uint32_t count) {
    DWORD written = 0;
    WriteFile(reinterpret_cast<HANDLE>(file), bytes, count, &written, nullptr);
}

// Closes the file (CloseHandle).
void PlatformClose(PlatformFile file) { CloseHandle(reinterpret_cast<HANDLE>(file)); }
