// LoadSettings: defaults, limits, derived loss rates, migration writes, bad files and the paths.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "config_test_support.h"
#include "profile_cases/profile_case_runner.h"

namespace {

// Runs LoadSettings on INI files built as text and checks what it leaves behind: the values in the
// global settings, the migration writes in recordedWrites and the bytes on disk. LoadFrom writes a
// file, clears the record and loads in one step, while a repeated load of the same file calls
// LoadSettings directly and needs the record cleared by hand first. Files that start with
// kVersion15 skip the migration, so a case sees its own keys plus defaults. The last two tests
// load no file and check path building and the settings table.
const std::string kVersion15 = "[General]\r\nConfigVersion=15\r\n";

// The bytes Wine's WritePrivateProfileStringA left for the migration's 95
// writes to a missing file, from the recorded case table.
std::string WineMigratedFile() {
    std::string expected = ReadBytes(TestsFolder() + "/profile_cases/expected_wine.txt");
    size_t at = expected.find("case migration_of_a_missing_file\n");
    // Searching from the case's own heading keeps the dumps of earlier cases out. The marker is
    // nine characters long, so start lands on the first character inside the quotes, and the dump
    // ends at a quote directly followed by a line break.
    size_t dump = expected.find("dump -> \"", at);
    size_t start = dump + 9;
    size_t end = expected.find("\"\n", start);
    return UnescapeCaseToken(expected.substr(start, end - start));
}

// True when every field lies inside its row's limits.
void ExpectEveryFieldInsideLimits() {
    for (const SettingRow& row : kSettingRows) {
        // Rows without a number, such as the named pad controls, have no range to compare with.
        if (!HasIntegerValue(row)) continue;
        int64_t v = FieldValue(row);
        int64_t low = row.minimum;
        int64_t high = row.maximum;
        // Flags are stored as 0 or 1 whatever limits their row gives.
        if (row.form == StoredForm::Flag) low = 0, high = 1;
        // Limits are in the file's units but the field holds hundredths: a MaxHunger limit of 1000
        // is compared as 100000.
        if (row.form == StoredForm::NeedAmount) low *= 100, high *= 100;
        EXPECT_GE(v, low) << row.section << "." << row.key;
        EXPECT_LE(v, high) << row.section << "." << row.key;
    }
    EXPECT_GE(settings.Survival.HungerLossPerMinuteX100, 0);
    EXPECT_LE(settings.Survival.HungerLossPerMinuteX100, 100000);
}

TEST_F(ConfigFileTest, MissingFileGivesDefaultsAndWindowsBytesThenNoWrites) {
    std::remove(iniPath.c_str());
    LoadSettings();
    for (const SettingRow& row : kSettingRows) {
        if (!HasIntegerValue(row)) continue;
        EXPECT_EQ(FieldValue(row), StoredValue(row, row.defaultValue))
            << row.section << "." << row.key;
    }
    // Needs are stored in hundredths, so 5000 is a starting hunger of 50. The loss rate is
    // derived: 10000 spread over 12 minutes is 833.33, stored as 833.
    EXPECT_EQ(settings.Wolf.MaxStamina, 10000);
    EXPECT_EQ(settings.Wolf.StartingHunger, 5000);
    EXPECT_EQ(settings.Survival.HungerLossPerMinuteX100, 833);
    EXPECT_EQ(settings.ToggleKey.Press.load(), 119);
    EXPECT_EQ(settings.Controller.Enabled, 1);
    // The loop above skips these text rows, so a few are checked by hand. A named control loads as
    // a 32-bit id, and NONE loads as 0.
    EXPECT_EQ(settings.ControllerToggle.HoldControl, 0xE885EF16u);
    EXPECT_EQ(settings.ControllerToggle.PressControl, 0x05CA7C52u);
    EXPECT_EQ(settings.ControllerAttack.HoldControl, 0u);
    EXPECT_EQ(settings.ControllerRestore.PressControl, 0x6319DB71u);
    // Both migration stages run: 75 writes that bring the file to version 14, then 20 that bring
    // it to 15.
    EXPECT_EQ(recordedWrites.size(), 95u);

    std::string bytes = ReadBytes(iniPath);
    EXPECT_EQ(bytes, WineMigratedFile());
    EXPECT_NE(bytes.find("ConfigVersion=15\r\n"), std::string::npos);

    // The second load finds version 15 in the file just written, so it must neither write nor
    // change a byte. Without the clear, the 95 earlier writes would still be counted.
    recordedWrites.clear();
    LoadSettings();
    EXPECT_EQ(recordedWrites.size(), 0u);
    EXPECT_EQ(ReadBytes(iniPath), bytes);
}

TEST_F(ConfigFileTest, VersionFourteenGetsExactlyTheControllerWrites) {
    std::string original =
        "[General]\r\nConfigVersion=14\r\n[ToggleKey]\r\nPress=117\r\n[Wolf]\r\nMaxHealth=300\r\n";
    LoadFrom(original);
    // An ASSERT, because the loop below indexes the 20 expected rows by the number of recorded
    // writes; a longer record would run past the array.
    ASSERT_EQ(recordedWrites.size(), static_cast<size_t>(kMigrationTo15Count));
    const char* expected[][3] = {
        {"General", "ConfigVersion", "15"},      {"Controller", "Enabled", "1"},
        {"ControllerToggle", "Hold", "LB"},      {"ControllerToggle", "Press", "DPadDown"},
        {"ControllerAttack", "Hold", "NONE"},    {"ControllerAttack", "Press", "RT"},
        {"ControllerFeedDrink", "Hold", "NONE"}, {"ControllerFeedDrink", "Press", "Y"},
        {"ControllerHowl", "Hold", "NONE"},      {"ControllerHowl", "Press", "DPadUp"},
        {"ControllerProne", "Hold", "NONE"},     {"ControllerProne", "Press", "B"},
        {"ControllerSprint", "Hold", "NONE"},    {"ControllerSprint", "Press", "A"},
        {"ControllerStatus", "Hold", "LB"},      {"ControllerStatus", "Press", "DPadLeft"},
        {"ControllerReload", "Hold", "LB"},      {"ControllerReload", "Press", "DPadRight"},
        {"ControllerRestore", "Hold", "LB"},     {"ControllerRestore", "Press", "DPadUp"},
    };
    // Order matters as well as content: the version number is the first write, and the sections
    // then follow in the order in which they are appended to the file.
    for (size_t i = 0; i < recordedWrites.size(); ++i) {
        EXPECT_EQ(recordedWrites[i].section, expected[i][0]) << i;
        EXPECT_EQ(recordedWrites[i].key, expected[i][1]) << i;
        EXPECT_EQ(recordedWrites[i].text, expected[i][2]) << i;
    }
    // Version 14 keeps its keys: F6 stays F6, the health stays.
    EXPECT_EQ(settings.ToggleKey.Press.load(), 117);
    EXPECT_EQ(settings.Wolf.MaxHealth, 300);
    std::string bytes = ReadBytes(iniPath);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test. It shows that the version is replaced in place, the user's lines keep their position
    // and new sections go to the end.
    EXPECT_EQ(bytes.rfind("[General]\r\nConfigVersion=15\r\n[ToggleKey]\r\nPress=117\r\n[Wolf]"
                          "\r\nMaxHealth=300\r\n"
                          "[Controller]\r\nEnabled=1\r\n[ControllerToggle]\r\nHold=LB\r\n",
                          0),
              0u);
}

TEST_F(ConfigFileTest, VersionFifteenOrMoreWritesNothing) {
    for (const char* version : {"15", "16", "99999999999"}) {
        // The spaces around the value and the blank last line would be lost if the file were
        // tidied or rewritten, yet the value must still read as 300.
        std::string original = std::string("[General]\r\nConfigVersion=") + version +
                               "\r\n[Wolf]\r\nMaxHealth = 300 \r\n\r\n";
        LoadFrom(original);
        // "99999999999" wraps to 1215752191 in 32 bits: still a new layout.
        EXPECT_EQ(recordedWrites.size(), 0u) << version;
        EXPECT_EQ(ReadBytes(iniPath), original) << version;
        EXPECT_EQ(settings.Wolf.MaxHealth, 300);
    }
}

TEST_F(ConfigFileTest, VersionThirteenMovesTheToggleOffF6AndTurnsMovementRuleOff) {
    struct Case {
        int hold;
        int press;
        int heldAfterLoad, pressAfterLoad;  // in settings at once
        int heldNextLoad, pressNextLoad;    // after the next load
    };
    const Case cases[] = {
        {0, 117, 0, 119, 0, 119},     // F6 alone becomes F8 at once
        {16, 117, 16, 117, 16, 119},  // Shift+F6 stays until the next load, then Shift+F8
        {0, 118, 0, 118, 0, 119},     // any old Press is written as F8
    };
    // The first stage writes Press=119 to the file in every case, but the running settings keep
    // the Press that was read, except for F6 without a Hold key, which changes at once. Hold is
    // not rewritten, so 16 survives both loads.
    for (const Case& c : cases) {
        LoadFrom("[General]\r\nConfigVersion=13\r\n[ToggleKey]\r\nHold=" + std::to_string(c.hold) +
                 "\r\nPress=" + std::to_string(c.press) +
                 "\r\n[Controls]\r\nRequireMovementToAttack=1\r\n");
        EXPECT_EQ(settings.ToggleKey.Hold.load(), c.heldAfterLoad);
        EXPECT_EQ(settings.ToggleKey.Press.load(), c.pressAfterLoad);
        // Unlike most Press values, this change counts in the same load, although the file said 1.
        EXPECT_EQ(settings.Controls.RequireMovementToAttack, 0);
        EXPECT_EQ(recordedWrites.size(), 95u);
        // Each stage begins with its own version number: write 0 opens the first stage, and write
        // 75 opens the second after the first stage's 75 writes.
        EXPECT_EQ(recordedWrites[0].text, "14");
        EXPECT_EQ(recordedWrites[75].text, "15");
        recordedWrites.clear();
        // Not LoadFrom, which would put the version 13 text back; this load must read the migrated
        // file.
        LoadSettings();
        EXPECT_EQ(recordedWrites.size(), 0u);
        EXPECT_EQ(settings.ToggleKey.Hold.load(), c.heldNextLoad);
        EXPECT_EQ(settings.ToggleKey.Press.load(), c.pressNextLoad);
        EXPECT_EQ(settings.Controls.RequireMovementToAttack, 0);  // written as 0
    }
}

TEST_F(ConfigFileTest, ValuesAreLimitedFlaggedAndScaled) {
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        int64_t stored;
    };
    // A number is read first, then limited, then scaled: MaxHunger=5 rises to its minimum of 10
    // and is stored as 1000. StartingHunger=2000 becomes 100000 even though MaxHunger is at its
    // default of 100, so loading holds each key to its own row only. A flag is on for values above
    // zero, so -1 is off.
    const Case cases[] = {
        {"Wolf", "MaxHunger", "5", 1000},
        {"Wolf", "MaxHunger", "0", 1000},
        {"Wolf", "MaxHunger", "1000", 100000},
        {"Wolf", "StartingHunger", "-3", 0},
        {"Wolf", "StartingHunger", "2000", 100000},
        {"NewLife", "Thirst", "7", 700},
        {"HUD", "Enabled", "2", 1},
        {"HUD", "Enabled", "-1", 0},
        {"HUD", "Enabled", "0", 0},
        {"Combat", "AttackDamage", "0", 1},
        {"Combat", "TargetConePercent", "100", 95},
        {"HUD", "LabelPanelPercent", "5", 18},
        {"HuntingProne", "RecoveryMilliseconds", "50", 100},
        {"SprintKey", "Press", "300", 255},
        {"SprintKey", "Press", "-5", 0},
        {"ControllerToggle", "HoldGroup", "9", 6},
        {"ControllerToggle", "HoldGroup", "-1", 0},
        {"Controller", "Enabled", "0", 0},
        {"Controller", "Enabled", "7", 1},
        {"Wolf", "MaxHealth", "99999999999", 5000},  // wraps to 1215752191, then limited
        {"Wolf", "MaxHealth", "-99999999999", 50},
        {"Wolf", "MaxHealth", "12abc", 50},  // reads as 12
        {"Wolf", "MaxHealth", "0x100", 256},
        {"Wolf", "MaxHealth", "\"300\"", 300},
    };
    for (const Case& c : cases) {
        LoadFrom(kVersion15 + "[" + c.section + "]\r\n" + c.key + "=" + c.text + "\r\n");
        const SettingRow* row = FindSettingRow(c.section, c.key);
        // Stops the test before the null row would be dereferenced below.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(FieldValue(*row), c.stored) << c.section << "." << c.key << "=" << c.text;
    }
}

TEST_F(ConfigFileTest, EveryRowIsLimitedIntoItsOwnField) {
    // One file sets every limited key beyond its maximum, another below its
    // minimum; each field must then hold exactly its own limit.
    for (int side = 0; side < 2; ++side) {
        std::string text = kVersion15;
        std::string section;
        for (const SettingRow& row : kSettingRows) {
            // Only these forms take their limits from the row. The same filter is repeated when
            // the fields are checked, so both loops must change together.
            if (row.form != StoredForm::Limited && row.form != StoredForm::NeedAmount &&
                row.form != StoredForm::KeyCode && row.form != StoredForm::ControlGroup) {
                continue;
            }
            // A header is added only when the section differs from that of the row before.
            if (section != row.section) text += std::string("[") + row.section + "]\r\n";
            section = row.section;
            // Computed in 64 bits so that one step beyond a limit at the end of the 32-bit range
            // cannot overflow. A key code, for example, gets 256 on side 0 and -1 on side 1.
            int64_t value = side == 0 ? int64_t{row.maximum} + 1 : int64_t{row.minimum} - 1;
            text += std::string(row.key) + "=" + std::to_string(value) + "\r\n";
        }
        LoadFrom(text);
        for (const SettingRow& row : kSettingRows) {
            if (row.form != StoredForm::Limited && row.form != StoredForm::NeedAmount &&
                row.form != StoredForm::KeyCode && row.form != StoredForm::ControlGroup) {
                continue;
            }
            // When the minutes are above zero the rate is computed from them and the value in the
            // file is ignored, so the row's own limit says nothing about the field.
            if (std::string(row.key).find("LossPerMinute") != std::string::npos)
                continue;  // derived
            int64_t limit = side == 0 ? row.maximum : row.minimum;
            if (row.form == StoredForm::NeedAmount) limit *= 100;
            EXPECT_EQ(FieldValue(row), limit) << row.section << "." << row.key << " side " << side;
        }
    }
}

TEST_F(ConfigFileTest, LossRatesDeriveFromTheMinutesUnlessZero) {
    struct Case {
        const char* lines;
        int32_t hunger;
        int32_t thirst;
    };
    // With minutes above zero the rate is the maximum in hundredths divided by the minutes,
    // rounded to nearest: 10000 / 7 = 1428.57 gives 1429, and the file's 1 is ignored. With 0
    // minutes the file's rate counts, or 833 if it has none. Minutes of -4 act as 0, and the rate
    // of 200000 is then cut to 100000. The thirst case with 5000 minutes shows that a very small
    // rate still comes out as 1, not 0.
    const Case cases[] = {
        {"", 833, 833},
        {"[Survival]\r\nHungerMinutesFromFullToEmpty=0\r\nHungerLossPerMinuteX100=500\r\n", 500,
         833},
        {"[Survival]\r\nHungerMinutesFromFullToEmpty=0\r\n", 833, 833},
        {"[Survival]\r\nHungerMinutesFromFullToEmpty=-4\r\nHungerLossPerMinuteX100=200000\r\n",
         100000, 833},
        {"[Wolf]\r\nMaxHunger=1000\r\n[Survival]\r\nHungerMinutesFromFullToEmpty=1\r\n", 100000,
         833},
        {"[Survival]\r\nHungerMinutesFromFullToEmpty=7\r\nHungerLossPerMinuteX100=1\r\n", 1429,
         833},
        {"[Wolf]\r\nMaxThirst=10\r\n[Survival]\r\nThirstMinutesFromFullToEmpty=5000\r\n", 833, 1},
        {"[Survival]\r\nThirstMinutesFromFullToEmpty=0\r\nThirstLossPerMinuteX100=77\r\n", 833, 77},
    };
    for (const Case& c : cases) {
        LoadFrom(kVersion15 + c.lines);
        EXPECT_EQ(settings.Survival.HungerLossPerMinuteX100, c.hunger) << c.lines;
        EXPECT_EQ(settings.Survival.ThirstLossPerMinuteX100, c.thirst) << c.lines;
    }
}

TEST_F(ConfigFileTest, BadFilesLeaveEveryFieldInsideItsLimitsAndTheFileAlone) {
    // Every key read and every write parses the whole file again, so the
    // files are only as big as their faults need: the reader takes a file in
    // 64 KiB pieces, and the versioned garbage and the long line both run
    // across such seams; the unversioned garbage, rewritten by all 95
    // migration writes, needs no seam for that.
    constexpr int kReadPiece = 65536;
    // A fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string garbage;
    for (int i = 0; i < kReadPiece + 4000; ++i) garbage += static_cast<char>(random() & 0xFF);
    std::string longLine =
        "[Wolf]\r\nMaxHealth=" + std::string(2 * kReadPiece + 5000, '9') + "\r\n";
    std::string manySections;
    for (int i = 0; i < 3000; ++i)
        manySections += "[Wolf" + std::to_string(i) + "]\r\nMaxHealth=1\r\n";
    std::string bigNumbers;
    std::string section;
    for (const SettingRow& row : kSettingRows) {
        if (section != row.section) bigNumbers += std::string("[") + row.section + "]\r\n";
        section = row.section;
        // Twenty digits do not fit even 64 bits. The sign depends on whether the row's maximum is
        // even, so that both signs occur across the table.
        bigNumbers += std::string(row.key) + "=" + (row.maximum % 2 == 0 ? "-" : "") +
                      "98765432109876543210\r\n";
    }
    std::string longNames = "[" + std::string(500, 'W') + "]\r\n" + std::string(500, 'K') + "=" +
                            std::string(500, 'V') +
                            "\r\n[ControllerAttack]\r\nPress=" + std::string(500, 'T') + "\r\n";
    const std::string files[] = {garbage.substr(0, 8000), kVersion15 + garbage,
                                 kVersion15 + longLine,   kVersion15 + manySections,
                                 kVersion15 + bigNumbers, kVersion15 + longNames};
    for (size_t i = 0; i < std::size(files); ++i) {
        LoadFrom(files[i]);
        ExpectEveryFieldInsideLimits();
        if (i == 0) {
            EXPECT_EQ(recordedWrites.size(), 95u);  // no version: the whole migration
        } else {
            EXPECT_EQ(recordedWrites.size(), 0u) << "file " << i;
            // Compared inside EXPECT_TRUE so that a failure names the file instead of printing
            // tens of thousands of raw bytes.
            EXPECT_TRUE(ReadBytes(iniPath) == files[i]) << "file " << i << " was changed";
        }
    }
    // Reads what the last load left in settings, so the file with the long names must stay last in
    // the array.
    EXPECT_EQ(settings.ControllerAttack.PressControl,
              0x6FED71BCu);  // the long name fell back to RT
}

TEST_F(ConfigFileTest, FileThatCannotBeWrittenIsMigratedAgainWithNoOtherEffect) {
    std::string original =
        "[General]\r\nConfigVersion=13\r\n[ToggleKey]\r\nPress=117\r\n[Wolf]\r\nMaxHealth=300\r\n";
    WriteBytes(iniPath, original);
    failWrites = true;
    // The refused writes leave version 13 on disk, so each load migrates from the start. Press is
    // 119 each time because F6 alone is moved in memory, while the file still says 117.
    for (int load = 0; load < 3; ++load) {
        recordedWrites.clear();
        LoadSettings();
        EXPECT_EQ(recordedWrites.size(), 95u);
        EXPECT_EQ(settings.ToggleKey.Press.load(), 119);
        EXPECT_EQ(settings.Wolf.MaxHealth, 300);
        EXPECT_EQ(ReadBytes(iniPath), original);
    }
    // The real writer on a folder that does not exist: defaults, and every
    // load tries the whole migration again.
    failWrites = false;
    SetIniPath("/tmp/fenmarrow-no-such-folder/y/Fenmarrow.ini");
    for (int load = 0; load < 2; ++load) {
        recordedWrites.clear();
        LoadSettings();
        // A write that fails does not stop the ones after it: all 95 are still attempted.
        EXPECT_EQ(recordedWrites.size(), 95u);
        EXPECT_EQ(settings.Wolf.MaxHealth, 250);
    }
    // ReadBytes returns this text for a file it cannot open, so the writes created neither the
    // folder nor the file.
    EXPECT_EQ(ReadBytes("/tmp/fenmarrow-no-such-folder/y/Fenmarrow.ini"), "<none>");
    SetIniPath(iniPath);
}

TEST(ConfigPaths, BuiltFromTheModuleFolder) {
    struct Case {
        std::string module;
        uint32_t length;  // the module-name query's result
        std::string ini;
        std::string save;
    };
    // The folder is 254 characters, so adding the 13 of Fenmarrow.ini makes 267, and the expected
    // path is cut to 259.
    std::string longFolder = "C:\\" + std::string(250, 'f') + "\\";
    // The folder ends at the last slash of either kind, and the module's own name is dropped:
    // x.asi still gives Fenmarrow.ini. A length of 0 or 260 means that there is no usable name,
    // which leaves bare file names.
    const Case cases[] = {
        {"C:\\Games\\RDR2\\Fenmarrow.asi", 27, "C:\\Games\\RDR2\\Fenmarrow.ini",
         "C:\\Games\\RDR2\\Fenmarrow.save"},
        {"/opt/game/Fenmarrow.asi", 23, "/opt/game/Fenmarrow.ini", "/opt/game/Fenmarrow.save"},
        {"C:/a\\b/x.asi", 12, "C:/a\\b/Fenmarrow.ini", "C:/a\\b/Fenmarrow.save"},
        {"Fenmarrow.asi", 13, "Fenmarrow.ini", "Fenmarrow.save"},
        {"C:\\x\\Fenmarrow.asi", 0, "Fenmarrow.ini", "Fenmarrow.save"},    // the query failed
        {"C:\\x\\Fenmarrow.asi", 260, "Fenmarrow.ini", "Fenmarrow.save"},  // the name did not fit
        {longFolder + "Fenmarrow.asi", 259, (longFolder + "Fenmarrow.ini").substr(0, 259),
         (longFolder + "Fenmarrow.save").substr(0, 259)},
    };
    for (const Case& c : cases) {
        BuildFilePathsFromModuleName(c.module.c_str(), c.length);
        EXPECT_EQ(std::string(IniPath), c.ini) << c.module;
        EXPECT_EQ(std::string(SavePath), c.save) << c.module;
        // Dropping the last three characters removes the extension, so only the folder and base
        // name of the log path are compared.
        EXPECT_EQ(std::string(LogPath).substr(0, c.ini.size() - 3),
                  c.ini.substr(0, c.ini.size() - 3));
    }
}

TEST(ConfigTable, MigrationWritesNameTableKeysAndEveryDefaultIsInsideItsLimits) {
    for (const MigrationWrite& w : kMigrationTo14)
        EXPECT_NE(FindSettingRow(w.section, w.key), nullptr) << w.key;
    for (const MigrationWrite& w : kMigrationTo15)
        EXPECT_NE(FindSettingRow(w.section, w.key), nullptr) << w.key;
    for (const SettingRow& row : kSettingRows) {
        // Comparing addresses finds duplicates: if two rows shared a section and key, the lookup
        // would return the same row for both, and the other would fail here.
        EXPECT_EQ(FindSettingRow(row.section, row.key), &row)
            << "repeated " << row.section << "." << row.key;
        // ReadPadBinding looks the group keys up among the control group rows only.
        if (std::string(row.key) == "HoldGroup" || std::string(row.key) == "PressGroup") {
            EXPECT_EQ(row.form, StoredForm::ControlGroup) << row.section << "." << row.key;
        }
        if (row.form == StoredForm::Limited || row.form == StoredForm::NeedAmount) {
            EXPECT_LE(row.minimum, row.defaultValue) << row.key;
            EXPECT_GE(row.maximum, row.defaultValue) << row.key;
        }
    }
    char text[kDecimalCapacity];
    // The lowest value has no positive counterpart in 32 bits, so a plain negation would overflow.
    FormatDecimal(INT32_MIN, text);
    EXPECT_STREQ(text, "-2147483648");
    FormatDecimal(0, text);
    EXPECT_STREQ(text, "0");
}

}  // namespace
