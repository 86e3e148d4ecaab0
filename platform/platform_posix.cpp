// The operating-system layer on POSIX: the module name and the log file, as kernel32 behaves.
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstring>

#include "platform/platform.h"

namespace {

// Longest path read for the running program when the module has no name, bytes.
constexpr size_t kProgramPathCapacity = 4096;

// Copies name into buffer with GetModuleFileNameA's truncation rule.
uint32_t CopyModuleName(const char* name, size_t length, char* buffer, uint32_t capacity) {
    if (capacity == 0) return 0;
    if (length < capacity) {
        memcpy(buffer, name, length);
        buffer[length] = '\0';
        return static_cast<uint32_t>(length);
    }
    memcpy(buffer, name, capacity - 1);
    buffer[capacity - 1] = '\0';
    return capacity;
}

}  // namespace

// The file name the module was loaded from (the dlopen handle's link map), or
// the running program's for a null handle, cut as GetModuleFileNameA cuts it.
uint32_t PlatformModuleFileName(void* module, char* buffer, uint32_t capacity) {
    if (module != nullptr) {
        struct link_map* map = nullptr;
        if (dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr &&
            map->l_name != nullptr && map->l_name[0] != '\0') {
            return CopyModuleName(map->l_name, strlen(map->l_name), buffer, capacity);
        }
        if (map == nullptr) return 0;
    }
    static char programPath[kProgramPathCapacity];
    ssize_t length = readlink("/proc/self/exe", programPath, sizeof programPath);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof programPath) return 0;
    return CopyModuleName(programPath, static_cast<size_t>(length), buffer, capacity);
}

// Opens for writing, created with mode 0644 when missing, never truncated.
PlatformFile PlatformOpenForAppend(const char* path) {
    int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return kPlatformNoFile;
    return static_cast<PlatformFile>(fd);
}

// Moves the file position to the end.
void PlatformSeekToEnd(PlatformFile file) {
    if (file == kPlatformNoFile) return;
    lseek(static_cast<int>(file), 0, SEEK_END);
}

// Writes all count bytes at the file position (retrying short writes).
void PlatformWrite(PlatformFile file, const char* bytes, uint32_t count) {
    if (file == kPlatformNoFile) return;
    while (count > 0) {
        ssize_t written = write(static_cast<int>(file), bytes, count);
        if (written <= 0) return;
        bytes += written;
        count -= static_cast<uint32_t>(written);
    }
}

// Closes the file.
void PlatformClose(PlatformFile file) {
    if (file == kPlatformNoFile) return;
    close(static_cast<int>(file));
}
