// Calling a game native by its 64-bit hash through the script hook.
//
// One call is NativeBegin, one push per argument in the native's order, then
// NativeCall; the result slots must be read before the next NativeBegin.
// Argument encoding in the 64-bit slot: 32-bit integers, handles and hashes
// zero-extended (-1 travels as 0x00000000FFFFFFFF); booleans 0 or 1; a float
// as its IEEE-754 single-precision bit pattern in the low 32 bits; text as a
// pointer to NUL-terminated 8-bit text.
#pragma once

#include <cstdint>

struct Vector3 {
    float x;  // metres
    float y;
    float z;
};

void NativeBegin(uint64_t hash);
void NativePushInt(int32_t value);
void NativePushUint(uint32_t value);
void NativePushBool(bool value);
void NativePushFloat(float value);
void NativePushText(const char* text);
void NativePushPointer(void* pointer);
// Performs the call; the returned slots stay valid until the next NativeBegin.
const uint64_t* NativeCall();

// Result decoding: an int or float is the low 32 bits of slot 0; a position
// takes three slots (x at byte 0, y at byte 8, z at byte 16).
int32_t NativeResultInt(const uint64_t* slots);
uint32_t NativeResultUint(const uint64_t* slots);
float NativeResultFloat(const uint64_t* slots);
Vector3 NativeResultVector(const uint64_t* slots);

// 64-bit slot encodings, shared with the tests of the encoding.
uint64_t EncodeInt(int32_t value);
uint64_t EncodeFloat(float value);
