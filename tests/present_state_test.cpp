// The state file: its layout, the limits applied to damaged files, and the autosave interval.
#include <gtest/gtest.h>

#include <string>

#include "game/natives.h"
#include "host/host.h"
#include "present/present.h"
#include "survival/survival.h"
#include "tests/present_test_support.h"

namespace {

// Checks SaveState, LoadState and AutoSave through the files they leave in a scratch folder and
// the globals they change. The fixture resets the world, settings, meters and lastSaveTime before
// a test, then points SavePath and LogPath into the new folder, so the folder has to exist first.
// A test sets up a wolf or writes a save by hand, calls the code, and compares the file text, the
// meters in needs, the returned health or lastSaveTime. Meters are held in hundredths, so 10000 is
// a full one.
class StateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = GameWorld{};
        ForgetFrameAnswers();
        ApplyDefaultSettings();
        modeState = ModeState{};
        needs = NeedsState{10000.0f, 10000.0f, 10000.0f};
        lastSaveTime = 0;
        folder = MakeScratchFolder();
        // Stops here without a folder, since the paths built below would otherwise start at the
        // root, as "/Fenmarrow.save".
        ASSERT_FALSE(folder.empty());
        saveFile = folder + "/Fenmarrow.save";
        logFile = folder + "/Fenmarrow.log";
        // SavePath and LogPath get the plug-in form of the same two files that saveFile and
        // logFile name for the test's own reads and writes.
        SetPluginPath(SavePath, folder, "Fenmarrow.save");
        SetPluginPath(LogPath, folder, "Fenmarrow.log");
    }
    // The two paths are globals that outlive the fixture, so they are cleared to keep a later test
    // from inheriting this folder.
    void TearDown() override {
        SavePath[0] = '\0';
        LogPath[0] = '\0';
    }
    // A failed assertion here ends only this helper; the calling test runs on.
    void WriteSave(const std::string& text) {
        ASSERT_TRUE(SimWriteFile(saveFile.c_str(), text.data(), text.size()));
    }
    // Making the ped the player's matters: without a player ped, SaveState leaves Health out.
    int32_t MakeWolf(int32_t health) {
        Ped& ped = CreatePed(kDefaultWolfModel, false, Vec3{0, 0, 0});
        ped.health = health;
        ped.maxHealth = 250;
        world.playerPed = ped.handle;
        return ped.handle;
    }
    std::string folder, saveFile, logFile;
};

TEST_F(StateFileTest, SaveWritesKeysInOrderAndLogs) {
    MakeWolf(180);
    modeState.active = true;
    // The fractions show that saving cuts off and does not round: 9999.9 becomes 9999 and 99.9
    // becomes 99.
    needs = NeedsState{9999.9f, 5000.5f, 99.9f};
    // Above 2147483647, so the log line shows the time only if it is printed as unsigned.
    world.clock = 3000000000u;
    SaveState();
    EXPECT_EQ(ReadScratchFile(saveFile),
              "[State]\r\nHasSave=1\r\nStaminaX100=9999\r\nHungerX100=5000\r\n"
              "ThirstX100=99\r\nHealth=180\r\n");
    EXPECT_EQ(lastSaveTime, 3000000000u);
    EXPECT_EQ(ReadScratchFile(logFile), "time=3000000000 event=STATE_SAVED a=9999 b=5000 c=99\r\n");
}

// Health=77 is planted first and differs from the wolf's 180. Finding it again after a save proves
// both that Health was skipped and that the keys are updated in place, not by rewriting the whole
// file.
TEST_F(StateFileTest, HealthWrittenOnlyForAnExistingPedInWolfMode) {
    WriteSave("[State]\r\nHasSave=1\r\nHealth=77\r\n");
    MakeWolf(180);
    modeState.active = false;  // the emergency restore while wolf mode is off
    SaveState();
    EXPECT_NE(ReadScratchFile(saveFile).find("Health=77\r\n"), std::string::npos);

    modeState.active = true;
    world.playerPed = 0;  // no player ped
    SaveState();
    EXPECT_NE(ReadScratchFile(saveFile).find("Health=77\r\n"), std::string::npos);
    // Only Health depends on the ped; the meters are still written.
    EXPECT_NE(ReadScratchFile(saveFile).find("StaminaX100=10000\r\n"), std::string::npos);
}

TEST_F(StateFileTest, PersistentStatsOffNeitherWritesNorReads) {
    settings.Save.PersistentStats = 0;
    MakeWolf(180);
    modeState.active = true;
    lastSaveTime = 1234;
    SaveState();
    // Almost 4,000,000,000 ms after lastSaveTime, far past the 30 s interval, so only the setting
    // can hold this save back.
    AutoSave(4000000000u);
    EXPECT_EQ(SimFileSize(saveFile.c_str()), -1);
    EXPECT_EQ(SimFileSize(logFile.c_str()), -1);
    EXPECT_EQ(lastSaveTime, 1234u);

    WriteSave("[State]\r\nHasSave=1\r\nStaminaX100=10\r\nHealth=20\r\n");
    // The file's 10 and 20 are ignored: health comes back as Wolf.MaxHealth and the meters take
    // their starting values.
    EXPECT_EQ(LoadState(), 250);
    EXPECT_EQ(needs.stamina, 10000.0f);
    EXPECT_EQ(needs.hunger, 5000.0f);
    EXPECT_EQ(needs.thirst, 5000.0f);
}

// A file's text and what LoadState should make of it: three meters in needs and the returned
// health.
struct LoadCase {
    const char* file;  // null: no file at all
    float stamina, hunger, thirst;
    int32_t health;
};

TEST_F(StateFileTest, LoadLimitsEveryValue) {
    // A key absent from a used save falls back to its starting value, or to full health. Values
    // present are limited: -50 gives 0, 99999 gives 10000, health 0 gives 1. HasSave=7 counts as a
    // save, so the flag need not be exactly 1.
    const LoadCase cases[] = {
        {nullptr, 10000, 5000, 5000, 250},
        {"[State]\r\nHasSave=0\r\nStaminaX100=1\r\nHungerX100=2\r\nThirstX100=3\r\nHealth=4\r\n",
         10000, 5000, 5000, 250},
        {"[Other]\r\nHasSave=1\r\nStaminaX100=1\r\n", 10000, 5000, 5000, 250},
        {"[State]\r\nHasSave=1\r\nStaminaX100=-50\r\nHungerX100=99999\r\nThirstX100=1234\r\n"
         "Health=0\r\n",
         0, 10000, 1234, 1},
        {"[State]\r\nHasSave=1\r\nHealth=-20\r\n", 10000, 5000, 5000, 1},
        {"[State]\r\nHasSave=1\r\nHealth=9999\r\n", 10000, 5000, 5000, 250},
        {"[State]\r\nHasSave=7\r\nStaminaX100=4000\r\nHealth=120\r\n", 4000, 5000, 5000, 120},
    };
    for (const LoadCase& c : cases) {
        // Removed so that the case without a file really has none.
        SimRemoveFile(saveFile.c_str());
        if (c.file != nullptr) {
            WriteSave(c.file);
        }
        // No case expects 1 in a meter, so a load that leaves one untouched fails.
        needs = NeedsState{1, 1, 1};
        const int32_t health = LoadState();
        const char* label = c.file != nullptr ? c.file : "(no file)";
        EXPECT_EQ(needs.stamina, c.stamina) << label;
        EXPECT_EQ(needs.hunger, c.hunger) << label;
        EXPECT_EQ(needs.thirst, c.thirst) << label;
        EXPECT_EQ(health, c.health) << label;
    }
}

// Whatever a damaged file holds, every meter lands inside its limits and the
// health inside 1 .. Wolf.MaxHealth (how text that is not a plain number
// reads is the profile reader's business).
TEST_F(StateFileTest, DamagedFilesNeverGiveValuesOutsideTheLimits) {
    // Includes both ends of the signed 32-bit range and numbers beyond it, where a wrapped value
    // could slip past a limit.
    const char* values[] = {
        "-2147483648", "2147483647", "99999999999", "-99999999999", "0x7FFFFFFF", "  -1", "1e9",
        "--5",         "+300",       "4294967295",  "abc",          "",           "12x",  "-0"};
    for (const char* value : values) {
        const std::string v = value;
        WriteSave("[State]\r\nHasSave=1\r\nStaminaX100=" + v + "\r\nHungerX100=" + v +
                  "\r\nThirstX100=" + v + "\r\nHealth=" + v + "\r\n");
        const int32_t health = LoadState();
        for (float meter : {needs.stamina, needs.hunger, needs.thirst}) {
            EXPECT_GE(meter, 0.0f) << value;
            EXPECT_LE(meter, 10000.0f) << value;
        }
        EXPECT_GE(health, 1) << value;
        EXPECT_LE(health, 250) << value;
    }
}

// With HasSave=1 and no StaminaX100, the starting 20000 stands in for the key and is then limited
// to 10000. With HasSave=0 it is taken as it is.
TEST_F(StateFileTest, StartingValuesLimitedOnlyWhenASaveIsUsed) {
    settings.Wolf.StartingStamina = 20000;  // above Wolf.MaxStamina
    WriteSave("[State]\r\nHasSave=1\r\n");
    LoadState();
    EXPECT_EQ(needs.stamina, 10000.0f);
    WriteSave("[State]\r\nHasSave=0\r\n");
    LoadState();
    EXPECT_EQ(needs.stamina, 20000.0f);  // the first tick brings it down
}

TEST_F(StateFileTest, RoundTripKeepsTheWolf) {
    MakeWolf(133);
    modeState.active = true;
    needs = NeedsState{1234.9f, 0.5f, 10000.0f};
    SaveState();
    // Cleared so that the stamina and thirst checked below can only come from the file.
    needs = NeedsState{0, 0, 0};
    EXPECT_EQ(LoadState(), 133);
    EXPECT_EQ(needs.stamina, 1234.0f);
    EXPECT_EQ(needs.hunger, 0.0f);
    EXPECT_EQ(needs.thirst, 10000.0f);
}

// The interval is the unsigned difference now - lastSaveTime, except that a
// lastSaveTime ahead of now by at most the longest wait of the switches
// (21,070 ms) was set by a switch-on and has not passed yet; further ahead,
// the game timer went back and the tick saves.
TEST_F(StateFileTest, AutoSaveIntervalAcrossTheWrapAndTimerJumps) {
    struct IntervalCase {
        const char* what;
        uint32_t last, now;
        bool saves;
    };
    // Across the wrap the difference is counted modulo 4294967296: from 4294967000 there are 296
    // ms to the wrap, and 29704 more make exactly 30,000. The cases ahead of now work the same
    // way: 1000 lies 20,070 + 1,000 = 21,070 ms ahead of 4294947226, which still waits, while one
    // more saves.
    const IntervalCase cases[] = {
        {"29,999 ms after the save", 1000u, 30999u, false},
        {"30,000 ms after the save", 1000u, 31000u, true},
        {"across the wrap, 29,999 ms", 4294967000u, 29703u, false},
        {"across the wrap, 30,000 ms", 4294967000u, 29704u, true},
        {"the same time", 5000u, 5000u, false},
        {"first tick after a switch from a human", 100300u, 100000u, false},
        {"ahead by the longest wait of the switches", 121070u, 100000u, false},
        {"timer went back 21,071 ms", 121071u, 100000u, true},
        {"timer went back 100 s", 202100u, 102100u, true},
        {"back across the wrap by 21,070 ms", 1000u, 4294947226u, false},
        {"back across the wrap by 21,071 ms", 1000u, 4294947225u, true},
        {"back across the wrap by 57,296 ms", 20000u, 4294930000u, true},
    };
    for (const IntervalCase& c : cases) {
        // A file left by an earlier case would look like a save by this one.
        SimRemoveFile(saveFile.c_str());
        lastSaveTime = c.last;
        // SaveState stamps lastSaveTime from the world's clock, so the clock has to agree with the
        // time passed to AutoSave.
        world.clock = c.now;
        AutoSave(c.now);
        EXPECT_EQ(SimFileSize(saveFile.c_str()) > 0, c.saves) << c.what;
        EXPECT_EQ(lastSaveTime, c.saves ? c.now : c.last) << c.what;
    }
}

// After the timer went back, the save that follows sets lastSaveTime to the
// new time, and the autosave then keeps its interval from there.
TEST_F(StateFileTest, AutoSaveKeepsItsIntervalAfterTheTimerWentBack) {
    lastSaveTime = 202100u;
    world.clock = 102100u;
    // 202100 is 100,000 ms ahead, beyond the 21,070 allowed, so this saves at once. The next save
    // is then due at 102100 + 30000 = 132100, and 132099 is still too early.
    AutoSave(102100u);
    EXPECT_EQ(lastSaveTime, 102100u);
    world.clock = 132099u;
    AutoSave(132099u);
    EXPECT_EQ(lastSaveTime, 102100u);
    world.clock = 132100u;
    AutoSave(132100u);
    EXPECT_EQ(lastSaveTime, 132100u);
}

// Because the time moves even when the file cannot be written, AutoSave waits a full interval
// before it tries again, here until 35000, and does not retry on the next tick. STATE_SAVED in the
// log is therefore no proof that a file exists.
TEST_F(StateFileTest, FailedWriteStillLogsAndMovesTheTime) {
    SetPluginPath(SavePath, folder + "/no/such/folder", "Fenmarrow.save");
    world.clock = 5000;
    SaveState();
    EXPECT_EQ(lastSaveTime, 5000u);
    EXPECT_EQ(ReadScratchFile(logFile), "time=5000 event=STATE_SAVED a=10000 b=10000 c=10000\r\n");
}

}  // namespace
