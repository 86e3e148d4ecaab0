// Runs the private-profile case table through the profile functions and prints every result.
//
// Built for Windows it calls kernel32's GetPrivateProfileIntA,
// GetPrivateProfileStringA and WritePrivateProfileStringA; built natively it
// calls the portable implementation. Both builds print the same format, so
// their outputs can be compared byte for byte. Built for Windows with
// PROFILE_PROBE_PLATFORM_LAYER defined it calls the plug-in's Windows layer
// instead, so its results can be compared with the ...A functions' own.
//
//   profile_probe CASES_FILE WORK_FOLDER
//
// WORK_FOLDER is where each case's file is made (a full Windows path such as
// Z:\tmp\x under Wine, since the profile functions resolve bare names in the
// Windows folder). Case file format and output format: see profile_case_runner.h.
#include <cstdio>

#include "profile_case_runner.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
static const char kSeparator = '\\';
#else
static const char kSeparator = '/';
#endif

#if defined(_WIN32) && !defined(PROFILE_PROBE_PLATFORM_LAYER)
#include <windows.h>

static int32_t ProbeInt(const char* section, const char* key, int32_t def, const char* path) {
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, def, path));
}
static uint32_t ProbeString(const char* section, const char* key, const char* def, char* buffer,
                            uint32_t capacity, const char* path) {
    return GetPrivateProfileStringA(section, key, def, buffer, capacity, path);
}
static bool ProbeWrite(const char* section, const char* key, const char* text, const char* path) {
    return WritePrivateProfileStringA(section, key, text, path) != 0;
}
#else
#include "platform/platform.h"

static int32_t ProbeInt(const char* section, const char* key, int32_t def, const char* path) {
    return PlatformProfileInt(section, key, def, path);
}
static uint32_t ProbeString(const char* section, const char* key, const char* def, char* buffer,
                            uint32_t capacity, const char* path) {
    return PlatformProfileString(section, key, def, buffer, capacity, path);
}
static bool ProbeWrite(const char* section, const char* key, const char* text, const char* path) {
    return PlatformProfileWrite(section, key, text, path);
}
#endif

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: profile_probe CASES_FILE WORK_FOLDER\n");
        return 2;
    }
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // the report is compared byte for byte
#endif
    ProfileCaseApi api{ProbeInt, ProbeString, ProbeWrite};
    std::string output;
    if (!RunProfileCases(argv[1], argv[2], kSeparator, api, &output)) {
        std::fprintf(stderr, "profile_probe: cannot read %s\n", argv[1]);
        return 2;
    }
    std::fwrite(output.data(), 1, output.size(), stdout);
    return 0;
}
