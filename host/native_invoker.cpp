// Argument and result encoding of native calls through the script hook.
#include "host/native_invoker.h"

#include <cstring>

#include "host/script_hook.h"

// Going through uint32_t first keeps the upper half of the slot zero; widening a negative value
// directly would sign-extend it and set all 32 upper bits.
uint64_t EncodeInt(int32_t value) { return static_cast<uint64_t>(static_cast<uint32_t>(value)); }

uint64_t EncodeFloat(float value) {
    uint32_t bits = 0;
    // Copies the bits instead of converting the number: 1.0f becomes 0x3F800000, where a cast
    // would give 1.
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<uint64_t>(bits);
}

void NativeBegin(uint64_t hash) { nativeInit(hash); }
void NativePushInt(int32_t value) { nativePush64(EncodeInt(value)); }
void NativePushUint(uint32_t value) { nativePush64(static_cast<uint64_t>(value)); }
void NativePushBool(bool value) { nativePush64(value ? 1u : 0u); }
void NativePushFloat(float value) { nativePush64(EncodeFloat(value)); }
// Only the address travels, so the text must stay alive and unchanged until NativeCall has
// returned.
void NativePushText(const char* text) { nativePush64(reinterpret_cast<uintptr_t>(text)); }
void NativePushPointer(void* pointer) { nativePush64(reinterpret_cast<uintptr_t>(pointer)); }
const uint64_t* NativeCall() { return nativeCall(); }

int32_t NativeResultInt(const uint64_t* slots) {
    return static_cast<int32_t>(static_cast<uint32_t>(slots[0]));
}

uint32_t NativeResultUint(const uint64_t* slots) { return static_cast<uint32_t>(slots[0]); }

static float LowFloat(uint64_t slot) {
    uint32_t bits = static_cast<uint32_t>(slot);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float NativeResultFloat(const uint64_t* slots) { return LowFloat(slots[0]); }

Vector3 NativeResultVector(const uint64_t* slots) {
    // Reads three slots, so pass only the result of a native that returns a position.
    return Vector3{LowFloat(slots[0]), LowFloat(slots[1]), LowFloat(slots[2])};
}
