// The scenario reader: what it accepts, and that it rejects bad lines with their number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/scenario_parser.h"

namespace {

// For texts that must be accepted. A rejected text is recorded as a failure with the reader's
// message, but the commands are returned all the same, so callers assert the size before they
// index.
std::vector<Command> Parse(const std::string& text) {
    std::vector<Command> commands;
    std::string error;
    EXPECT_TRUE(ParseScenarioText(text, &commands, &error)) << error;
    return commands;
}

TEST(SimParser, RejectsBadLinesWithTheirLineNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"run 1s\nfly away\n", "line 2: unknown command: fly"},
        {"# comment\n\nclock 12x\n", "line 3: bad number for clock: 12x"},
        {"player 0xZZ at 0 0 0\n", "line 1: bad number for model hash: 0xZZ"},
        {"ped deer 0x10 at 1 2\n", "line 1: missing position"},
        {"run 5 parsecs\n", "line 1: unexpected word: parsecs"},
        {"run -1s\n", "line 1: bad time: -1s"},
        {"run 1e30ms\n", "line 1: time too long"},
        {"ini\nA=1\n", "line 1: ini without end"},
        {"set wolf at 1 2 3\n", "line 1: unknown ped: wolf"},
        {"ped a 0x1 at 0 0 0\nped a 0x1 at 0 0 0\n", "line 2: ped name used twice: a"},
        {"key F13\n", "line 1: unknown key: F13"},
        {"pad press Turbo\n", "line 1: unknown controller name: Turbo"},
        {"expect health player ~ 5\n", "line 1: unknown comparison: ~"},
        {"expect log HOWL d=1\n", "line 1: expected a=N, b=N or c=N: d=1"},
        {"expect message missing quotes\n", "line 1: missing quoted text"},
        {"run until message \"X\"\n", "line 1: expected max T"},
        {"set player inwater 2\n", "line 1: inwater takes 0 or 1"},
        // A second word that chooses no form of its command, and options on the wrong line.
        {"respawn\n", "line 1: missing player"},
        {"respawn deer\n", "line 1: only the player respawns"},
        {"pad tap A\n", "line 1: expected pad press, hold or release"},
        {"input mouse\n", "line 1: expected input keyboard or input pad"},
        {"expect\n", "line 1: missing what to expect"},
        {"expect Sound \"X\"\n", "line 1: unknown expect: Sound"},
        {"ini HUD\n", "line 1: unknown command: ini"},
        {"ped a 0x1 second\n", "line 1: unexpected word: second"},
        {"horse h loads 2\n", "line 1: unexpected word: loads"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so that a message left by the row before cannot pass for this one's.
        std::vector<Command> commands;
        std::string error;
        EXPECT_FALSE(ParseScenarioText(c.text, &commands, &error)) << c.text;
        // The whole message is compared, so a change of wording in the reader has to be made in
        // the table as well.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(SimParser, ReadsTimesNumbersAndTexts) {
    // The literals join into one text with one command a line, so commands[n] comes from line n +
    // 1 of it.
    const std::vector<Command> commands = Parse(
        "clock 0xFFFFFF00   # near the wrap\n"
        "run 2.5s\n"
        "run 10 frames\n"
        "run 500ms\n"
        "run until message \"Feeding from \"large\" game\" max 3s\n"
        "ped deer 0xBBD91DDA human at 1.25 -2 0.5 heading 90 health 200 dead flagged speed 4.2\n"
        "set deer health 0 submerged 0.56 inwater 1\n"
        "expect log FEED_STARTED a=-1 c=0x10\n"
        "expect transcript \"anim player \\\"dict\\\" # not a comment\"\n"
        "key f8\n"
        "key down 9\n"
        "key up 119\n"
        "pad press d-pad down\n"
        "pad hold 0x07CE1E61\n");
    ASSERT_EQ(commands.size(), 14u);
    EXPECT_EQ(commands[0].number, 0xFFFFFF00);
    // Seconds are stored as milliseconds, 2.5 s as 2500, while a frame count stays as written; the
    // frames flag tells which unit the amount has.
    EXPECT_EQ(commands[1].time.amount, 2500.0);
    EXPECT_FALSE(commands[1].time.frames);
    EXPECT_TRUE(commands[2].time.frames);
    EXPECT_EQ(commands[2].time.amount, 10.0);
    EXPECT_EQ(commands[3].time.amount, 500.0);
    // The quotes around large are not escaped in the scenario: the text runs on to the last quote
    // before max, and the limit is still read after it.
    EXPECT_EQ(commands[4].text, "Feeding from \"large\" game");
    EXPECT_EQ(commands[4].time.amount, 3000.0);
    const Command& ped = commands[5];
    EXPECT_EQ(ped.hash, 0xBBD91DDAu);
    EXPECT_TRUE(ped.human && ped.dead && ped.flagged && ped.hasHealth);
    EXPECT_EQ(ped.position[0], 1.25f);
    EXPECT_EQ(ped.position[1], -2.0f);
    // 4.2 has no exact binary form, so this holds only if the reader arrives at the same float as
    // the compiler.
    EXPECT_EQ(ped.speed, 4.2f);
    ASSERT_EQ(commands[6].changes.size(), 3u);
    // Changes keep the order in which they were written, so index 1 is submerged.
    EXPECT_EQ(commands[6].changes[1].values[0], 0.56f);
    EXPECT_EQ(commands[7].value[0], -1);
    // b was left out, and hasValue says so; a value of 0 alone could not be told from b=0.
    EXPECT_FALSE(commands[7].hasValue[1]);
    EXPECT_EQ(commands[7].value[2], 16);
    // Here the inner quotes are escaped in the scenario, and the backslashes are dropped. A #
    // within quotes does not start a comment.
    EXPECT_EQ(commands[8].text, "anim player \"dict\" # not a comment");
    EXPECT_EQ(commands[9].hash, 119u);
    EXPECT_EQ(commands[10].hash, static_cast<uint32_t>('9'));
    // A lone digit names the key with that character, code 57, and not key code 9. The 119 in the
    // next command is taken as a code and equals that of f8.
    EXPECT_EQ(commands[11].hash, 119u);
    EXPECT_EQ(commands[12].hash, 0x05CA7C52u);
    // The name is two words, and both must be read as one control; the command after it gives a
    // control by its hash instead.
    EXPECT_EQ(commands[13].hash, 0x07CE1E61u);
}

TEST(SimParser, ReadsEveryNumberFormAndTheReservedPlayerInAnyCase) {
    // The text opens with a UTF-8 byte order mark, which has to be skipped or the first word would
    // not be read as ped.
    const std::vector<Command> commands = Parse(
        "\xEF\xBB\xBFped a -1143398950 at 1e3 -.5 2.5E-1 heading 0x5A\n"
        "set PLAYER at +1 1. -1.5e+1\n"
        "expect health Player >= -0x10\n"
        "horse h at 1 2 3 second heading 90 dead\n"
        "clock -16\n");
    ASSERT_EQ(commands.size(), 5u);
    // A negative clock wraps to 32 bits: 2^32 - 16 is 0xFFFFFFF0, 16 ms before the timer returns
    // to 0.
    EXPECT_EQ(commands[4].number, 0xFFFFFFF0);
    // Signed and hexadecimal spellings give the same hash: -1143398950 + 2^32 = 3151568346 =
    // 0xBBD91DDA.
    EXPECT_EQ(commands[0].hash, 0xBBD91DDAu);
    EXPECT_EQ(commands[0].position[0], 1000.0f);
    EXPECT_EQ(commands[0].position[1], -0.5f);
    EXPECT_EQ(commands[0].position[2], 0.25f);
    EXPECT_EQ(commands[0].heading, 90.0f);
    // PLAYER is stored in lower case, so later lookups need to know one spelling only.
    EXPECT_EQ(commands[1].name, "player");
    EXPECT_EQ(commands[1].changes[0].values[0], 1.0f);
    EXPECT_EQ(commands[1].changes[0].values[1], 1.0f);
    EXPECT_EQ(commands[1].changes[0].values[2], -15.0f);
    EXPECT_EQ(commands[2].name, "player");
    EXPECT_EQ(commands[2].number, -16);
    EXPECT_TRUE(commands[3].second && commands[3].dead);
    EXPECT_EQ(commands[3].heading, 90.0f);

    std::vector<Command> rejected;
    std::string error;
    // In turn: exponents without digits, an exponent without a number before it, the reserved name
    // in another case, a value one below the 32-bit minimum, and a negative frame. Only the
    // refusal is checked, so the two outputs can be shared.
    for (const char* text :
         {"ped a 0x1 at 1e 0 0\n", "ped a 0x1 at 1e+ 0 0\n", "ped a 0x1 at e3 0 0\n",
          "ped Player 0x1 at 0 0 0\n", "model -2147483649\n", "frame -1\n"}) {
        EXPECT_FALSE(ParseScenarioText(text, &rejected, &error)) << text;
    }
}

TEST(SimParser, KeepsBlocksVerbatim) {
    const std::vector<Command> commands = Parse(
        "ini\n[HUD]  \n# kept\nEnabled=0\nend\nrun 1s\nsave # state\r\n[State]\r\n\r\nEND  # "
        "done\r\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, CommandKind::IniFile);
    // Inside a block the trailing spaces stay and # starts no comment; the closing end is not part
    // of the text.
    EXPECT_EQ(commands[0].text, "[HUD]  \n# kept\nEnabled=0\n");
    EXPECT_EQ(commands[1].line, 6);
    EXPECT_EQ(commands[2].kind, CommandKind::SaveFile);
    // CR LF becomes LF and the blank line is kept. The comments after save and END are dropped,
    // and END closes the block in capitals too.
    EXPECT_EQ(commands[2].text, "[State]\n\n");
}

}  // namespace
