// Helpers shared by the fuzz targets: a private scratch file per process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A folder of this process's own under /tmp, made on first use; path receives
// folder + "/" + name.
inline void FuzzScratchPath(char* path, size_t capacity, const char* name) {
    static char folder[64] = {0};
    if (folder[0] == '\0') {
        std::snprintf(folder, sizeof folder, "/tmp/fenmarrow-fuzz-XXXXXX");
        if (mkdtemp(folder) == nullptr) std::abort();
    }
    std::snprintf(path, capacity, "%s/%s", folder, name);
}

// 1 when the bytes start with a byte-order mark (UTF-8 or either UTF-16), else 0.
inline int ByteOrderMark(const uint8_t* head, size_t n) {
    if (head == nullptr) return 0;
    if (n >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) return 1;
    if (n >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF)))
        return 1;
    return 0;
}

// A crash with a message that libFuzzer keeps with the reproducer.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, \
                         __LINE__);                                                       \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)
