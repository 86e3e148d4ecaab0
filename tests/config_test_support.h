// Shared fixture of the configuration tests: a fresh folder, IniPath inside it, file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/settings_table.h"
#include "platform/platform.h"

inline std::string ReadBytes(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return "<none>";
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The folder of this source file's tests/ directory.
inline std::string TestsFolder() {
    std::string file = __FILE__;
    return file.substr(0, file.find_last_of('/'));
}

// Every write the migration makes, recorded and passed on to the real write.
struct RecordedWrite {
    std::string section, key, text;
};
inline std::vector<RecordedWrite> recordedWrites;
inline bool failWrites = false;
inline bool RecordWrite(const char* section, const char* key, const char* text, const char* path) {
    recordedWrites.push_back({section, key, text});
    if (failWrites) return false;
    return PlatformProfileWrite(section, key, text, path);
}

// A fresh folder per test with IniPath pointing into it; writes are recorded.
class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/fenmarrow-config-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        iniPath = folder + "/Fenmarrow.ini";
        SetIniPath(iniPath);
        recordedWrites.clear();
        failWrites = false;
        migrationWrite = RecordWrite;
    }
    void TearDown() override {
        migrationWrite = PlatformProfileWrite;
        failWrites = false;
        std::remove(iniPath.c_str());
        rmdir(folder.c_str());
    }
    static void SetIniPath(const std::string& path) {
        std::snprintf(IniPath, kPathCapacity, "%s", path.c_str());
    }
    // Loads a file made of the given lines (CR LF ends) and returns nothing.
    void LoadFrom(const std::string& text) {
        WriteBytes(iniPath, text);
        recordedWrites.clear();
        LoadSettings();
    }
    std::string folder;
    std::string iniPath;
};

// The value a row's field holds now (KeyCode rows from their atomics,
// ControlGroup rows from the binding of their section).
inline int64_t FieldValue(const SettingRow& row) {
    switch (row.form) {
        case StoredForm::KeyCode:
            return row.keyField->load(std::memory_order_relaxed);
        case StoredForm::ControlGroup: {
            const SettingRow* hold = FindSettingRow(row.section, "Hold");
            const PadBinding& b = *hold->padField;
            return std::strcmp(row.key, "HoldGroup") == 0 ? b.HoldGroup : b.PressGroup;
        }
        default:
            return row.field != nullptr ? *row.field : 0;
    }
}

inline bool HasIntegerValue(const SettingRow& row) {
    return row.form == StoredForm::Flag || row.form == StoredForm::Limited ||
           row.form == StoredForm::NeedAmount || row.form == StoredForm::KeyCode ||
           row.form == StoredForm::ControlGroup;
}
