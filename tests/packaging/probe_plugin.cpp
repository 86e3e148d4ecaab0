// A minimal loadable module for the loader tests: fresh state at each load, its own full path.
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace {

// Longest module file name checked, bytes.
constexpr uint32_t kNameCapacity = 4096;

// An inline function's static: the kind of object that, as a unique symbol,
// would keep the module from ever being unloaded.
inline int& AttachCount() {
    static int count = 0;
    return count;
}

}  // namespace

// Reason 1: succeeds only on the module's first attach since it was loaded, and
// only when the module file name is an absolute path ending in the module's name.
extern "C" int DllMain(void* module, uint32_t reason, void* reserved) {
    (void)reserved;
    if (reason != 1) return 1;
    if (++AttachCount() != 1) return 0;
    char name[kNameCapacity];
    uint32_t length = PlatformModuleFileName(module, name, kNameCapacity);
    const char* suffix = "/fenmarrow_probe.asi";
    size_t suffixLength = strlen(suffix);
    if (length == 0 || length >= kNameCapacity || name[0] != '/') return 0;
    if (length < suffixLength || strcmp(name + length - suffixLength, suffix) != 0) return 0;
    return 1;
}
