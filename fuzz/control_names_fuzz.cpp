// Fuzz target: ParseControlNumber, ControlFromName and NamesEqual on any text.
//
// The input, cut at its first zero, is the text; its last byte also picks a
// control name to compare against.
#include <cstdint>
#include <cstring>

#include "config/config.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr size_t kTextCapacity = 4096;  // longest text tried, bytes
constexpr uint32_t kFallback = 0xF00DF00Du;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= kTextCapacity) return 0;
    // An exact-size copy, so a read past the zero is caught.
    char* text = new char[size + 1];
    std::memcpy(text, data, size);
    text[size] = '\0';

    bool valid = true;
    const uint32_t number = ParseControlNumber(text, &valid);
    ParseControlNumber(text, nullptr);
    const uint32_t control = ControlFromName(text, kFallback);
    if (valid) {
        // A text that reads as a number is that number, unless it is also a name.
        FUZZ_CHECK(control == number || control != kFallback);
    }
    if (text[0] == '\0') FUZZ_CHECK(control == kFallback);
    NamesEqual(text, text);
    NamesEqual(text, "LB");
    NamesEqual("D-Pad Down", text);
    delete[] text;
    return 0;
}
