// Screen messages: the 5,500 ms take-down, timer wrap, and the bounded message buffer.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "host/version_text.h"
#include "present/present.h"
#include "tests/present_test_support.h"

namespace {

// MessageShownUntil is a global that outlives a test, so it is set back to 0, its "no message up"
// value, along with the world. ShowAt sets the clock first because ShowScreenMessage works out the
// deadline from the game time.
class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = GameWorld{};
        MessageShownUntil = 0;
    }
    void ShowAt(uint32_t time, const char* text) {
        world.clock = time;
        ShowScreenMessage(text);
    }
};

TEST_F(MessageTest, TakenDownAt5500MsNotBefore) {
    ShowAt(10000, "Drinking fresh water");
    EXPECT_TRUE(world.messageUp);
    EXPECT_EQ(world.message, "Drinking fresh water");
    EXPECT_EQ(MessageShownUntil, 15500u);
    // The deadline itself counts as expired: 10000 + 5500 = 15500, so the message is still up at
    // 15499 and gone at 15500.
    ExpireScreenMessage(15499);
    EXPECT_TRUE(world.messageUp);
    ExpireScreenMessage(15500);
    EXPECT_FALSE(world.messageUp);
    EXPECT_EQ(MessageShownUntil, 0u);
}

TEST_F(MessageTest, NewerMessageRestartsTheTime) {
    ShowAt(10000, "Drinking fresh water");
    ShowAt(12000, "Too exhausted to bite");
    EXPECT_EQ(MessageShownUntil, 17500u);
    // This is the first message's deadline. It was overwritten by 12000 + 5500 = 17500, so passing
    // it must not take down the newer text.
    ExpireScreenMessage(15500);
    EXPECT_EQ(world.message, "Too exhausted to bite");
    EXPECT_TRUE(world.messageUp);
    ExpireScreenMessage(17500);
    EXPECT_FALSE(world.messageUp);
}

TEST_F(MessageTest, EmptyOrNullTextKeepsTheMessageUp) {
    ShowAt(10000, "Drinking fresh water");
    ShowAt(11000, "");
    ShowAt(11000, nullptr);
    // Had either call restarted the time, the deadline would be 16500. The single entry in
    // shownMessages shows that neither of them displayed anything.
    EXPECT_EQ(MessageShownUntil, 15500u);
    EXPECT_EQ(world.message, "Drinking fresh water");
    EXPECT_EQ(world.shownMessages.size(), 1u);
}

struct WrapCase {
    uint32_t shownAt;
    uint32_t until;
    uint32_t stillUp;  // the last time it stays up
};

TEST_F(MessageTest, TimerWrapTakesItDown5500MsLater) {
    const WrapCase cases[] = {
        {4294965000u, 3204u, 3203u},
        // The sum wraps to exactly 0, which means "nothing to take down": the
        // deadline is moved to 1 so that the message still comes down.
        {4294961796u, 1u, 0u},
        {4294967295u, 5499u, 5498u},
    };
    // In the first case 4294965000 + 5500 passes 2^32 and leaves 3204, a deadline numerically far
    // below the time of showing.
    for (const WrapCase& c : cases) {
        MessageShownUntil = 0;
        ShowAt(c.shownAt, "Drinking fresh water");
        EXPECT_EQ(MessageShownUntil, c.until) << "shown at " << c.shownAt;
        // Just after showing, the clock is still a huge number in the first two cases, so a plain
        // "now >= until" would take the message down at once. The time left has to be judged by
        // the wrapped 32-bit difference.
        ExpireScreenMessage(c.shownAt + 1);
        ExpireScreenMessage(c.stillUp);
        EXPECT_TRUE(world.messageUp) << "shown at " << c.shownAt;
        ExpireScreenMessage(c.stillUp + 1);
        EXPECT_FALSE(world.messageUp) << "shown at " << c.shownAt;
        EXPECT_EQ(MessageShownUntil, 0u);
    }
}

TEST(MessageBuffer, NumbersAtTheirLongest) {
    ClearMessageBuffer();
    // INT_MIN has no positive counterpart in 32 bits, so its digits cannot be obtained by simply
    // negating it as an int32_t.
    AppendNumber(INT_MIN);
    AppendText(" ");
    AppendNumber(INT_MAX);
    AppendText(" ");
    AppendNumber(0);
    AppendText(" ");
    AppendNumber(-7);
    AppendText(" ");
    AppendUnsigned(4294967295u);
    AppendText(" ");
    AppendUnsigned(0);
    // Null appends nothing; the expected text ends at the 0 before it.
    AppendText(nullptr);
    EXPECT_STREQ(messageBuffer, "-2147483648 2147483647 0 -7 4294967295 0");
    ClearMessageBuffer();
    EXPECT_STREQ(messageBuffer, "");
}

TEST(MessageBuffer, AppendsStopAtTheCapacity) {
    ClearMessageBuffer();
    // Leaves room for two characters and the terminator, so the number is cut in the middle of its
    // digits instead of being dropped whole.
    const std::string almost(kMessageBufferCapacity - 3, 'x');
    AppendText(almost.c_str());
    AppendNumber(-123);  // only "-1" fits
    EXPECT_EQ(std::strlen(messageBuffer), static_cast<size_t>(kMessageBufferCapacity - 1));
    EXPECT_EQ(std::string(messageBuffer).substr(almost.size()), "-1");
    // On a full buffer, further appends change nothing and the terminator keeps the last byte.
    AppendText("more");
    AppendUnsigned(9);
    EXPECT_EQ(std::strlen(messageBuffer), static_cast<size_t>(kMessageBufferCapacity - 1));
    EXPECT_EQ(messageBuffer[kMessageBufferCapacity - 1], '\0');
}

// The longest status line the status command can build: every choice at its
// longest text and every number at its longest 32-bit form. It fits whole.
TEST(MessageBuffer, LongestStatusLineFitsExactly) {
    ClearMessageBuffer();
    // The version is joined to the text as a string literal at compile time, so a version text of
    // another length changes the total checked below, and kLongestStatusLine has to change with
    // it.
    AppendText("Talmorine | Fenmarrow v" FENMARROW_VERSION_TEXT " | ");
    AppendText("Health ");
    // INT_MIN is the longest signed number, 11 characters with its sign against 10 for INT_MAX.
    // The unsigned fields use UINT_MAX, 10 digits.
    AppendNumber(INT_MIN);
    AppendText("/");
    AppendNumber(INT_MIN);
    AppendText(" | Stamina ");
    AppendNumber(INT_MIN);
    AppendText(" | Hunger ");
    AppendNumber(INT_MIN);
    AppendText(" | Thirst ");
    AppendNumber(INT_MIN);
    AppendText(" | External wolf");
    AppendText(" | Controls Safe | Controller ");
    AppendText("OFF");
    AppendText("/WAITING");
    AppendText(" | Human food OFF | Prone OFF | Rest heal OFF | Z=lay down/heal");
    AppendText(" | Food S/M/L ");
    AppendUnsigned(UINT_MAX);
    AppendText("/");
    AppendUnsigned(UINT_MAX);
    AppendText("/");
    AppendUnsigned(UINT_MAX);
    AppendText(" | Labels OFF | New life H/T ");
    AppendUnsigned(UINT_MAX);
    AppendText("/");
    AppendUnsigned(UINT_MAX);
    AppendText(" | Feed anim OFF | Water YES | Drink anim OFF | Human fear OFF");
    AppendText(" | Attack inputs ");
    AppendUnsigned(UINT_MAX);
    EXPECT_EQ(std::strlen(messageBuffer), static_cast<size_t>(kLongestStatusLine));
    // The one extra byte is the terminator. Lengthening any text in the status line means raising
    // kLongestStatusLine and the capacity together, or the end of the line is cut.
    EXPECT_EQ(kMessageBufferCapacity, kLongestStatusLine + 1);
    // The last 27 characters are the 17 of the label and the 10 digits. Appends drop what does not
    // fit, so an intact tail shows that nothing was lost.
    EXPECT_EQ(std::string(messageBuffer).substr(kLongestStatusLine - 27),
              " | Attack inputs 4294967295");
}

}  // namespace
