// The INI checker program's entry on Windows: wide arguments, passed on as UTF-8.
#include <windows.h>

#include "platform/checker_os.h"

namespace {

constexpr int kMostArguments = 16;
constexpr int kArgumentCapacity = 4 * 32768;  // the longest wide path, as UTF-8

}  // namespace

// The program's entry with wide arguments (linked with -municode): each becomes UTF-8, so a
// file dropped from a folder of any language arrives whole.
int wmain(int argc, wchar_t** argv) {
    static char texts[kMostArguments][kArgumentCapacity];
    static char* arguments[kMostArguments + 1];
    const int count = argc < kMostArguments ? argc : kMostArguments;
    for (int i = 0; i < count; ++i) {
        texts[i][0] = '\0';
        if (WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, texts[i], kArgumentCapacity, nullptr,
                                nullptr) <= 0)
            texts[i][0] = '\0';
        arguments[i] = texts[i];
    }
    arguments[count] = nullptr;
    return CheckerMain(count, arguments);
}
