// The INI checker's operating-system part on Windows: the wide (...W) file and console
// functions, with UTF-8 paths converted to UTF-16 and back.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/checker_os.h"

namespace {

constexpr int kWidePathCapacity = 32768;  // the longest path of the wide functions

// A UTF-8 path as UTF-16, in one buffer that the next call reuses; empty when it did not
// convert (invalid UTF-8 or too long).
const wchar_t* WidePath(const char* utf8) {
    static wchar_t text[kWidePathCapacity];
    const int n =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, text, kWidePathCapacity);
    if (n <= 0) text[0] = L'\0';
    return text;
}

// UTF-16 into UTF-8, always zero-terminated; false when it did not fit.
bool ToUtf8(const wchar_t* wide, char* out, size_t capacity) {
    if (capacity == 0) return false;
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, static_cast<int>(capacity),
                                      nullptr, nullptr);
    if (n <= 0) {
        out[0] = '\0';
        return false;
    }
    return true;
}

HANDLE StandardOutput() { return GetStdHandle(STD_OUTPUT_HANDLE); }

bool IsConsole(HANDLE handle) {
    DWORD mode;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

}  // namespace

CheckerRead CheckerReadFile(const char* path, char* buffer, size_t capacity, size_t* length) {
    *length = 0;
    const wchar_t* wide = WidePath(path);
    if (wide[0] == L'\0') return CheckerRead::Missing;
    const DWORD attributes = GetFileAttributesW(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                       error == ERROR_INVALID_NAME
                   ? CheckerRead::Missing
                   : CheckerRead::Unreadable;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return CheckerRead::Folder;
    HANDLE file = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return CheckerRead::Unreadable;
    size_t total = 0;
    CheckerRead result = CheckerRead::Read;
    for (;;) {
        char probe;
        char* into = total < capacity ? buffer + total : &probe;
        const DWORD want =
            total < capacity
                ? static_cast<DWORD>(capacity - total > 65536 ? 65536 : capacity - total)
                : 1;
        DWORD got = 0;
        if (!ReadFile(file, into, want, &got, nullptr)) {
            result = CheckerRead::Unreadable;
            break;
        }
        if (got == 0) break;
        if (total >= capacity) {
            result = CheckerRead::TooLarge;
            break;
        }
        total += got;
    }
    CloseHandle(file);
    if (result == CheckerRead::Read) *length = total;
    return result;
}

bool CheckerFullPath(const char* path, char* out, size_t capacity) {
    const wchar_t* wide = WidePath(path);
    static wchar_t full[kWidePathCapacity];
    const DWORD n = GetFullPathNameW(wide, kWidePathCapacity, full, nullptr);
    if (wide[0] == L'\0' || n == 0 || n >= static_cast<DWORD>(kWidePathCapacity)) {
        snprintf(out, capacity, "%s", path);
        return false;
    }
    return ToUtf8(full, out, capacity);
}

bool CheckerMakeTempFile(char* out, size_t capacity) {
    static wchar_t folder[MAX_PATH + 1];
    static wchar_t name[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH) return false;
    if (GetTempFileNameW(folder, L"fmc", 0, name) == 0) return false;
    // Taken as UTF-8 whatever its letters: the plug-in's profile reading opens UTF-8 paths
    // by their wide names.
    return ToUtf8(name, out, capacity);
}

bool CheckerWriteFile(const char* path, const char* bytes, size_t count) {
    const wchar_t* wide = WidePath(path);
    HANDLE file =
        CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    while (count > 0 && ok) {
        const DWORD want = count > 65536 ? 65536 : static_cast<DWORD>(count);
        DWORD written = 0;
        ok = WriteFile(file, bytes, want, &written, nullptr) && written == want;
        bytes += want;
        count -= want;
    }
    return CloseHandle(file) && ok;
}

bool CheckerRemoveFile(const char* path) {
    const wchar_t* wide = WidePath(path);
    return DeleteFileW(wide) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool CheckerProgramFolder(char* out, size_t capacity) {
    static wchar_t name[kWidePathCapacity];
    const DWORD n = GetModuleFileNameW(nullptr, name, kWidePathCapacity);
    if (n == 0 || n >= static_cast<DWORD>(kWidePathCapacity)) return false;
    wchar_t* slash = wcsrchr(name, L'\\');
    if (slash == nullptr) return false;
    *slash = L'\0';
    return ToUtf8(name, out, capacity);
}

// A console that lists this process alone was made for it (Explorer started it); a command
// prompt's console also lists the prompt.
bool CheckerConsoleIsOwn() {
    DWORD processes[2];
    return IsConsole(StandardOutput()) && GetConsoleProcessList(processes, 2) == 1;
}

// A console gets the characters through WriteConsoleW, so a path in any language shows as
// the player sees it in Explorer; a file or a pipe gets the UTF-8 bytes.
void CheckerWriteOut(const char* text, size_t length) {
    HANDLE out = StandardOutput();
    const bool console = IsConsole(out);
    static char line[4096];
    static wchar_t wide[4096];
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && text[end] != '\n' && end - start < sizeof line - 3) ++end;
        // A piece cut for its length ends before a letter, not inside one, so the console
        // gets each letter whole.
        while (end < length && text[end] != '\n' && end > start + 1 &&
               (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        size_t n = end - start;
        memcpy(line, text + start, n);
        if (end < length && text[end] == '\n') {
            line[n++] = '\r';
            line[n++] = '\n';
            ++end;
        }
        if (console) {
            const int units =
                MultiByteToWideChar(CP_UTF8, 0, line, static_cast<int>(n), wide, 4096);
            DWORD written = 0;
            if (units > 0) WriteConsoleW(out, wide, static_cast<DWORD>(units), &written, nullptr);
        } else {
            DWORD written = 0;
            WriteFile(out, line, static_cast<DWORD>(n), &written, nullptr);
        }
        start = end;
    }
}

void CheckerWaitForEnter() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    char c = 0;
    DWORD got = 0;
    while (ReadFile(in, &c, 1, &got, nullptr) && got == 1 && c != '\n') {
    }
}
