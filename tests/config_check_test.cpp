// The INI checker: what it tells a player about a hand-edited file, and that it never changes
// the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "checker/checker.h"
#include "config_test_support.h"

namespace {

using CheckTest = ConfigFileTest;

// Runs the checker on the fixture's file; returns its output and sets *status.
std::string Check(const std::string& path, int* status) {
    // The checker prints its report, so capturing has to begin before the run and end after it.
    // GoogleTest allows one capture of stdout at a time, so each call closes its own before
    // returning.
    testing::internal::CaptureStdout();
    *status = RunCheckCommand(path.c_str());
    return testing::internal::GetCapturedStdout();
}

// The whole report is compared as one string, so a message too many, one missing or one out of
// file order fails as surely as a wrong word.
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
    // Neither outcome uses -1, so a status that was not set cannot pass for 0 or 1.
    int status = -1;
    const std::string out = Check(iniPath, &status);
    // Status 1 means that something was reported, 0 that nothing was.
    EXPECT_EQ(status, 1);
    // The values depend on one another. MaxHunger=5 is raised to 10 points, so the hunger rate is
    // worked out from 10 points, or 1000 hundredths, over 12 minutes: 83 after rounding down. With
    // the default 100 points the same 12 minutes give 833, as a later test expects.
    // MaxHealth=12abc likewise takes two steps, first cut to 12 and then raised to the minimum 50.
    EXPECT_EQ(out,
              "line 1, stray=1: before any [section] heading, so it is ignored.\n"
              "line 5, [Wolf] MaxHunger=5: below the lowest allowed value 10, so the plug-in "
              "uses 10 (full hunger meter, in points).\n"
              "line 6, [Wolf] MaxHealth=12abc: the text after 12 is ignored, below the lowest "
              "allowed value 50, so the plug-in uses 50 (the wolf's maximum health, in game "
              "health points).\n"
              "line 7, [Wolf] Colour=grey: not a key of [Wolf], so it is ignored.\n"
              "line 8, [Wolf] MaxHealth=300: repeats line 6; the plug-in reads only the first, "
              "so this line is ignored.\n"
              "line 11, [Survival] HungerLossPerMinuteX100=500: not used while "
              "HungerMinutesFromFullToEmpty is 12, so the plug-in uses 83 (hundredths a minute: "
              "a full meter empties in 12 minutes). Set HungerMinutesFromFullToEmpty=0 to use "
              "this rate.\n"
              "line 13, [ControllerAttack] Press=Trianglee: not a button name or number, so the "
              "bite keeps its default button, RT. Did you mean Triangle?\n"
              "line 16, [HUD] Enabled=2: a switch is 1 (on) or 0 (off), so the plug-in uses 1 "
              "(on) (draw the needs panel).\n"
              "line 17, [HUD] Alpha: no '=', so the default 220 is used.\n"
              "line 18, [Bogus]: not a section of Fenmarrow.ini, so its keys are ignored.\n"
              "line 20, [wolf]: a second [Wolf] section (the first is at line 4); the plug-in "
              "reads only the first, so the keys below this line are ignored.\n"
              "line 23, [ToggleKey] Press=F9: not a key code, read as 0, so the toggle key is "
              "off. F9 is 120.\n"
              "line 25, [HowlKey] Press=5: code 5 is a mouse button, and the plug-in hears only "
              "the keyboard, so the howl key never fires. The digit key 5 is 53.\n"
              "line 27, [SprintKey] Press=300: outside 0 to 255, used as 255, so the sprint key "
              "is key code 255.\n"
              "line 28, [SprintKey] Hold=ctrl: not a key code, read as 0, so the sprint key "
              "needs no held key. ctrl is 17.\n"
              "line 30, [ControllerHowl] Hold=XX: not a button name or number, so the howl keeps "
              "its default, no held button (NONE). Did you mean X?\n"
              "line 32, [Feeding] FeedingSound=yes: not a plain number, read as 0, so the "
              "plug-in uses 0 (off) (play feeding sounds).\n"
              "line 33, [Feeding] FeedRange=200: not a key of [Feeding], so it is ignored.\n"
              "line 34, [HDU]: not a section of Fenmarrow.ini, so its keys are ignored. Did you "
              "mean [HUD]?\n"
              "line 36, [Debug] ModelVariant=1: not a key of [Debug], so it is ignored. "
              "ModelVariant belongs in [Wolf].\n");
    // Compared byte for byte, so even a changed line end or a corrected value in the file would
    // fail.
    EXPECT_EQ(ReadBytes(iniPath), text);
}

// An update can act on a value at two different times, and the message has to say which. A toggle
// key without a modifier is changed within the start that updates the file, whereas the panel
// position is written to the file and takes effect at the following start or reload.
TEST_F(CheckTest, OlderLayoutSaysWhenEachUpdatedValueTakesEffect) {
    // These lines end in a bare \n, unlike the \r\n of the test above, and are numbered the same
    // way. Y1000=710 is expected to bring no message.
    WriteBytes(iniPath,
               "[General]\nConfigVersion=13\n[ToggleKey]\nPress=117\n[HUD]\nX1000=500\n"
               "Y1000=710\n");
    int status = -1;
    std::string out = Check(iniPath, &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out,
              "line 2, [General] ConfigVersion=13: older than 15, so at its next start the "
              "plug-in updates the file and the keys named below. Set it to 15 to keep them.\n"
              "line 4, [ToggleKey] Press=117: the plug-in's update to layout 15 changes it at "
              "once, in the start that updates the file, so the toggle key is F8 (119).\n"
              "line 6, [HUD] X1000=500: the plug-in's update to layout 15 writes the default 115 "
              "over it, so this start still uses 500 and from the next start (or a reload) the "
              "plug-in uses 115 (panel centre across the screen, in thousandths of the screen "
              "width).\n");
    // With a modifier the toggle key keeps 117 in that start and takes the written 119 later.
    WriteBytes(iniPath, "[General]\nConfigVersion=13\n[ToggleKey]\nHold=16\nPress=117\n");
    out = Check(iniPath, &status);
    EXPECT_NE(out.find("line 5, [ToggleKey] Press=117: the plug-in's update to layout 15 writes "
                       "the default 119 over it, so this start still uses it, and from the next "
                       "start (or a reload) the toggle key is F8 (119).\n"),
              std::string::npos)
        << out;
    // With no version at all the file counts as the oldest.
    WriteBytes(iniPath, "[HUD]\nX1000=500\n");
    // There is no line to number when the version is missing, so its message has to open the
    // report at position 0. The \n in the search below makes sure that the X1000 message starts on
    // a line of its own.
    out = Check(iniPath, &status);
    EXPECT_EQ(out.find("[General] ConfigVersion is missing"), 0u) << out;
    EXPECT_NE(out.find("\nline 2, [HUD] X1000=500: the plug-in's update"), std::string::npos)
        << out;
    // An old version whose update overwrites none of the file's values changes nothing.
    WriteBytes(iniPath, "[HUD]\nAlpha=100\nX1000=115\n");
    // Alpha=100 differs from its default 220 but the update leaves it alone, and X1000=115 already
    // holds what the update would write. With nothing to lose, even the missing version goes
    // unmentioned and the status is 0.
    EXPECT_EQ(Check(iniPath, &status), iniPath + ": nothing to report.\n");
    EXPECT_EQ(status, 0);
}

// The cases players met: each file and the one line the checker must give for it.
TEST_F(CheckTest, SharedBindingsBlanksCutNamesAndOddNumbersGetTheRightLine) {
    const std::string head = "[General]\r\nConfigVersion=15\r\n";
    // A clash is judged on what one press does, defaults included. Shift+F7 clashes with plain F7
    // because the status key needs no held key, and both actions happen. LB+DPadUp is different:
    // the plug-in stops at the first match, so the restore is lost. Code 3 brings no message,
    // unlike 5 in the first test, because on Windows it is Ctrl+Break and not a mouse button.
    // Blanks inside the quotes count towards the 47 characters.
    const struct {
        const char* body;
        // A null pointer is the third choice: the report is searched for one phrase instead of
        // being compared whole.
        const char* line;  // "" for nothing to report
    } cases[] = {
        {"[FeedKey]\r\nPress=70\r\n",
         "line 4, [FeedKey] Press=70: F is also the bite key ([AttackKey] Press=70, by default), "
         "so one press of F bites and feeds or drinks at once."},
        {"[ToggleKey]\r\nHold=16\r\nPress=118\r\n",
         "line 5, [ToggleKey] Press=118: Shift+F7 is also the status key ([StatusKey] Press=118, "
         "by default), so one press of Shift+F7 switches wolf mode and shows the status line at "
         "once."},
        {"[ControllerHowl]\r\nPress=Y\r\n",
         "line 4, [ControllerHowl] Press=Y: Y is also the feed button ([ControllerFeedDrink] "
         "Press=Y, by default), so one press of Y howls and feeds or drinks at once."},
        {"[ControllerStatus]\r\nPress=DPadUp\r\n",
         "line 4, [ControllerStatus] Press=DPadUp: LB+DPadUp is also the restore button "
         "([ControllerRestore] Press=DPadUp, by default), and the plug-in tests this one first, "
         "so one press of LB+DPadUp shows the status line and the emergency restore never "
         "happens."},
        {"[ControllerToggle]\r\nHold=\r\n",
         "line 4, [ControllerToggle] Hold=: blank, so the toggle keeps its default held button, "
         "LB. Write NONE for no held button."},
        {"[ControllerAttack]\r\nPress=\"                                         DPadUp\"\r\n",
         "line 4, [ControllerAttack] Press=\"                                         DPadUp\": "
         "longer than the 47 characters that the plug-in reads (quotes included), and cut to "
         "them it names no button, so the bite keeps its default button, RT."},
        {"[ToggleKey]\r\nPress=3\r\n", ""},
        {"[FeedKey]\r\nPress=71 ; G\r\n",
         "line 4, [FeedKey] Press=71 ; G: the text after 71 is ignored, so the feed key is G "
         "(71)."},
        {"[Survival]\r\nHungerLossPerMinuteX100=200000\r\nHungerMinutesFromFullToEmpty=12\r\n",
         "line 4, [Survival] HungerLossPerMinuteX100=200000: not used while "
         "HungerMinutesFromFullToEmpty is 12, so the plug-in uses 833 (hundredths a minute: a "
         "full meter empties in 12 minutes). Set HungerMinutesFromFullToEmpty=0 to use this "
         "rate."},
        {"[Wolf]\r\nMaxHunger=\r\n",
         "line 4, [Wolf] MaxHunger=: blank, read as its default 100, so the plug-in uses 100 "
         "(full hunger meter, in points)."},
        {"[HUD]\r\nX1000=1000\r\n",
         "line 4, [HUD] X1000=1000: the needs panel reaches past the right edge of the screen "
         "(it spans 0.897 to 1.102 across and 0.703 to 0.802 down, the screen 0 to 1), so part "
         "of it cannot be seen."},
        {"[HUD]\r\nLabelPanelPercent=25\r\n",
         "line 4, [HUD] LabelPanelPercent=25: the label STAMINA needs a wider box than "
         "LabelPanelPercent=25 gives, so the fills of the four bars do not start in line. A "
         "larger LabelPanelPercent lines them up."},
        {"[HUD]\r\nHeight1000=70\r\n", nullptr},
        {"; every key has its comment line\r\n[HUD]\r\n; Alpha: 0 to 255\r\nAlpha=220\r\n"
         "# another comment\r\n",
         ""},
    };
    // Each body is checked as a file of its own, so a clash or a repeated key cannot come from
    // another case.
    for (const auto& c : cases) {
        WriteBytes(iniPath, head + c.body);
        int status = -1;
        const std::string out = Check(iniPath, &status);
        // Has to come before the test of the first character, which would read through the null
        // pointer.
        if (c.line == nullptr) {
            EXPECT_NE(out.find("not fit the label box"), std::string::npos) << out;
        } else if (c.line[0] == '\0') {
            // The comment lines in the last case hold text such as "Alpha: 0 to 255", which must
            // not be taken for a key without '='.
            EXPECT_EQ(out, iniPath + ": nothing to report.\n") << c.body;
            EXPECT_EQ(status, 0) << c.body;
        } else {
            // The comparison is with the entire output, so a second message about the same file
            // fails the case too.
            EXPECT_EQ(out, std::string(c.line) + "\n") << c.body;
            EXPECT_EQ(status, 1) << c.body;
        }
    }
}

// Files that cannot be checked line by line get a single message without a line number. Missing,
// empty and binary files also give status 1, so a caller cannot mistake them for a file with
// nothing to report.
TEST_F(CheckTest, WholeFileLinesForMissingEmptyAndBinaryFiles) {
    int status = -1;
    const std::string missing = folder + "/missing.ini";
    EXPECT_EQ(Check(missing, &status),
              missing +
                  ": no such file. The plug-in writes a Fenmarrow.ini with every default "
                  "beside itself at its first start; or drag an INI file onto the checker.\n");
    EXPECT_EQ(status, 1);
    WriteBytes(iniPath, "");
    EXPECT_EQ(Check(iniPath, &status),
              iniPath +
                  ": no settings in it, so the plug-in uses every default and, at its next "
                  "start, writes them all into this file.\n");
    EXPECT_EQ(status, 1);
    // A program dropped by mistake: one line, none of its bytes.
    WriteBytes(iniPath, std::string("MZ\x90\0\x03\0\0\0\x07\x07[Wolf]\r\nMaxHealth=1\r\n", 31));
    EXPECT_EQ(Check(iniPath, &status),
              iniPath +
                  ": not a text file, so not an INI file; drop Fenmarrow.ini itself onto "
                  "the checker.\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Check(folder, &status),
              folder + ": a folder, not a file; drag Fenmarrow.ini onto the checker.\n");
    // A long path in letters of two scripts is shown whole, no letter of it cut in two.
    std::string deep = folder + "/";
    // One round adds four letters of two bytes and one of three, 11 bytes in all, so twelve rounds
    // make a name of 132 bytes but 60 letters. Code that counts bytes as letters, or cuts at a
    // fixed byte, would spoil the path in the report.
    for (int i = 0; i < 12; ++i) deep += "\xD0\x92\xD0\xBE\xD0\xBB\xD0\xBA\xE7\x8B\xBC";  // Волк狼
    // An assertion, because without the folder the file below could not be written and the failure
    // would seem to be the checker's.
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    const std::string inDeep = deep + "/Fenmarrow.ini";
    WriteBytes(inDeep, "[General]\nConfigVersion=15\n");
    EXPECT_EQ(Check(inDeep, &status), inDeep + ": nothing to report.\n");
}

// Ties the two sides together: what the plug-in writes for a player who has no file must pass the
// checker without a message. A default outside its allowed range, or a key written under the wrong
// section, would show up here.
TEST_F(CheckTest, MigratedFileIsClean) {
    // The load has to begin without a file, so that the one checked afterwards comes wholly from
    // LoadSettings.
    std::remove(iniPath.c_str());
    // Has to be set before LoadSettings, which is the step that creates the file. If none were
    // created, the checker would answer "no such file" with status 1.
    migrationWrite = PlatformProfileWrite;
    LoadSettings();
    int status = -1;
    const std::string out = Check(iniPath, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, iniPath + ": nothing to report.\n");
}

TEST_F(CheckTest, RelativeNameIsReadFromTheCurrentFolder) {
    WriteBytes(iniPath, "[General]\nConfigVersion=15\n[Wolf]\nMaxHunger=5\n");
    char previous[4096];
    // Checked before the folder is changed, because without the saved path there would be no way
    // back.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    int status = -1;
    const std::string out = Check("Fenmarrow.ini", &status);
    // The current folder belongs to the whole process, so it is put back before the results are
    // examined. Otherwise the tests that follow would run from this fixture's folder.
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(status, 1);
    // The text up to the first comma is enough to show that the right file was opened: MaxHunger=5
    // is its fourth line and is too low. A missing file would give a message without a line
    // number.
    EXPECT_EQ(out.substr(0, out.find(',')), "line 4");
    // And a clean file names the file it read.
    WriteBytes(iniPath, "[General]\nConfigVersion=15\n");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const std::string clean = Check("Fenmarrow.ini", &status);
    ASSERT_EQ(chdir(previous), 0);
    // The name went in relative, but the report gives the full path, which tells a player which of
    // several copies was read.
    EXPECT_EQ(clean, iniPath + ": nothing to report.\n");
}

}  // namespace

namespace {

// Every key of the table at its default, each after comment lines of its meaning, as a
// commented Fenmarrow.ini holds them: nothing to report.
TEST_F(CheckTest, EveryKeyAtItsDefaultUnderCommentLinesIsClean) {
    std::string text = "; Fenmarrow.ini: every key with its meaning\r\n";
    // No section has an empty name, so the first row always writes a heading.
    const char* section = "";
    for (const SettingRow& row : kSettingRows) {
        // A heading is written when the section changes from one row to the next, so the rows of a
        // section have to stand together in kSettingRows. If they were split, the heading would
        // appear twice and the checker would report a second section. The names are compared by
        // content, as equal names need not share a pointer.
        if (std::strcmp(section, row.section) != 0) {
            section = row.section;
            // The heading also appears in a comment just above the real one. If the checker
            // counted that as a section, the real heading would be reported as the second.
            text += std::string("\r\n; [") + section + "]\r\n[" + section + "]\r\n";
        }
        // A row may have no meaning text, and adding a null pointer to a std::string is undefined,
        // so an empty text takes its place.
        text += std::string("; ") + (row.meaning != nullptr ? row.meaning : "") + "\r\n";
        text += "# default: see the guide\r\n";
        // The version is fixed at 15, since a lower one would bring in the messages about the
        // update. Button rows keep their default as a name and the other rows as a number, so
        // [HUD] Alpha comes out as Alpha=220.
        const std::string value = std::strcmp(row.key, "ConfigVersion") == 0 ? "15"
                                  : row.form == StoredForm::ControlName
                                      ? std::string(row.defaultText)
                                      : std::to_string(row.defaultValue);
        text += std::string(row.key) + "=" + value + "\r\n";
    }
    WriteBytes(iniPath, text);
    int status = -1;
    // All sections are in one file here, so this also shows that the default bindings do not clash
    // with one another and that the default panel fits the screen.
    EXPECT_EQ(Check(iniPath, &status), iniPath + ": nothing to report.\n");
    EXPECT_EQ(status, 0);
}

}  // namespace
