// Calling a game native by its 64-bit hash through the script hook.
//
// One call is NativeBegin, one push per argument in the native's order, then
// NativeCall; the result slots must be read before the next NativeBegin.
// Argument encoding in the 64-bit slot: 32-bit integers, handles and hashes
// zero-extended (-1 travels as 0x00000000FFFFFFFF); booleans 0 or 1; a float
// as its IEEE-754 single-precision bit pattern in the low 32 bits; text as a
// pointer to NUL-terminated 8-bit text.
#pragma once

#include <bit>
#include <cstdint>

#include "game/script_hook.h"

// Everything here is inline: a call is a handful of hook calls with the arguments encoded in
// place, and the plug-in makes hundreds of them a frame.

struct Vector3 {
    float x;  // metres
    float y;
    float z;
};

// 64-bit slot encodings, shared with the tests of the encoding.
inline uint64_t EncodeInt(int32_t value) {
    return static_cast<uint64_t>(static_cast<uint32_t>(value));
}
inline uint64_t EncodeFloat(float value) {
    return static_cast<uint64_t>(std::bit_cast<uint32_t>(value));
}

inline void NativeBegin(uint64_t hash) { nativeInit(hash); }
inline void NativePushInt(int32_t value) { nativePush64(EncodeInt(value)); }
inline void NativePushUint(uint32_t value) { nativePush64(static_cast<uint64_t>(value)); }
inline void NativePushBool(bool value) { nativePush64(value ? 1u : 0u); }
inline void NativePushFloat(float value) { nativePush64(EncodeFloat(value)); }
inline void NativePushText(const char* text) { nativePush64(reinterpret_cast<uintptr_t>(text)); }
inline void NativePushPointer(void* pointer) { nativePush64(reinterpret_cast<uintptr_t>(pointer)); }
// Performs the call; the returned slots stay valid until the next NativeBegin.
inline const uint64_t* NativeCall() { return nativeCall(); }

// Result decoding: an int or float is the low 32 bits of slot 0; a position
// takes three slots (x at byte 0, y at byte 8, z at byte 16).
inline int32_t NativeResultInt(const uint64_t* slots) {
    return static_cast<int32_t>(static_cast<uint32_t>(slots[0]));
}
inline uint32_t NativeResultUint(const uint64_t* slots) { return static_cast<uint32_t>(slots[0]); }
inline float NativeResultFloat(const uint64_t* slots) {
    return std::bit_cast<float>(static_cast<uint32_t>(slots[0]));
}
inline Vector3 NativeResultVector(const uint64_t* slots) {
    return Vector3{std::bit_cast<float>(static_cast<uint32_t>(slots[0])),
                   std::bit_cast<float>(static_cast<uint32_t>(slots[1])),
                   std::bit_cast<float>(static_cast<uint32_t>(slots[2]))};
}
