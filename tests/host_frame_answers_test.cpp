// The answers kept for a frame: asked once, asked again after the plug-in changed them or
// after a wait.
#include <gtest/gtest.h>

#include <vector>

#include "game/natives.h"
#include "sim/game_world.h"
#include "sim/natives.h"
#include "sim/observers.h"
#include "survival/survival.h"

namespace {

constexpr uint64_t kHealth = 0x82368787EA73C0F7;
constexpr uint64_t kMaxHealth = 0x15D757606D170C3C;
constexpr uint64_t kKeyboardActive = 0xA571D46727E2B718;
constexpr uint64_t kExists = 0xD42BD6EB2E0F1677;
constexpr uint64_t kModel = 0xDA76A9F39210D365;
constexpr uint64_t kSpeed = 0xFB6BA510A533DF81;
constexpr uint64_t kHeld = 0xF3A21BCD95725A4A;
constexpr uint64_t kPressed = 0x580417101DDB492F;

std::vector<uint64_t> asked;
void Record(uint64_t hash) { asked.push_back(hash); }

class FrameAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = GameWorld{};
        ForgetFrameAnswers();
        asked.clear();
        nativeObserver = Record;
        Ped& ped = CreatePed(kDefaultWolfModel, false, Vec3{0, 0, 0});
        ped.health = 200;
        ped.maxHealth = 250;
        wolf = ped.handle;
    }
    void TearDown() override { nativeObserver = nullptr; }
    int Asked(uint64_t hash) const {
        int count = 0;
        for (uint64_t h : asked) count += h == hash ? 1 : 0;
        return count;
    }
    int32_t wolf = 0;
};

// Within a frame each answer is asked once; a health the plug-in sets is asked again (the
// maximum is not), and a wait or a new frame asks everything again.
TEST_F(FrameAnswersTest, AskedOncePerFrameUntilChanged) {
    EXPECT_EQ(FramePedHealth(wolf), 200);
    EXPECT_EQ(FramePedMaxHealth(wolf), 250);
    EXPECT_TRUE(FrameKeyboardActive());
    EXPECT_EQ(FramePedHealth(wolf), 200);
    EXPECT_EQ(FramePedMaxHealth(wolf), 250);
    EXPECT_TRUE(FrameKeyboardActive());
    EXPECT_EQ(Asked(kHealth), 1);
    EXPECT_EQ(Asked(kMaxHealth), 1);
    EXPECT_EQ(Asked(kKeyboardActive), 1);

    SetPedHealth(wolf, 230);  // a heal: the next read sees what the game made of it
    EXPECT_EQ(FramePedHealth(wolf), 230);
    EXPECT_EQ(FramePedMaxHealth(wolf), 250);
    EXPECT_EQ(Asked(kHealth), 2);
    EXPECT_EQ(Asked(kMaxHealth), 1);

    world.keyboardActive = false;
    FindPed(wolf)->maxHealth = 300;
    WaitScript(0);  // outside a script the simulated wait returns at once
    EXPECT_FALSE(FrameKeyboardActive());
    EXPECT_EQ(FramePedMaxHealth(wolf), 300);
    EXPECT_EQ(Asked(kKeyboardActive), 2);
    EXPECT_EQ(Asked(kMaxHealth), 2);
}

// The entity and control answers are asked once a frame too; a control query is kept for its
// own group and control only.
TEST_F(FrameAnswersTest, EntityAndControlAnswersAskedOnce) {
    FindPed(wolf)->speed = 3.5f;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(FrameEntityExists(wolf));
        EXPECT_EQ(FrameEntityModel(wolf), kDefaultWolfModel);
        EXPECT_EQ(FrameEntitySpeed(wolf), 3.5f);
        EXPECT_FALSE(FrameControlHeld(0, 10));
        EXPECT_FALSE(FrameControlPressed(0, 10));
    }
    for (uint64_t hash : {kExists, kModel, kSpeed, kHeld, kPressed}) {
        EXPECT_EQ(Asked(hash), 1) << std::hex << hash;
    }
    FrameControlHeld(0, 11);
    FrameControlHeld(2, 10);
    EXPECT_EQ(Asked(kHeld), 3);
    EXPECT_FALSE(FrameEntityExists(wolf + 100));
    EXPECT_EQ(Asked(kExists), 2);
}

// Another ped's health is its own answer, never the one kept for the wolf.
TEST_F(FrameAnswersTest, AnotherPedIsAskedForItself) {
    Ped& other = CreatePed(0x11111111, false, Vec3{1, 0, 0});
    other.health = 40;
    other.maxHealth = 100;
    EXPECT_EQ(FramePedHealth(wolf), 200);
    EXPECT_EQ(FramePedHealth(other.handle), 40);
    EXPECT_EQ(FramePedMaxHealth(other.handle), 100);
    EXPECT_EQ(FramePedHealth(wolf), 200);
    EXPECT_EQ(Asked(kHealth), 3);
}

}  // namespace
