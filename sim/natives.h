// The simulated game natives: one table entry per native hash the plug-in may call.
#pragma once

#include <cstdint>

constexpr int kMaxNativeArgs = 16;
constexpr int kNativeResultSlots = 4;

// The call being made: nativeInit sets the hash, nativePush64 appends.
struct NativeCallState {
    uint64_t hash = 0;
    uint64_t args[kMaxNativeArgs] = {};
    int count = 0;  // arguments pushed (may exceed kMaxNativeArgs; extra ones are dropped)
    uint64_t results[kNativeResultSlots] = {};
};
extern NativeCallState pendingNative;

// Argument kinds, one character each: 'i' 32-bit integer (traced in signed
// decimal), 'h' 32-bit hash or control id (traced in unsigned decimal),
// 'f' float, 's' text pointer, 'p' other pointer (traced as "ptr").
struct NativeInfo {
    uint64_t hash;
    const char* kinds;
    void (*handler)();
    int argCount = 0;  // length of kinds, filled in on first use
};

// The entry for the hash, or null when the simulator does not know it.
const NativeInfo* FindNative(uint64_t hash);
int KnownNativeCount();
