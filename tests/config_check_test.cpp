// The check command: what it reports for a hand-edited file, and that it never changes the file.
#include <gtest/gtest.h>

#include <string>

#include "config_test_support.h"
#include "sim/check_command.h"

namespace {

using CheckTest = ConfigFileTest;

TEST_F(CheckTest, ReportsLimitedReplacedIgnoredAndUnknownAndLeavesTheFileAlone) {
    const std::string text =
        "stray=1\r\n"
        "[General]\r\nConfigVersion=15\r\n"
        "[Wolf]\r\nMaxHunger=5\r\nMaxHealth=12abc\r\nColour=grey\r\nMaxHealth=300\r\n"
        "; a comment\r\n"
        "[Survival]\r\nHungerLossPerMinuteX100=500\r\n"
        "[ControllerAttack]\r\nPress=Trianglee\r\nHold=DEFAULT\r\n"
        "[HUD]\r\nEnabled=2\r\nAlpha\r\n"
        "[Bogus]\r\nx=1\r\n"
        "[wolf]\r\nMaxHealth=400\r\n";
    WriteBytes(iniPath, text);
    testing::internal::CaptureStdout();
    int status = RunCheckCommand(iniPath.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(
        out,
        "unknown name ControllerAttack.Press: \"Trianglee\" falls back to \"RT\" (0x6FED71BC)\n"
        "number Wolf.MaxHealth: \"12abc\" reads as 12\n"
        "limited Wolf.MaxHealth: file 12, stored 50\n"
        "limited Wolf.MaxHunger: file 5, stored 1000 (hundredths)\n"
        "limited HUD.Enabled: file 2, stored 1\n"
        "replaced Survival.HungerLossPerMinuteX100: file 500, stored 83 (derived from "
        "Survival.HungerMinutesFromFullToEmpty 12)\n"
        "ignored key .stray (line 1)\n"
        "ignored key Wolf.Colour (line 7)\n"
        "ignored key Wolf.MaxHealth (line 8): repeats line 6\n"
        "ignored key HUD.Alpha (line 17): no '='\n"
        "ignored section [Bogus] (line 18)\n"
        "ignored section [wolf] (line 20): repeats line 4\n");
    EXPECT_EQ(ReadBytes(iniPath), text);
}

TEST_F(CheckTest, MigratedFileIsCleanAndMissingFileCannotBeRead) {
    std::remove(iniPath.c_str());
    migrationWrite = PlatformProfileWrite;
    LoadSettings();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCheckCommand(iniPath.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ok: nothing to report\n");
    // A file that cannot be read is something to report, not a clean file.
    const std::string missing = folder + "/missing.ini";
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCheckCommand(missing.c_str()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "unreadable " + missing + ": the file cannot be read\n");
}

}  // namespace
