// The action table: each row wired to settings and flags of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/actions.h"

namespace {

// A row copied from another and half edited would make two actions fill the same
// binding or set the same flag; a row without the flag its use writes would be written
// through by the keyboard callback or the controller poll.
TEST(ActionTable, EveryRowHasItsOwnBindingsFlagsAndWords) {
    std::set<const void*> seen;
    std::set<std::string> sections;
    for (const ActionRow& action : kActions) {
        SCOPED_TRACE(action.keySection);
        ASSERT_NE(action.key, nullptr);
        ASSERT_NE(action.pad, nullptr);
        EXPECT_TRUE(seen.insert(action.key).second);
        EXPECT_TRUE(seen.insert(action.pad).second);
        if (action.pressed != nullptr) {
            EXPECT_TRUE(seen.insert(action.pressed).second);
        }
        if (action.padUse == PadUse::Held) {
            ASSERT_NE(action.padHeld, nullptr);
            EXPECT_TRUE(seen.insert(action.padHeld).second);
        } else {
            EXPECT_NE(action.pressed, nullptr) << "a controller press sets the action's flag";
            EXPECT_EQ(action.padHeld, nullptr);
        }
        EXPECT_TRUE(sections.insert(action.keySection).second);
        EXPECT_TRUE(sections.insert(action.padSection).second);
    }
}

}  // namespace
