// Event log lines: the layout byte for byte, the 511-character rule, and the file appends.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "present/present.h"
#include "sim/transcript.h"
#include "tests/present_test_support.h"

namespace {

// Builds one line and returns it as a string. The length returned by BuildLogLine leaves out the
// terminator, so the byte at that index must be zero. The check is an EXPECT because the ASSERT
// macros can only be used in functions that return void.
std::string Line(uint32_t time, const char* name, int32_t a, int32_t b, int32_t c) {
    char line[kLogLineCapacity];
    const int length = BuildLogLine(line, time, name, a, b, c);
    EXPECT_EQ(line[length], '\0');
    return std::string(line, static_cast<size_t>(length));
}

struct LineCase {
    uint32_t time;
    const char* name;
    int32_t a, b, c;
    const char* expected;
};

TEST(LogLine, LayoutOfValuesTimesAndNames) {
    const LineCase cases[] = {
        {975, "HOWL", 812, 1, 1, "time=975 event=HOWL a=812 b=1 c=1\r\n"},
        {0, "MOD_LOADED", 0, 0, 0, "time=0 event=MOD_LOADED a=0 b=0 c=0\r\n"},
        // Zero and negatives are "0"; a hash at or above 0x80000000 is negative.
        {1, "X", -1, INT_MIN, static_cast<int32_t>(0xBBD91DDAu), "time=1 event=X a=0 b=0 c=0\r\n"},
        {1, "X", INT_MAX, 10, 1000000000, "time=1 event=X a=2147483647 b=10 c=1000000000\r\n"},
        // The timer is unsigned: never a minus sign.
        {2147483648u, "T", 5, 0, 0, "time=2147483648 event=T a=5 b=0 c=0\r\n"},
        {4294967295u, "T", 5, 0, 0, "time=4294967295 event=T a=5 b=0 c=0\r\n"},
        // A null name leaves nothing between "event=" and " a=".
        {7, nullptr, 3, 2, 1, "time=7 event= a=3 b=2 c=1\r\n"},
        {7, "", 3, 2, 1, "time=7 event= a=3 b=2 c=1\r\n"},
    };
    // Values and time are formatted by different rules: 0xBBD91DDA as a signed value is
    // -1143398950 and prints as 0, while a time of 2147483648 keeps all its digits.
    for (const LineCase& c : cases) {
        EXPECT_EQ(Line(c.time, c.name, c.a, c.b, c.c), c.expected)
            << "name " << (c.name ? c.name : "(null)");
    }
}

TEST(LogLine, LongNameIsCutAt511CharactersWithoutValuesOrLineEnd) {
    const std::string name(600, 'N');
    const std::string line = Line(123456, name.c_str(), 1, 2, 3);
    ASSERT_EQ(line.size(), 511u);
    const std::string head = "time=123456 event=";
    // The head takes 18 characters, so 493 of the 600 name characters are kept and nothing follows
    // them.
    EXPECT_EQ(line, head + name.substr(0, 511 - head.size()));
}

TEST(LogLine, LineEndIsCutAtTheLimit) {
    // "time=0 event=" (13) + name + " a=0 b=0 c=0" (12): 485 name characters
    // reach 510 before the line end, so CR goes in and LF does not.
    const std::string at510 = Line(0, std::string(485, 'A').c_str(), 0, 0, 0);
    ASSERT_EQ(at510.size(), 511u);
    EXPECT_EQ(at510.substr(498), " a=0 b=0 c=0\r");

    const std::string at509 = Line(0, std::string(484, 'A').c_str(), 0, 0, 0);
    ASSERT_EQ(at509.size(), 511u);
    // One name character fewer makes room for both line-end bytes: 13 + 484 + 12 + 2 is exactly
    // 511.
    EXPECT_EQ(at509.substr(497), " a=0 b=0 c=0\r\n");

    // A value's digits are cut one by one too.
    const std::string digits = Line(0, std::string(485, 'A').c_str(), 0, 0, 123);
    ASSERT_EQ(digits.size(), 511u);
    // The values start at 13 + 485 = 498, which leaves 13 characters: " a=0 b=0 c=12". The 3 and
    // the whole line end are lost.
    EXPECT_EQ(digits.substr(498), " a=0 b=0 c=12");
}

TEST(LogLine, ShortLineAfterLongOneLeavesNoOldBytes) {
    char line[kLogLineCapacity];
    const std::string name(600, 'N');
    BuildLogLine(line, 1, name.c_str(), 0, 0, 0);
    const int length = BuildLogLine(line, 1, "A", 0, 0, 0);
    // The second line is only 28 characters long, so every byte from 28 to the end of the buffer
    // must be zero again, not just the terminator. The 600-character name had filled the buffer to
    // its limit.
    for (int i = length; i < kLogLineCapacity; ++i) {
        ASSERT_EQ(line[i], '\0') << "byte " << i;
    }
}

// Gives each test its own folder and points the global LogPath, which LogEvent appends to, at a
// file there. The tests that expect a line without touching WriteLog rely on the default settings
// having it on.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = GameWorld{};
        ApplyDefaultSettings();
        folder = MakeScratchFolder();
        ASSERT_FALSE(folder.empty());
        logFile = folder + "/Fenmarrow.log";
        SetPluginPath(LogPath, folder, "Fenmarrow.log");
    }
    // An empty path turns logging off, so tests that run later cannot append to this folder's
    // file.
    void TearDown() override { LogPath[0] = '\0'; }
    std::string folder;
    std::string logFile;
};

TEST_F(LogFileTest, AppendsLinesInOrderWithTheGameTime) {
    // Both times are above INT_MAX, so they would come out wrong if the game time passed through a
    // signed value on its way to the file.
    world.clock = 3000000000u;
    LogEvent("MOD_LOADED", 1500, 1, 0);
    world.clock = 3000000016u;
    LogEvent("STATE_SAVED", 9999, -5, 0);
    EXPECT_EQ(ReadScratchFile(logFile),
              "time=3000000000 event=MOD_LOADED a=1500 b=1 c=0\r\n"
              "time=3000000016 event=STATE_SAVED a=9999 b=0 c=0\r\n");
}

TEST_F(LogFileTest, AppendsToAnExistingFileWithoutTruncating) {
    const std::string before = "earlier line\r\n";
    ASSERT_TRUE(SimWriteFile(logFile.c_str(), before.data(), before.size()));
    world.clock = 42;
    LogEvent(std::string(600, 'Z').c_str(), 1, 2, 3);
    // The new line is cut to 511 bytes, so the file must grow from 14 to 525; a truncating open
    // would leave 511.
    EXPECT_EQ(SimFileSize(logFile.c_str()), static_cast<int64_t>(before.size() + 511));
}

TEST_F(LogFileTest, WriteLogOffOrEmptyPathWritesNothing) {
    // Not even the game timer is read: no native is called at all.
    transcript = Transcript{};
    // With tracing on, native calls are written to transcript.text, so text that is still empty at
    // the end shows that both calls returned before reaching any native.
    transcript.trace = true;
    settings.Debug.WriteLog = 0;
    LogEvent("HOWL", 1, 1, 1);
    // A size of -1 means that the file does not exist, which is stricter than finding it empty.
    EXPECT_EQ(SimFileSize(logFile.c_str()), -1);

    settings.Debug.WriteLog = 1;
    LogPath[0] = '\0';
    LogEvent("HOWL", 1, 1, 1);
    EXPECT_EQ(SimFileSize(logFile.c_str()), -1);
    EXPECT_EQ(transcript.text, "");
    // Replaces the transcript so that tracing does not stay on for later tests.
    transcript = Transcript{};
}

TEST_F(LogFileTest, MissingFolderIsIgnored) {
    SetPluginPath(LogPath, folder + "/no/such/folder", "Fenmarrow.log");
    LogEvent("HOWL", 1, 1, 1);  // returns normally
    // The failed append must leave nothing behind that blocks the next one: once the path is good
    // again, the file holds the second event alone.
    SetPluginPath(LogPath, folder, "Fenmarrow.log");
    world.clock = 5;
    LogEvent("HOWL", 1, 1, 1);
    EXPECT_EQ(ReadScratchFile(logFile), "time=5 event=HOWL a=1 b=1 c=1\r\n");
}

}  // namespace
