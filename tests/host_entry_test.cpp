// The entry point: what each reason registers and unregisters with the hook.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/config.h"
#include "host/host.h"
#include "sim/runner.h"

namespace {

int moduleToken;  // stands for the plug-in's module handle

bool CallbackRegistered() {
    const auto& handlers = runner.keyboardHandlers;
    return std::find(handlers.begin(), handlers.end(), &OnKeyboardMessage) != handlers.end();
}

size_t ScriptsOf(void* module) {
    return static_cast<size_t>(
        std::count_if(runner.scripts.begin(), runner.scripts.end(),
                      [module](const auto& s) { return s.module == module; }));
}

TEST(HostEntry, AttachRegistersBothDetachRemovesBothOtherReasonsNothing) {
    void* module = &moduleToken;
    ASSERT_FALSE(CallbackRegistered());

    EXPECT_EQ(DllMain(module, 1, nullptr), 1);
    EXPECT_EQ(hostState.moduleHandle, module);
    EXPECT_TRUE(CallbackRegistered());
    EXPECT_EQ(ScriptsOf(module), 1u);

    // Thread attach and detach change nothing.
    EXPECT_EQ(DllMain(module, 2, nullptr), 1);
    EXPECT_EQ(DllMain(module, 3, nullptr), 1);
    EXPECT_TRUE(CallbackRegistered());
    EXPECT_EQ(ScriptsOf(module), 1u);

    EXPECT_EQ(DllMain(module, 0, nullptr), 1);
    EXPECT_FALSE(CallbackRegistered());
    EXPECT_EQ(ScriptsOf(module), 0u);
    hostState = HostState{};
}

}  // namespace
