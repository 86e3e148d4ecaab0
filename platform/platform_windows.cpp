// The operating-system layer on Windows: each function forwards to the wide (...W) form of its
// kernel32 counterpart.
//
// Paths are 8-bit text holding UTF-8; they reach Windows as UTF-16, so the plug-in finds its
// files in a folder whose name holds letters outside the ANSI code page. A path that is not
// UTF-8 is taken in the ANSI code page, as the ...A functions took it. Section and key names
// and INI values go through the ANSI code page both ways, converted as the ...A functions
// convert them, so the files hold the same bytes as the ...A functions wrote (a new file is
// written in the ANSI code page; one that starts with a UTF-8 or UTF-16 mark keeps it).
#include "platform/platform.h"

#include <windows.h>

namespace {

// Longest text one argument may hold once converted, in UTF-16 units with the terminating
// zero: a path, a section or key name, a value written, a default or a text read. A call
// with a longer argument fails as described at each function; a read keeps at most
// kWideCapacity - 1 characters, whatever the caller's capacity.
constexpr int kWideCapacity = 4096;

// The converted arguments of the call being made. Only one call runs at a time: the
// plug-in calls this layer from its script alone (the keyboard callback never does), and
// the tools that link it call it from one thread.
struct WideArguments {
    wchar_t path[kWideCapacity];
    wchar_t section[kWideCapacity];
    wchar_t key[kWideCapacity];
    wchar_t text[kWideCapacity];             // the value written, or the default of a read
    wchar_t read[kWideCapacity];             // the text a read found
    char moduleName[kWideCapacity * 3 + 1];  // the module's name in UTF-8, before it is cut
};
WideArguments wide;

// A path as UTF-16: from UTF-8, or from the ANSI code page when it is not UTF-8. False
// when it does not fit.
bool PathToWide(const char* path, wchar_t* out) {
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, out, kWideCapacity) > 0) {
        return true;
    }
    return MultiByteToWideChar(CP_ACP, 0, path, -1, out, kWideCapacity) > 0;
}

// A name or value as UTF-16 from the ANSI code page, as the ...A functions convert their
// text. False when it does not fit.
bool TextToWide(const char* text, wchar_t* out) {
    return MultiByteToWideChar(CP_ACP, 0, text, -1, out, kWideCapacity) > 0;
}

// Copies text into buffer, cut to capacity-1 bytes and zero-terminated; the count copied.
uint32_t CopyCut(const char* text, char* buffer, uint32_t capacity) {
    uint32_t count = 0;
    while (count + 1 < capacity && text[count] != '\0') {
        buffer[count] = text[count];
        ++count;
    }
    buffer[count] = '\0';
    return count;
}

}  // namespace

// The module's full file name in UTF-8 (GetModuleFileNameW). 0 when the name cannot be had
// or is not valid UTF-16; capacity when its UTF-8 form does not fit (then the buffer holds
// its first capacity-1 bytes and a zero).
uint32_t PlatformModuleFileName(void* module, char* buffer, uint32_t capacity) {
    if (capacity == 0) return 0;
    const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), wide.path, kWideCapacity);
    if (length == 0) return 0;
    // A name as long as the buffer was cut: it cannot fit the caller's buffer either.
    const bool cut = length >= static_cast<DWORD>(kWideCapacity);
    const int bytes = WideCharToMultiByte(
        CP_UTF8, WC_ERR_INVALID_CHARS, wide.path, static_cast<int>(length), wide.moduleName,
        static_cast<int>(sizeof wide.moduleName) - 1, nullptr, nullptr);
    if (bytes <= 0) return 0;
    wide.moduleName[bytes] = '\0';
    CopyCut(wide.moduleName, buffer, capacity);
    return !cut && static_cast<uint32_t>(bytes) < capacity ? static_cast<uint32_t>(bytes)
                                                           : capacity;
}

// A signed integer key of an INI file (GetPrivateProfileIntW); defaultValue when an
// argument does not fit.
int32_t PlatformProfileInt(const char* section, const char* key, int32_t defaultValue,
                           const char* path) {
    if (!TextToWide(section, wide.section) || !TextToWide(key, wide.key) ||
        !PathToWide(path, wide.path)) {
        return defaultValue;
    }
    return static_cast<int32_t>(
        GetPrivateProfileIntW(wide.section, wide.key, defaultValue, wide.path));
}

// A text key of an INI file (GetPrivateProfileStringW), turned into the ANSI code page as
// GetPrivateProfileStringA turns it: read into capacity UTF-16 units, then converted with the
// terminating zero into capacity bytes; when that does not fit, the count is capacity-1 and
// the last byte is zero. A null defaultText reads as "". When an argument does not fit,
// defaultText's bytes are copied, cut.
uint32_t PlatformProfileString(const char* section, const char* key, const char* defaultText,
                               char* buffer, uint32_t capacity, const char* path) {
    if (capacity == 0) return 0;
    const char* fallback = defaultText != nullptr ? defaultText : "";
    if (!TextToWide(section, wide.section) || !TextToWide(key, wide.key) ||
        !TextToWide(fallback, wide.text) || !PathToWide(path, wide.path)) {
        return CopyCut(fallback, buffer, capacity);
    }
    const DWORD wideLength = capacity < static_cast<uint32_t>(kWideCapacity)
                                 ? static_cast<DWORD>(capacity)
                                 : static_cast<DWORD>(kWideCapacity);
    const DWORD count = GetPrivateProfileStringW(wide.section, wide.key, wide.text, wide.read,
                                                 wideLength, wide.path);
    const int converted = WideCharToMultiByte(CP_ACP, 0, wide.read, static_cast<int>(count) + 1,
                                              buffer, static_cast<int>(capacity), nullptr, nullptr);
    if (converted <= 0) {
        buffer[capacity - 1] = '\0';
        return capacity - 1;
    }
    return static_cast<uint32_t>(converted - 1);
}

// Sets one key of an INI file (WritePrivateProfileStringW); false when an argument does not
// fit, and then the file is not touched.
bool PlatformProfileWrite(const char* section, const char* key, const char* text,
                          const char* path) {
    if (!TextToWide(section, wide.section) || !TextToWide(key, wide.key) ||
        !TextToWide(text, wide.text) || !PathToWide(path, wide.path)) {
        return false;
    }
    return WritePrivateProfileStringW(wide.section, wide.key, wide.text, wide.path) != 0;
}

// Opens a file for appending, shared, created when missing (CreateFileW).
PlatformFile PlatformOpenForAppend(const char* path) {
    if (!PathToWide(path, wide.path)) return kPlatformNoFile;
    HANDLE file = CreateFileW(wide.path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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
