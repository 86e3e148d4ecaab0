// Keyboard latches and held tests, and the callback racing the script side.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "config/config.h"

namespace {

constexpr uint32_t kShift = 0x10;
constexpr uint32_t kF8 = 0x77;
constexpr uint32_t kF9 = 0x78;
constexpr uint32_t kZ = 0x5A;

KeyBinding* const kLatchedBindings[] = {
    &settings.ToggleKey, &settings.AttackKey,  &settings.FeedKey,
    &settings.HowlKey,   &settings.ProneKey,   &settings.StatusKey,
    &settings.ReloadKey, &settings.RestoreKey, &settings.SprintKey,
};

std::atomic<uint32_t>* const kFlags[] = {
    &TogglePressed, &AttackPressed, &FeedPressed,   &HowlPressed,
    &PronePressed,  &StatusPressed, &ReloadPressed, &RestorePressed,
};

void Bind(KeyBinding& binding, int32_t hold, int32_t press) {
    binding.Hold.store(hold, std::memory_order_relaxed);
    binding.Press.store(press, std::memory_order_relaxed);
}

// Every key up, every flag down, every binding empty.
class InputEdges : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& key : KeyDown) key.store(0, std::memory_order_relaxed);
        for (auto* flag : kFlags) flag->store(0, std::memory_order_relaxed);
        for (KeyBinding* binding : kLatchedBindings) Bind(*binding, 0, 0);
    }
    void TearDown() override { SetUp(); }
};

void Down(uint32_t key) { OnKeyboardMessage(key, 1, 0, 0, 0, 0, 0); }
void Repeat(uint32_t key) { OnKeyboardMessage(key, 1, 0, 0, 0, 1, 0); }
void Up(uint32_t key) { OnKeyboardMessage(key, 1, 0, 0, 0, 1, 1); }

uint32_t Flag(const std::atomic<uint32_t>& flag) { return flag.load(std::memory_order_relaxed); }

TEST_F(InputEdges, HeldKeyLatchesOnceAndReleaseLatchesNothing) {
    Bind(settings.ToggleKey, 0, kF8);
    Down(kF8);
    EXPECT_TRUE(TakePressed(TogglePressed));
    for (int i = 0; i < 5; ++i) Repeat(kF8);
    EXPECT_FALSE(TakePressed(TogglePressed));
    EXPECT_EQ(KeyDown[kF8].load(), 1u);
    Up(kF8);
    EXPECT_FALSE(TakePressed(TogglePressed));
    EXPECT_EQ(KeyDown[kF8].load(), 0u);
    // A release reported without the already-down flag is still a release.
    Down(kF8);
    OnKeyboardMessage(kF8, 1, 0, 0, 0, 0, 1);
    EXPECT_TRUE(TakePressed(TogglePressed));
    EXPECT_FALSE(TakePressed(TogglePressed));
}

TEST_F(InputEdges, ModifierMustBeDownBeforeTheTrigger) {
    Bind(settings.ToggleKey, kShift, kF8);
    Down(kF8);  // trigger first, then the modifier: nothing
    Down(kShift);
    EXPECT_EQ(Flag(TogglePressed), 0u);
    Up(kF8);
    Up(kShift);

    Down(kShift);  // modifier first: latches
    Down(kF8);
    EXPECT_EQ(Flag(TogglePressed), 1u);
    Up(kF8);
    Up(kShift);
    TakePressed(TogglePressed);

    Down(kF8);  // modifier not down at all
    EXPECT_EQ(Flag(TogglePressed), 0u);
}

TEST_F(InputEdges, BindingShapes) {
    // A modifier equal to the trigger behaves as no modifier.
    Bind(settings.StatusKey, kF9, kF9);
    // Two actions on one key both latch on one press.
    Bind(settings.HowlKey, 0, kZ);
    Bind(settings.ProneKey, 0, kZ);
    // A binding without a trigger never latches, even for key 0 messages.
    Bind(settings.ReloadKey, 0, 0);
    Down(kF9);
    Down(kZ);
    OnKeyboardMessage(0, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(Flag(StatusPressed), 1u);
    EXPECT_EQ(Flag(HowlPressed), 1u);
    EXPECT_EQ(Flag(PronePressed), 1u);
    EXPECT_EQ(Flag(ReloadPressed), 0u);
    EXPECT_EQ(Flag(TogglePressed), 0u);
}

TEST_F(InputEdges, KeysAbove255NeitherMarkNorLatch) {
    Bind(settings.ToggleKey, 0, 300);  // out of range trigger, as a bad INI might give
    Down(300);
    Down(300 + 256);
    EXPECT_EQ(Flag(TogglePressed), 0u);
    for (const auto& key : KeyDown) EXPECT_EQ(key.load(), 0u);
}

TEST_F(InputEdges, HeldBindingNeedsTriggerAndModifierDown) {
    struct HeldCase {
        int32_t hold, press;
        uint32_t downA, downB;  // keys marked down (0 = none)
        bool held;
    };
    const HeldCase cases[] = {
        {0, kF8, kF8, 0, true},          {0, kF8, 0, 0, false},
        {kShift, kF8, kF8, 0, false},    {kShift, kF8, kF8, kShift, true},
        {kShift, kF8, kShift, 0, false}, {0, 0, 0, 0, false},
        {0, 300, 0, 0, false},           {kF8, kF8, kF8, 0, true},
    };
    for (const HeldCase& c : cases) {
        SetUp();
        Bind(settings.SprintKey, c.hold, c.press);
        if (c.downA != 0) Down(c.downA);
        if (c.downB != 0) Down(c.downB);
        EXPECT_EQ(KeyBindingHeld(settings.SprintKey), c.held)
            << "hold " << c.hold << " press " << c.press;
    }
    // Sprint is never latched.
    EXPECT_EQ(Flag(TogglePressed), 0u);
}

// The hook may call the callback on its own thread while the script polls
// and consumes; every shared word is a relaxed 32-bit atomic, so this runs
// clean under ThreadSanitizer. No press is invented: the script never takes
// more presses than were made, and at least one is seen.
TEST_F(InputEdges, CallbackOnAnotherThreadWhileTheScriptConsumes) {
    Bind(settings.ToggleKey, kShift, kF8);
    Bind(settings.FeedKey, 0, kZ);
    constexpr int kPresses = 20000;
    std::atomic<int> done{0};

    std::thread keyboard([&] {
        Down(kShift);
        for (int i = 0; i < kPresses; ++i) {
            Down(kF8);
            Repeat(kF8);
            Up(kF8);
            Down(kZ);
            Up(kZ);
        }
        Up(kShift);
        done.store(1, std::memory_order_release);
    });

    int toggles = 0;
    int feeds = 0;
    int heldSeen = 0;
    for (;;) {
        const bool finished = done.load(std::memory_order_acquire) != 0;
        if (TakePressed(TogglePressed)) ++toggles;
        if (TakePressed(FeedPressed)) ++feeds;
        if (KeyBindingHeld(settings.FeedKey)) ++heldSeen;
        // A reload rewriting a binding in place while the callback reads it.
        Bind(settings.StatusKey, 0, (toggles & 1) != 0 ? kF9 : 0);
        if (finished) break;
    }
    keyboard.join();
    if (TakePressed(TogglePressed)) ++toggles;
    if (TakePressed(FeedPressed)) ++feeds;

    EXPECT_GE(toggles, 1);
    EXPECT_LE(toggles, kPresses);
    EXPECT_GE(feeds, 1);
    EXPECT_LE(feeds, kPresses);
    EXPECT_EQ(KeyDown[kF8].load(), 0u);
    EXPECT_EQ(KeyDown[kShift].load(), 0u);
    EXPECT_FALSE(KeyBindingHeld(settings.FeedKey));
    (void)heldSeen;
}

}  // namespace
