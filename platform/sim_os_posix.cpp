// The simulator's OS layer on POSIX: script threads with a strict hand-off, dlopen, files.
//
// Each script runs on a thread of its own, but never at the same time as the
// simulator: a mutex and a condition variable pass one turn back and forth, so
// the sanitizers see ordinary, fully synchronised code. Ending a suspended
// script makes its thread leave through pthread_exit inside the yield; the
// forced unwind passes the plug-in's frames (they hold no destructors) without
// running any of its code.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sim_os.h"

namespace {

// Longest path this layer builds, bytes with the terminating zero.
constexpr size_t kPathCapacity = PATH_MAX;
// Longest error text kept, bytes.
constexpr size_t kErrorCapacity = 1024;

char errorText[kErrorCapacity];

void SetError(const char* what, const char* detail) {
    snprintf(errorText, sizeof errorText, "%s: %s", what, detail ? detail : "unknown error");
}

}  // namespace

// ---------------------------------------------------------------------------
// Script coroutines
// ---------------------------------------------------------------------------

struct SimCoroutine {
    pthread_t thread;
    pthread_mutex_t mutex;
    pthread_cond_t turnChanged;
    void (*entry)();
    bool scriptTurn;  // true while the script may run, false while the caller runs
    bool finished;    // the entry function has returned
    bool killed;      // the script must end at its next resume
};

namespace {

// The script that the calling thread runs (null on the simulator's thread).
thread_local SimCoroutine* currentScript = nullptr;

// Waits, with the mutex held, until it is the script's turn.
void WaitForScriptTurn(SimCoroutine* co) {
    while (!co->scriptTurn) pthread_cond_wait(&co->turnChanged, &co->mutex);
}

// Hands the turn to the caller, with the mutex held.
void GiveTurnToCaller(SimCoroutine* co) {
    co->scriptTurn = false;
    pthread_cond_broadcast(&co->turnChanged);
}

void* ScriptThread(void* argument) {
    SimCoroutine* co = static_cast<SimCoroutine*>(argument);
    currentScript = co;
    pthread_mutex_lock(&co->mutex);
    WaitForScriptTurn(co);
    bool killed = co->killed;
    pthread_mutex_unlock(&co->mutex);
    if (!killed) co->entry();
    pthread_mutex_lock(&co->mutex);
    co->finished = true;
    GiveTurnToCaller(co);
    pthread_mutex_unlock(&co->mutex);
    return nullptr;
}

// Keeps the simulator's thread and its scripts on one processor: only one of
// them runs at any time, and a hand-off within one processor costs a third of
// one between two. Returns the set for the script threads.
cpu_set_t* SharedProcessor() {
    static bool chosen = false;
    static cpu_set_t processor;
    if (!chosen) {
        chosen = true;
        CPU_ZERO(&processor);
        int cpu = sched_getcpu();
        if (cpu >= 0) {
            CPU_SET(cpu, &processor);
            if (pthread_setaffinity_np(pthread_self(), sizeof processor, &processor) != 0) {
                CPU_ZERO(&processor);
            }
        }
    }
    return CPU_COUNT(&processor) > 0 ? &processor : nullptr;
}

}  // namespace

// Makes the script's thread; it waits for its first turn before running entry.
SimCoroutine* SimCoroutineStart(void (*entry)()) {
    SimCoroutine* co = new SimCoroutine{};
    co->entry = entry;
    pthread_mutex_init(&co->mutex, nullptr);
    pthread_cond_init(&co->turnChanged, nullptr);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (cpu_set_t* processor = SharedProcessor()) {
        pthread_attr_setaffinity_np(&attributes, sizeof *processor, processor);
    }
    int created = pthread_create(&co->thread, &attributes, ScriptThread, co);
    pthread_attr_destroy(&attributes);
    if (created != 0) {
        pthread_cond_destroy(&co->turnChanged);
        pthread_mutex_destroy(&co->mutex);
        delete co;
        return nullptr;
    }
    return co;
}

// Gives the script its turn and waits until it hands the turn back.
void SimCoroutineResume(SimCoroutine* co) {
    if (co == nullptr) return;
    pthread_mutex_lock(&co->mutex);
    if (!co->finished) {
        co->scriptTurn = true;
        pthread_cond_broadcast(&co->turnChanged);
        while (co->scriptTurn) pthread_cond_wait(&co->turnChanged, &co->mutex);
    }
    pthread_mutex_unlock(&co->mutex);
}

// Inside a script: hands the turn back and sleeps until resumed, or ends the
// thread when the script has been destroyed meanwhile.
void SimCoroutineYield() {
    SimCoroutine* co = currentScript;
    if (co == nullptr) return;
    pthread_mutex_lock(&co->mutex);
    GiveTurnToCaller(co);
    WaitForScriptTurn(co);
    bool killed = co->killed;
    pthread_mutex_unlock(&co->mutex);
    if (killed) {
        currentScript = nullptr;
        pthread_exit(nullptr);
    }
}

bool SimCoroutineInside() { return currentScript != nullptr; }

bool SimCoroutineFinished(const SimCoroutine* co) {
    if (co == nullptr) return true;
    SimCoroutine* mutableCo = const_cast<SimCoroutine*>(co);
    pthread_mutex_lock(&mutableCo->mutex);
    bool finished = co->finished;
    pthread_mutex_unlock(&mutableCo->mutex);
    return finished;
}

// Wakes the script with the kill flag set, waits for its thread to end, frees it.
void SimCoroutineDestroy(SimCoroutine* co) {
    if (co == nullptr) return;
    pthread_mutex_lock(&co->mutex);
    co->killed = true;
    co->scriptTurn = true;
    pthread_cond_broadcast(&co->turnChanged);
    pthread_mutex_unlock(&co->mutex);
    pthread_join(co->thread, nullptr);
    pthread_cond_destroy(&co->turnChanged);
    pthread_mutex_destroy(&co->mutex);
    delete co;
}

// ---------------------------------------------------------------------------
// The plug-in module
// ---------------------------------------------------------------------------

namespace {

using DllMainFunction = int (*)(void* module, uint32_t reason, void* reserved);
constexpr uint32_t kProcessDetach = 0;
constexpr uint32_t kProcessAttach = 1;

}  // namespace

// dlopen by absolute path (so the module's own file name is a full path, as on
// Windows), then the entry point with reason 1.
void* SimLoadPlugin(const char* path) {
    errorText[0] = '\0';
    char absolute[kPathCapacity];
    if (realpath(path, absolute) == nullptr) {
        SetError(path, strerror(errno));
        return nullptr;
    }
    void* module = dlopen(absolute, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        SetError("dlopen", dlerror());
        return nullptr;
    }
    DllMainFunction entry = reinterpret_cast<DllMainFunction>(dlsym(module, "DllMain"));
    if (entry == nullptr) {
        SetError("DllMain not found", dlerror());
        dlclose(module);
        return nullptr;
    }
    if (entry(module, kProcessAttach, nullptr) == 0) {
        // As a Windows loader does when the entry point refuses to load.
        entry(module, kProcessDetach, nullptr);
        dlclose(module);
        SetError(path, "DllMain returned FALSE");
        return nullptr;
    }
    return module;
}

// The entry point with reason 0, then dlclose.
void SimUnloadPlugin(void* module) {
    if (module == nullptr) return;
    DllMainFunction entry = reinterpret_cast<DllMainFunction>(dlsym(module, "DllMain"));
    if (entry != nullptr) entry(module, kProcessDetach, nullptr);
    dlclose(module);
}

const char* SimPluginError() { return errorText; }

// The Fenmarrow.asi in the folder of /proc/self/exe.
bool SimPluginBuildPath(char* out, size_t capacity) {
    char folder[kPathCapacity];
    if (!SimProgramFolder(folder, sizeof folder)) return false;
    int written = snprintf(out, capacity, "%s/Fenmarrow.asi", folder);
    return written > 0 && static_cast<size_t>(written) < capacity;
}

void SimToPluginPath(const char* path, char* out, size_t capacity) {
    if (capacity == 0) return;
    snprintf(out, capacity, "%s", path);
}

// ---------------------------------------------------------------------------
// Files and folders
// ---------------------------------------------------------------------------

bool SimAbsolutePath(const char* path, char* out, size_t capacity) {
    if (path == nullptr || path[0] == '\0' || capacity == 0) return false;
    char resolved[kPathCapacity];
    int written;
    if (realpath(path, resolved) != nullptr) {
        written = snprintf(out, capacity, "%s", resolved);
    } else if (path[0] == '/') {
        written = snprintf(out, capacity, "%s", path);
    } else {
        char folder[kPathCapacity];
        if (getcwd(folder, sizeof folder) == nullptr) return false;
        written = snprintf(out, capacity, "%s/%s", folder, path);
    }
    return written > 0 && static_cast<size_t>(written) < capacity;
}

bool SimProgramFolder(char* out, size_t capacity) {
    char program[kPathCapacity];
    ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) return false;
    program[length] = '\0';
    char* slash = strrchr(program, '/');
    if (slash == nullptr) return false;
    *slash = '\0';
    int written = snprintf(out, capacity, "%s", program);
    return written > 0 && static_cast<size_t>(written) < capacity;
}

bool SimMakeTempDir(char* out, size_t capacity) {
    const char* base = getenv("TMPDIR");
    if (base == nullptr || base[0] == '\0') base = "/tmp";
    char pattern[kPathCapacity];
    int written = snprintf(pattern, sizeof pattern, "%s/fenmarrow-XXXXXX", base);
    if (written <= 0 || static_cast<size_t>(written) >= sizeof pattern) return false;
    if (mkdtemp(pattern) == nullptr) return false;
    written = snprintf(out, capacity, "%s", pattern);
    return written > 0 && static_cast<size_t>(written) < capacity;
}

bool SimMakeDirs(const char* path) {
    char partial[kPathCapacity];
    size_t length = strlen(path);
    if (length == 0 || length >= sizeof partial) return false;
    memcpy(partial, path, length + 1);
    for (size_t i = 1; i <= length; ++i) {
        if (partial[i] != '/' && partial[i] != '\0') continue;
        char saved = partial[i];
        partial[i] = '\0';
        if (mkdir(partial, 0755) != 0 && errno != EEXIST) return false;
        partial[i] = saved;
    }
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

// Writes all count bytes to fd.
bool WriteAll(int fd, const void* bytes, size_t count) {
    const char* cursor = static_cast<const char*>(bytes);
    while (count > 0) {
        ssize_t written = write(fd, cursor, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        cursor += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

// Copies through a temporary file and a rename, so a library that is still
// mapped from the old file is never overwritten in place.
bool SimCopyFile(const char* from, const char* to) {
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat info;
    if (fstat(in, &info) != 0) {
        close(in);
        return false;
    }
    char temporary[kPathCapacity];
    int written =
        snprintf(temporary, sizeof temporary, "%s.copy-%ld", to, static_cast<long>(getpid()));
    if (written <= 0 || static_cast<size_t>(written) >= sizeof temporary) {
        close(in);
        return false;
    }
    int out = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 0777);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char block[65536];
    for (;;) {
        ssize_t got = read(in, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        if (!WriteAll(out, block, static_cast<size_t>(got))) {
            ok = false;
            break;
        }
    }
    close(in);
    if (close(out) != 0) ok = false;
    if (ok && rename(temporary, to) != 0) ok = false;
    if (!ok) unlink(temporary);
    return ok;
}

bool SimWriteFile(const char* path, const void* bytes, size_t count) {
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes, count);
    if (close(fd) != 0) ok = false;
    return ok;
}

bool SimReadFile(const char* path, void* buffer, size_t capacity, size_t* length) {
    *length = 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char* cursor = static_cast<char*>(buffer);
    bool ok = true;
    while (*length < capacity) {
        ssize_t got = read(fd, cursor + *length, capacity - *length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        *length += static_cast<size_t>(got);
    }
    if (ok && *length == capacity) {
        char extra;
        ssize_t got;
        do {
            got = read(fd, &extra, 1);
        } while (got < 0 && errno == EINTR);
        if (got != 0) ok = false;
    }
    close(fd);
    return ok;
}

int64_t SimFileSize(const char* path) {
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
}

bool SimRemoveFile(const char* path) { return unlink(path) == 0 || errno == ENOENT; }
