// Controller names, control numbers and the reading of keyboard and controller bindings.
#include <gtest/gtest.h>

#include <string>

#include "config_test_support.h"

namespace {

// Separators are skipped wherever they stand, so "\tr-2 " shrinks to r2 and matches R2, and " - _"
// shrinks to nothing and matches the empty name. The "AB"/"A" rows run both ways round because a
// comparison that stops at the end of either string would take a prefix for a match. 0xE9 and 0xC9
// differ in the same single bit as an ASCII letter and its capital, so a fold that clears this bit
// without a range check would wrongly make them equal.
TEST(ControlNames, NamesEqualSkipsBlanksHyphensUnderscoresAndFoldsAsciiOnly) {
    struct Case {
        const char* text;
        const char* name;
        bool equal;
    };
    const Case cases[] = {
        {"D-Pad Down", "DPADDOWN", true},
        {"dpad_down", "DPADDOWN", true},
        {"L 1", "L1", true},
        {"\tr-2 ", "R2", true},
        {"AB", "A", false},
        {"A", "AB", false},
        {"", "A", false},
        {" - _", "", true},
        {"A", nullptr, false},
        {"\xE9", "\xC9", false},
        {"LB", "LB", true},
        {"L8", "LB", false},
    };
    for (const Case& c : cases) EXPECT_EQ(NamesEqual(c.text, c.name), c.equal) << c.text;
}

// Zero is a proper result, so validity travels in a flag of its own: "0" and "4294967296" give 0
// with the flag true, "" and "0x" give 0 with it false. A blank ends the number and what follows
// it is ignored, so " \t42 junk" is 42, while a letter directly after the digits refuses the whole
// text, as in "12ab".
TEST(ControlNames, ParseControlNumber) {
    struct Case {
        const char* text;
        uint32_t value;
        bool valid;
    };
    const Case cases[] = {
        {"0x07CE1E61", 0x07CE1E61u, true},
        {"1234", 1234u, true},
        {"0", 0u, true},
        {" \t42 junk", 42u, true},
        {"5\t", 5u, true},
        {"0X1f", 31u, true},
        {"4294967296", 0u, true},
        {"4294967297", 1u, true},            // wraps in 32 bits
        {"0x123456789", 0x23456789u, true},  // the first digit is pushed out
        {"12ab", 0u, false},
        {"0x", 0u, false},
        {"0x 5", 0u, false},
        {"-5", 0u, false},
        {"+5", 0u, false},
        {"", 0u, false},
        {"  ", 0u, false},
        {"0xG", 0u, false},
        {"1.5", 0u, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the check.
        bool valid = !c.valid;
        EXPECT_EQ(ParseControlNumber(c.text, &valid), c.value) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
    }
    // The flag pointer is optional: a caller that needs just the number passes null.
    EXPECT_EQ(ParseControlNumber("77", nullptr), 77u);
}

// The order matters for text such as "0x07CE1E61", which matches no name and is then read as a
// number. Text that is neither, such as "12ab" or "Trianglee" with its one letter too many, gives
// the fallback. NONE and OFF give 0, which means no button and must stay distinct from the
// fallback.
TEST(ControlNames, ControlFromNameUsesTheTableThenNumbersThenTheFallback) {
    const uint32_t fallback = 0x6FED71BCu;
    struct Case {
        const char* text;
        uint32_t control;
    };
    const Case cases[] = {
        {"DEFAULT", fallback},
        {"none", 0},
        {"OFF", 0},
        {"A", 0x5734A944u},
        {"cross", 0x5734A944u},
        {"B", 0x5B48F938u},
        {"Circle", 0x5B48F938u},
        {"X", 0x6DB8C62Fu},
        {"Square", 0x6DB8C62Fu},
        {"Y", 0x7C0162C0u},
        {"Triangle", 0x7C0162C0u},
        {"DPadUp", 0x6319DB71u},
        {"up", 0x6319DB71u},
        {"D-Pad Down", 0x05CA7C52u},
        {"down", 0x05CA7C52u},
        {"dpad_left", 0xA65EBAB4u},
        {"LEFT", 0xA65EBAB4u},
        {"DPadRight", 0xDEB34313u},
        {"right", 0xDEB34313u},
        {"LB", 0xE885EF16u},
        {"L1", 0xE885EF16u},
        {"RB", 0x17BEC168u},
        {"R1", 0x17BEC168u},
        {"LT", 0x51104035u},
        {"L2", 0x51104035u},
        {"RT", 0x6FED71BCu},
        {"r-2", 0x6FED71BCu},
        {"LS", 0x43CDA5B0u},
        {"L3", 0x43CDA5B0u},
        {"Left Stick", 0x43CDA5B0u},
        {"RS", 0x7DA48D2Au},
        {"R3", 0x7DA48D2Au},
        {"right_stick", 0x7DA48D2Au},
        {"Start", 0xD82E0BD2u},
        {"MENU", 0xD82E0BD2u},
        {"Options", 0xD82E0BD2u},
        {"Select", 0x171910DCu},
        {"back", 0x171910DCu},
        {"View", 0x171910DCu},
        {"0x07CE1E61", 0x07CE1E61u},
        {"1234", 1234u},
        {"0", 0u},
        {"12ab", fallback},
        {"0x", fallback},
        {"-5", fallback},
        {"", fallback},
        {"Trianglee", fallback},
    };
    for (const Case& c : cases) EXPECT_EQ(ControlFromName(c.text, fallback), c.control) << c.text;
    // A null text counts as nothing written, the same as the empty string.
    EXPECT_EQ(ControlFromName(nullptr, fallback), fallback);
}

using BindingFileTest = ConfigFileTest;

TEST_F(BindingFileTest, ControllerTextsFallBackToTheSectionDefault) {
    struct Case {
        const char* lines;  // inside [ControllerAttack] unless they name a section
        uint32_t holdControl;
        uint32_t pressControl;
    };
    // Were the text read whole, the result would be 5, and were the cut text refused, it would be
    // the RT default. The expected 0 shows that the 47 zeros left after the cut still count as a
    // number.
    const std::string zeros47(47, '0');
    const std::string cutNumber = "Press=" + zeros47 + "5\r\n";  // 48 characters: the 5 is cut off
    const Case cases[] = {
        {"Press=Triangle\r\n", 0, 0x7C0162C0u},
        {"Press=r-2\r\n", 0, 0x6FED71BCu},
        {"Press=NONE\r\n", 0, 0},
        {"Press=0x07CE1E61\r\n", 0, 0x07CE1E61u},
        {"Press=1234\r\n", 0, 1234u},
        {"Press=0\r\n", 0, 0},
        {"Press=12ab\r\n", 0, 0x6FED71BCu},
        {"Press=0x\r\n", 0, 0x6FED71BCu},
        {"Press=-5\r\n", 0, 0x6FED71BCu},
        {"Press=\r\n", 0, 0x6FED71BCu},
        {"Press=DEFAULT\r\n", 0, 0x6FED71BCu},
        {"Hold=DEFAULT\r\nPress= \"Y\" \r\n", 0, 0x7C0162C0u},
        {"Hold=LB\r\n", 0xE885EF16u, 0x6FED71BCu},
        {cutNumber.c_str(), 0, 0},
    };
    for (const Case& c : cases) {
        // Each case loads a fresh file, so no value carries over from the case before. Version 15
        // is the current layout, which keeps the update of older files out of the result.
        LoadFrom("[General]\r\nConfigVersion=15\r\n[ControllerAttack]\r\n" + std::string(c.lines));
        EXPECT_EQ(settings.ControllerAttack.HoldControl, c.holdControl) << c.lines;
        EXPECT_EQ(settings.ControllerAttack.PressControl, c.pressControl) << c.lines;
    }
    // The toggle's defaults differ from the bite's: DEFAULT gives LB for Hold, where the bite has
    // 0, and the unreadable Press gives D-pad down. Group numbers are limited to 0 to 6 instead of
    // falling back, so 9 becomes 6 and -1 becomes 0.
    LoadFrom(
        "[General]\r\nConfigVersion=15\r\n[ControllerToggle]\r\nHold=DEFAULT\r\nPress="
        "junk\r\nHoldGroup=9\r\nPressGroup=-1\r\n");
    EXPECT_EQ(settings.ControllerToggle.HoldControl, 0xE885EF16u);
    EXPECT_EQ(settings.ControllerToggle.PressControl, 0x05CA7C52u);
    EXPECT_EQ(settings.ControllerToggle.HoldGroup, 6u);
    EXPECT_EQ(settings.ControllerToggle.PressGroup, 0u);
}

// A key code out of range moves to the nearest end of 0 to 255, so 300 becomes 255 and -5 becomes
// 0, which is no key. FeedKey has no section in this file and keeps its default, 69, the E key.
TEST_F(BindingFileTest, KeyboardKeysAreLimitedAndControllerSupportDefaultsOn) {
    LoadFrom(
        "[General]\r\nConfigVersion=15\r\n[SprintKey]\r\nPress=300\r\n[HowlKey]\r\nHold=-"
        "5\r\nPress=-5\r\n");
    EXPECT_EQ(settings.SprintKey.Press.load(), 255);
    EXPECT_EQ(settings.HowlKey.Hold.load(), 0);
    EXPECT_EQ(settings.HowlKey.Press.load(), 0);
    EXPECT_EQ(settings.FeedKey.Press.load(), 69);
    EXPECT_EQ(settings.Controller.Enabled, 1);  // no [Controller] section
}

}  // namespace
