// An LD_PRELOAD library that counts the heap allocations made from code in Fenmarrow.asi.
//
// Every malloc, calloc, realloc and aligned allocation is attributed to the first
// caller outside the C and C++ runtimes (and outside this library): when that caller
// lies in a module whose file name ends in "/Fenmarrow.asi", the call site (as an
// offset into the module, the same on every load) is counted. At exit the counts go
// to the file named by FENMARROW_ALLOC_REPORT, one "offset count" line per site, for
// count_allocs.sh to name with addr2line.
#include <dlfcn.h>
#include <unwind.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxSites = 4096;  // distinct call sites kept
constexpr int kMaxFrames = 24;   // frames looked at per allocation
constexpr size_t kBootstrapBytes = 1 << 16;

using MallocFn = void* (*)(size_t);
using CallocFn = void* (*)(size_t, size_t);
using ReallocFn = void* (*)(void*, size_t);
using MemalignFn = int (*)(void**, size_t, size_t);
using AlignedFn = void* (*)(size_t, size_t);

MallocFn realMalloc = nullptr;
CallocFn realCalloc = nullptr;
ReallocFn realRealloc = nullptr;
MemalignFn realPosixMemalign = nullptr;
AlignedFn realAlignedAlloc = nullptr;

// dlsym may call calloc before realCalloc is known: served from here, never freed.
alignas(16) char bootstrap[kBootstrapBytes];
size_t bootstrapUsed = 0;
bool resolving = false;

struct Site {
    uintptr_t offset;
    unsigned long long count;
};
Site sites[kMaxSites];
int siteCount = 0;
unsigned long long pluginAllocations = 0;
unsigned long long allAllocations = 0;
thread_local bool inside = false;

void Resolve() {
    if (realMalloc != nullptr || resolving) return;
    resolving = true;
    realCalloc = reinterpret_cast<CallocFn>(dlsym(RTLD_NEXT, "calloc"));
    realMalloc = reinterpret_cast<MallocFn>(dlsym(RTLD_NEXT, "malloc"));
    realRealloc = reinterpret_cast<ReallocFn>(dlsym(RTLD_NEXT, "realloc"));
    realPosixMemalign = reinterpret_cast<MemalignFn>(dlsym(RTLD_NEXT, "posix_memalign"));
    realAlignedAlloc = reinterpret_cast<AlignedFn>(dlsym(RTLD_NEXT, "aligned_alloc"));
    resolving = false;
}

bool EndsWith(const char* text, const char* tail) {
    size_t a = std::strlen(text), b = std::strlen(tail);
    return a >= b && std::strcmp(text + a - b, tail) == 0;
}

bool IsRuntime(const char* file) {
    return std::strstr(file, "/libc.so") != nullptr || std::strstr(file, "/libstdc++") != nullptr ||
           std::strstr(file, "/libgcc_s") != nullptr || std::strstr(file, "/ld-linux") != nullptr ||
           std::strstr(file, "alloc_counter") != nullptr;
}

struct Walk {
    int frames = 0;
    bool decided = false;
    bool plugin = false;
    uintptr_t offset = 0;
};

_Unwind_Reason_Code Visit(struct _Unwind_Context* context, void* data) {
    Walk* walk = static_cast<Walk*>(data);
    if (++walk->frames > kMaxFrames) return _URC_END_OF_STACK;
    const uintptr_t ip = _Unwind_GetIP(context);
    if (ip == 0) return _URC_NO_REASON;
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(ip - 1), &info) == 0 || info.dli_fname == nullptr)
        return _URC_NO_REASON;
    if (IsRuntime(info.dli_fname)) return _URC_NO_REASON;
    walk->decided = true;
    walk->plugin = EndsWith(info.dli_fname, "/Fenmarrow.asi");
    walk->offset = ip - 1 - reinterpret_cast<uintptr_t>(info.dli_fbase);
    return _URC_END_OF_STACK;
}

void Count() {
    if (inside || realMalloc == nullptr) return;
    inside = true;
    ++allAllocations;
    Walk walk;
    _Unwind_Backtrace(Visit, &walk);
    if (walk.decided && walk.plugin) {
        ++pluginAllocations;
        int i = 0;
        while (i < siteCount && sites[i].offset != walk.offset) ++i;
        if (i == siteCount && siteCount < kMaxSites) sites[siteCount++] = Site{walk.offset, 0};
        if (i < siteCount) ++sites[i].count;
    }
    inside = false;
}

struct Reporter {
    ~Reporter() {
        const char* path = std::getenv("FENMARROW_ALLOC_REPORT");
        if (path == nullptr) return;
        inside = true;
        FILE* f = std::fopen(path, "w");
        if (f == nullptr) return;
        std::fprintf(f, "# all %llu plugin %llu\n", allAllocations, pluginAllocations);
        for (int i = 0; i < siteCount; ++i)
            std::fprintf(f, "0x%lx %llu\n", static_cast<unsigned long>(sites[i].offset),
                         sites[i].count);
        std::fclose(f);
    }
} reporter;

}  // namespace

extern "C" {

void* malloc(size_t size) {
    Resolve();
    if (realMalloc == nullptr) return calloc(1, size);
    Count();
    return realMalloc(size);
}

void* calloc(size_t count, size_t size) {
    Resolve();
    if (realCalloc == nullptr) {
        const size_t bytes = (count * size + 15) & ~static_cast<size_t>(15);
        if (bootstrapUsed + bytes > kBootstrapBytes) return nullptr;
        void* p = bootstrap + bootstrapUsed;
        bootstrapUsed += bytes;
        return p;  // zero already: static storage
    }
    Count();
    return realCalloc(count, size);
}

void* realloc(void* old, size_t size) {
    Resolve();
    Count();
    return realRealloc(old, size);
}

void free(void* p) {
    static void (*realFree)(void*) = nullptr;
    if (p >= static_cast<void*>(bootstrap) && p < static_cast<void*>(bootstrap + kBootstrapBytes))
        return;
    if (realFree == nullptr) realFree = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "free"));
    realFree(p);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    Resolve();
    Count();
    return realPosixMemalign(out, alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    Resolve();
    Count();
    return realAlignedAlloc(alignment, size);
}

}  // extern "C"
