// The simulator's operating-system layer on Windows: script fibers, LoadLibraryW, files.
//
// Scripts run as fibers, as a script hook schedules them: the simulator's thread
// becomes a fiber once, each script gets a fiber of its own, and a yield
// switches back. Paths may be Unix paths ("/tmp/x"); Wine maps them on drive Z:.
// Paths are UTF-8 and reach the wide (...W) functions as UTF-16, as the plug-in's
// own layer hands them on, so the plug-in can be loaded from a folder whose name
// holds letters outside the ANSI code page; a path that is not UTF-8 is taken in
// the ANSI code page. The program's and the temporary folder are still had from
// the ...A functions, in the ANSI code page.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/sim_os.h"

namespace {

// Longest path this layer builds, bytes with the terminating zero.
constexpr size_t kPathCapacity = 4096;
// Longest error text kept, bytes.
constexpr size_t kErrorCapacity = 1024;

char errorText[kErrorCapacity];

// Converts a path for the Windows file functions: text is the drive path, wide the
// same as UTF-16 (empty when it does not fit).
struct NativePath {
    char text[kPathCapacity];
    wchar_t wide[kPathCapacity];
    explicit NativePath(const char* path) {
        SimToPluginPath(path, text, sizeof text);
        const int capacity = static_cast<int>(kPathCapacity);
        if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide, capacity) > 0) {
            return;
        }
        if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, capacity) > 0) return;
        wide[0] = L'\0';
    }
};

void SetLastErrorText(const char* what) {
    DWORD code = GetLastError();
    char detail[512] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, detail, sizeof detail, nullptr);
    while (length > 0 && (detail[length - 1] == '\n' || detail[length - 1] == '\r')) {
        detail[--length] = '\0';
    }
    snprintf(errorText, sizeof errorText, "%s: error %lu %s", what,
             static_cast<unsigned long>(code), detail);
}

}  // namespace

// ---------------------------------------------------------------------------
// Script coroutines
// ---------------------------------------------------------------------------

struct SimCoroutine {
    void* fiber;
    void (*entry)();
    bool finished;  // the entry function has returned
};

namespace {

void* mainFiber = nullptr;              // the simulator's own fiber
SimCoroutine* currentScript = nullptr;  // the script running now, or null

// Runs the script's entry; a fiber must never return, so a finished script
// only ever switches back.
void WINAPI ScriptFiber(void* argument) {
    SimCoroutine* co = static_cast<SimCoroutine*>(argument);
    co->entry();
    co->finished = true;
    for (;;) SwitchToFiber(mainFiber);
}

}  // namespace

SimCoroutine* SimCoroutineStart(void (*entry)()) {
    if (mainFiber == nullptr) {
        mainFiber = ConvertThreadToFiber(nullptr);
        if (mainFiber == nullptr) return nullptr;
    }
    SimCoroutine* co = new SimCoroutine{};
    co->entry = entry;
    co->fiber = CreateFiber(0, ScriptFiber, co);
    if (co->fiber == nullptr) {
        delete co;
        return nullptr;
    }
    return co;
}

void SimCoroutineResume(SimCoroutine* co) {
    if (co == nullptr || co->finished || currentScript != nullptr) return;
    currentScript = co;
    SwitchToFiber(co->fiber);
    currentScript = nullptr;
}

void SimCoroutineYield() {
    if (currentScript == nullptr) return;
    SwitchToFiber(mainFiber);
}

bool SimCoroutineInside() { return currentScript != nullptr; }

bool SimCoroutineFinished(const SimCoroutine* co) { return co == nullptr || co->finished; }

// Deleting a suspended fiber frees its stack; none of its code runs again.
void SimCoroutineDestroy(SimCoroutine* co) {
    if (co == nullptr) return;
    DeleteFiber(co->fiber);
    delete co;
}

// ---------------------------------------------------------------------------
// The plug-in module
// ---------------------------------------------------------------------------

void* SimLoadPlugin(const char* path) {
    errorText[0] = '\0';
    NativePath native(path);
    HMODULE module = LoadLibraryW(native.wide);
    if (module == nullptr) {
        SetLastErrorText(native.text);
        return nullptr;
    }
    return module;
}

void SimUnloadPlugin(void* module) {
    if (module != nullptr) FreeLibrary(static_cast<HMODULE>(module));
}

const char* SimPluginError() { return errorText; }

// Fenmarrow.asi in the folder of the module holding this code (fenmarrow-sim.exe).
bool SimPluginBuildPath(char* out, size_t capacity) {
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(&SimPluginBuildPath), &self)) {
        return false;
    }
    char name[kPathCapacity];
    DWORD length = GetModuleFileNameA(self, name, sizeof name);
    if (length == 0 || length >= sizeof name) return false;
    char* slash = strrchr(name, '\\');
    if (slash == nullptr) return false;
    *slash = '\0';
    int written = snprintf(out, capacity, "%s\\Fenmarrow.asi", name);
    return written > 0 && static_cast<size_t>(written) < capacity;
}

// "/x/y" becomes "Z:\x\y" (Wine's drive for the Unix root); '/' becomes '\'.
void SimToPluginPath(const char* path, char* out, size_t capacity) {
    if (capacity == 0) return;
    size_t used = 0;
    if (path[0] == '/' && path[1] != '/' && capacity > 3) {
        out[used++] = 'Z';
        out[used++] = ':';
    }
    for (const char* p = path; *p != '\0' && used + 1 < capacity; ++p) {
        out[used++] = *p == '/' ? '\\' : *p;
    }
    out[used] = '\0';
}

// ---------------------------------------------------------------------------
// Files and folders
// ---------------------------------------------------------------------------

bool SimAbsolutePath(const char* path, char* out, size_t capacity) {
    if (path == nullptr || path[0] == '\0' || capacity == 0) return false;
    NativePath native(path);
    wchar_t full[kPathCapacity];
    DWORD length = GetFullPathNameW(native.wide, kPathCapacity, full, nullptr);
    if (length == 0 || length >= kPathCapacity || capacity > 0x7FFFFFFF) return false;
    int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, full, -1, out,
                                      static_cast<int>(capacity), nullptr, nullptr);
    return written > 0;
}

bool SimProgramFolder(char* out, size_t capacity) {
    char name[kPathCapacity];
    DWORD length = GetModuleFileNameA(nullptr, name, sizeof name);
    if (length == 0 || length >= sizeof name) return false;
    char* slash = strrchr(name, '\\');
    if (slash == nullptr) return false;
    *slash = '\0';
    int written = snprintf(out, capacity, "%s", name);
    return written > 0 && static_cast<size_t>(written) < capacity;
}

bool SimMakeTempDir(char* out, size_t capacity) {
    char base[MAX_PATH + 1];
    DWORD length = GetTempPathA(sizeof base, base);
    if (length == 0 || length > MAX_PATH) return false;
    if (base[length - 1] == '\\') base[length - 1] = '\0';
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char candidate[kPathCapacity];
        snprintf(candidate, sizeof candidate, "%s\\fenmarrow-%lu-%u", base,
                 static_cast<unsigned long>(GetCurrentProcessId()), counter++);
        if (CreateDirectoryA(candidate, nullptr)) {
            int written = snprintf(out, capacity, "%s", candidate);
            return written > 0 && static_cast<size_t>(written) < capacity;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

bool SimMakeDirs(const char* path) {
    NativePath native(path);
    wchar_t* text = native.wide;
    size_t length = wcslen(text);
    if (length == 0) return false;
    // Skip a drive ("Z:\") so its root is not made.
    size_t start = (length >= 2 && text[1] == L':') ? 3 : 1;
    for (size_t i = start; i <= length; ++i) {
        if (text[i] != L'\\' && text[i] != L'\0') continue;
        wchar_t saved = text[i];
        text[i] = L'\0';
        if (!CreateDirectoryW(text, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
        text[i] = saved;
    }
    DWORD attributes = GetFileAttributesW(text);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool SimCopyFile(const char* from, const char* to) {
    NativePath nativeFrom(from);
    NativePath nativeTo(to);
    return CopyFileW(nativeFrom.wide, nativeTo.wide, FALSE) != 0;
}

bool SimWriteFile(const char* path, const void* bytes, size_t count) {
    NativePath native(path);
    HANDLE file = CreateFileW(native.wide, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const char* cursor = static_cast<const char*>(bytes);
    bool ok = true;
    while (count > 0) {
        DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
        DWORD written = 0;
        if (!WriteFile(file, cursor, chunk, &written, nullptr) || written == 0) {
            ok = false;
            break;
        }
        cursor += written;
        count -= written;
    }
    if (!CloseHandle(file)) ok = false;
    return ok;
}

bool SimReadFile(const char* path, void* buffer, size_t capacity, size_t* length) {
    *length = 0;
    NativePath native(path);
    HANDLE file = CreateFileW(native.wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char* cursor = static_cast<char*>(buffer);
    bool ok = true;
    while (*length < capacity) {
        size_t left = capacity - *length;
        DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
        DWORD got = 0;
        if (!ReadFile(file, cursor + *length, chunk, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        *length += got;
    }
    if (ok && *length == capacity) {
        char extra;
        DWORD got = 0;
        if (ReadFile(file, &extra, 1, &got, nullptr) && got != 0) ok = false;
    }
    CloseHandle(file);
    return ok;
}

int64_t SimFileSize(const char* path) {
    NativePath native(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(native.wide, GetFileExInfoStandard, &data)) return -1;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool SimRemoveFile(const char* path) {
    NativePath native(path);
    if (DeleteFileW(native.wide)) return true;
    DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}
