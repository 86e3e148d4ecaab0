// settings-dump: prints the settings that the plug-in's own load makes of INI files.
//
//   settings-dump FILE.ini...
//
// Each file is loaded with the plug-in's settings code and the platform's profile
// functions (natively the portable ones, under Wine Windows' own), and printed as a
// first line naming the file, one line per row of the settings table with the value
// kept for it (the version as read), and the whole settings record in hexadecimal.
// Two files that print the same lines after their first give the plug-in the same
// settings. The files are never changed: the migration's writes are dropped.
// Exit code 0, or 2 for a wrong command line or a path too long for the plug-in.
#include <cstdio>
#include <cstring>

#include "config/config.h"
#include "config/settings_table.h"
#include "platform/platform.h"

namespace {

bool DropWrite(const char*, const char*, const char*, const char*) { return true; }

void PrintRow(const SettingRow& row) {
    std::printf("%s.%s ", row.section, row.key);
    switch (row.form) {
        case StoredForm::KeyCode:
            std::printf("%d\n", static_cast<int>(row.keyField->load(std::memory_order_relaxed)));
            return;
        case StoredForm::ControlName:
        case StoredForm::ControlGroup:
            // The binding is printed whole at its section's Hold row.
            if (row.padField == nullptr) {
                std::printf("(in the binding)\n");
                return;
            }
            std::printf("hold %u/0x%08X press %u/0x%08X\n", row.padField->HoldGroup,
                        row.padField->HoldControl, row.padField->PressGroup,
                        row.padField->PressControl);
            return;
        case StoredForm::None:
            // ConfigVersion is read by the load but kept nowhere; ControlMode is not read.
            std::printf("read %d\n",
                        static_cast<int>(PlatformProfileInt(row.section, row.key, -1, IniPath)));
            return;
        case StoredForm::Flag:
        case StoredForm::Limited:
        case StoredForm::NeedAmount:
            break;
    }
    std::printf("%d\n", static_cast<int>(*row.field));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: settings-dump FILE.ini...\n", stderr);
        return 2;
    }
    migrationWrite = DropWrite;
    for (int i = 1; i < argc; ++i) {
        if (std::strlen(argv[i]) >= sizeof IniPath) {
            std::fprintf(stderr, "settings-dump: %s: the path is too long\n", argv[i]);
            return 2;
        }
        std::strcpy(IniPath, argv[i]);
        LoadSettings();
        std::printf("file %s\n", argv[i]);
        for (const SettingRow& row : kSettingRows) PrintRow(row);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&settings);
        for (size_t k = 0; k < sizeof settings; ++k) {
            std::printf("%02x%s", bytes[k],
                        (k + 1) % 32 == 0 || k + 1 == sizeof settings ? "\n" : "");
        }
    }
    return 0;
}
