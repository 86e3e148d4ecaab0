// The INI checker: what it tells a player about a hand-edited file, and that it never changes
// the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "checker/checker.h"
#include "config_test_support.h"

namespace {

using CheckTest = ConfigFileTest;

// Runs the checker on the fixture's file; returns its output and sets *status.
std::string Check(const std::string& path, int* status) {
    testing::internal::CaptureStdout();
    *status = RunCheckCommand(path.c_str());
    return testing::internal::GetCapturedStdout();
}

TEST_F(CheckTest, NamesEveryLineThePluginReadsDifferentlyAndLeavesTheFileAlone) {
    const std::string text =
        "stray=1\r\n"
        "[General]\r\nConfigVersion=15\r\n"
        "[Wolf]\r\nMaxHunger=5\r\nMaxHealth=12abc\r\nColour=grey\r\nMaxHealth=300\r\n"
        "; a comment\r\n"
        "[Survival]\r\nHungerLossPerMinuteX100=500\r\n"
        "[ControllerAttack]\r\nPress=Trianglee\r\nHold=DEFAULT\r\n"
        "[HUD]\r\nEnabled=2\r\nAlpha\r\n"
        "[Bogus]\r\nx=1\r\n"
        "[wolf]\r\nMaxHealth=400\r\n"
        "[ToggleKey]\r\nPress=F9\r\n"
        "[HowlKey]\r\nPress=5\r\n"
        "[SprintKey]\r\nPress=300\r\nHold=ctrl\r\n"
        "[ControllerHowl]\r\nHold=XX\r\n"
        "[Feeding]\r\nFeedingSound=yes\r\nFeedRange=200\r\n"
        "[HDU]\r\n"
        "[Debug]\r\nModelVariant=1\r\n";
    WriteBytes(iniPath, text);
    int status = -1;
    const std::string out = Check(iniPath, &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out,
              "line 1, stray=1: before any [section] heading, so it is ignored.\n"
              "line 5, [Wolf] MaxHunger=5: below the lowest allowed value 10, so the plug-in "
              "uses 10 (full hunger meter, in points).\n"
              "line 6, [Wolf] MaxHealth=12abc: not a plain number, read as 12, below the lowest "
              "allowed value 50, so the plug-in uses 50 (the wolf's maximum health, in game "
              "health points).\n"
              "line 7, [Wolf] Colour=grey: not a key of [Wolf], so it is ignored.\n"
              "line 8, [Wolf] MaxHealth=300: repeats line 6; the plug-in reads only the first, "
              "so this line is ignored.\n"
              "line 11, [Survival] HungerLossPerMinuteX100=500: not used while "
              "HungerMinutesFromFullToEmpty is 12, so hunger drops by 83 hundredths a minute (a "
              "full meter empties in 12 minutes). Set HungerMinutesFromFullToEmpty=0 to use this "
              "rate.\n"
              "line 13, [ControllerAttack] Press=Trianglee: not a button name or number, so the "
              "bite keeps its default button, RT. Did you mean Triangle?\n"
              "line 16, [HUD] Enabled=2: a switch is 1 (on) or 0 (off); 2 counts as on (draw the "
              "needs panel).\n"
              "line 17, [HUD] Alpha: no '=', so the default 220 is used.\n"
              "line 18, [Bogus]: not a section of Fenmarrow.ini, so its keys are ignored.\n"
              "line 20, [wolf]: a second [Wolf] section (the first is at line 4); the plug-in "
              "reads only the first, so the keys below this line are ignored.\n"
              "line 23, [ToggleKey] Press=F9: not a key code, read as 0, so the toggle key is "
              "off. F9 is 120.\n"
              "line 25, [HowlKey] Press=5: code 5 is a mouse button or no key, and the plug-in "
              "hears only the keyboard, so the howl key is off. The digit key 5 is 53.\n"
              "line 27, [SprintKey] Press=300: outside 0 to 255, used as 255, so the sprint key "
              "is key code 255.\n"
              "line 28, [SprintKey] Hold=ctrl: not a key code, read as 0, so the sprint key "
              "needs no held key. ctrl is 17.\n"
              "line 30, [ControllerHowl] Hold=XX: not a button name or number, so the howl keeps "
              "its default, no held button (NONE). Did you mean X?\n"
              "line 32, [Feeding] FeedingSound=yes: not a plain number, read as 0, so it is off "
              "(play feeding sounds).\n"
              "line 33, [Feeding] FeedRange=200: not a key of [Feeding], so it is ignored.\n"
              "line 34, [HDU]: not a section of Fenmarrow.ini, so its keys are ignored. Did you "
              "mean [HUD]?\n"
              "line 36, [Debug] ModelVariant=1: not a key of [Debug], so it is ignored. "
              "ModelVariant belongs in [Wolf].\n");
    EXPECT_EQ(ReadBytes(iniPath), text);
}

TEST_F(CheckTest, OlderLayoutNamesTheKeysItsUpdateOverwrites) {
    WriteBytes(iniPath,
               "[General]\nConfigVersion=13\n[ToggleKey]\nPress=117\n[HUD]\nX1000=500\n"
               "Y1000=710\n");
    int status = -1;
    std::string out = Check(iniPath, &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out,
              "line 2, [General] ConfigVersion=13: older than 15, so at its next start the "
              "plug-in updates the file and writes defaults over the keys named below. Set it "
              "to 15 to keep them.\n"
              "line 4, [ToggleKey] Press=117: the update to layout 15 writes the default 119 over "
              "it, so from the next start the toggle key is F8 (119).\n"
              "line 6, [HUD] X1000=500: the update to layout 15 writes the default 115 over it, "
              "so from the next start the plug-in uses 115.\n");
    // With no version at all the file counts as the oldest.
    WriteBytes(iniPath, "[HUD]\nX1000=500\n");
    out = Check(iniPath, &status);
    EXPECT_EQ(out.find("[General] ConfigVersion is missing"), 0u) << out;
    EXPECT_NE(out.find("\nline 2, [HUD] X1000=500: the update"), std::string::npos) << out;
    // An old version whose update overwrites none of the file's values changes nothing.
    WriteBytes(iniPath, "[HUD]\nAlpha=100\nX1000=115\n");
    EXPECT_EQ(Check(iniPath, &status), iniPath + ": nothing to report.\n");
    EXPECT_EQ(status, 0);
}

TEST_F(CheckTest, MigratedFileIsCleanAndMissingFileCannotBeRead) {
    std::remove(iniPath.c_str());
    migrationWrite = PlatformProfileWrite;
    LoadSettings();
    int status = -1;
    const std::string out = Check(iniPath, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, iniPath + ": nothing to report.\n");
    // A file that cannot be read is something to report, not a clean file.
    const std::string missing = folder + "/missing.ini";
    EXPECT_EQ(Check(missing, &status),
              missing + ": cannot be read (no such file, or not a file)\n");
    EXPECT_EQ(status, 1);
}

TEST_F(CheckTest, RelativeNameIsReadFromTheCurrentFolder) {
    WriteBytes(iniPath, "[General]\nConfigVersion=15\n[Wolf]\nMaxHunger=5\n");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    int status = -1;
    const std::string out = Check("Fenmarrow.ini", &status);
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.substr(0, out.find(',')), "line 4");
    // And a clean file names the file it read.
    WriteBytes(iniPath, "[General]\nConfigVersion=15\n");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const std::string clean = Check("Fenmarrow.ini", &status);
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(clean, iniPath + ": nothing to report.\n");
}

}  // namespace
