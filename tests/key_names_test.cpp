// The key-name table that the INI checker and the guide's key list share.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "checker/key_names.h"
#include "config/config.h"

namespace {

// Case, spaces, hyphens and underscores do not matter in a key name, so "Num 5" and "numpad5" both
// give 101, while a bare "5" is the digit-row key, 53. Text that names no listed key, the empty
// string included, gives -1.
TEST(KeyNames, NamesAndCodesGoBothWaysAsAPlayerWritesThem) {
    const struct {
        const char* text;
        int32_t code;
    } cases[] = {
        {"F9", 120},  {"f9", 120},     {"F12", 123},      {"A", 65},     {"z", 90},
        {"5", 53},    {"Num 5", 101},  {"numpad5", 101},  {"Shift", 16}, {"control", 17},
        {"ESC", 27},  {"page-up", 33}, {"Page_Down", 34}, {"Left", 37},  {"F13", -1},
        {"wolf", -1}, {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromName(c.text), c.code) << c.text;
    EXPECT_STREQ(VirtualKeyNameOf(120), "F9");
    EXPECT_STREQ(VirtualKeyNameOf(0x6B), "Num +");
    // A code with no row in the table gives null rather than an empty string, so a caller must
    // test the result before printing it.
    EXPECT_EQ(VirtualKeyNameOf(5), nullptr);
}

TEST(KeyNames, EveryCodeAndNameIsListedOnceAndEveryButtonHasASpelling) {
    std::set<int32_t> codes;
    std::set<std::string> names;
    for (int i = 0; i < kVirtualKeyNameCount; ++i) {
        const VirtualKeyName& key = kVirtualKeyNames[i];
        // insert reports false in second when the value was already there, so a repeated code or
        // name fails at the row that repeats it.
        EXPECT_TRUE(codes.insert(key.code).second) << key.name;
        EXPECT_TRUE(names.insert(key.name).second) << key.name;
        EXPECT_EQ(VirtualKeyFromName(key.name), key.code) << key.name;
        EXPECT_GT(key.code, 7) << key.name;  // 1..7 are mouse buttons, never keys
    }
    // Each spelling shown to a player names the same button as the plug-in's name.
    for (const ControlNameRow& row : kControlNames) {
        for (const char* name : row.names) {
            // A row may have fewer names than slots; the unused ones are null.
            if (name == nullptr) continue;
            EXPECT_TRUE(NamesEqual(PadNameSpelling(name), name)) << name;
            EXPECT_EQ(ControlFromName(PadNameSpelling(name), 12345u), ControlFromName(name, 12345u))
                << name;
        }
    }
}

}  // namespace
