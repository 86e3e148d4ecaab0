// The simulated world behind the hook: formatting, native answers, scheduling, exit codes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/script_hook.h"
#include "platform/sim_os.h"
#include "sim/game_world.h"
#include "sim/natives.h"
#include "sim/runner.h"
#include "sim/transcript.h"

namespace {

// The world, the runner and the transcript are globals that the natives and the frame loop work
// on. Each test gets new ones, so handles, events and the clock, which starts at 1000, do not
// depend on the tests run before.
class SimWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world = GameWorld();
        runner = Runner();
        transcript = Transcript();
    }
};

// Passes a float as its bit pattern in the low 32 bits, with the upper half zero; a plain
// conversion would pass 1.5 as the integer 1.
uint64_t FloatArg(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float SlotFloat(const uint64_t* slots, int n) {
    const uint32_t bits = static_cast<uint32_t>(slots[n]);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Makes a call as the hook's interface demands: init first, then the arguments in order, then the
// call. Read the returned slots before the next Call, which may fill them anew.
const uint64_t* Call(uint64_t hash, std::initializer_list<uint64_t> args) {
    nativeInit(hash);
    for (uint64_t arg : args) nativePush64(arg);
    return nativeCall();
}

TEST(SimFormat, FloatsAndHashesPrintTheSameEverywhere) {
    // -0.00004 rounds to zero and must lose its sign, while -0.00005 rounds away from zero and
    // keeps it. 0.55f is slightly above 0.55 as a double, which four decimals hide.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0.0000"},    {-0.00004, "0.0000"},  {1.5, "1.5000"},
                 {-2.25, "-2.2500"}, {0.12345, "0.1235"},   {250.0, "250.0000"},
                 {0.55f, "0.5500"},  {-0.00005, "-0.0001"}, {123456.78901, "123456.7890"}};
    for (const auto& c : cases) {
        std::string out;
        AppendFloat4(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
    std::string hashes;
    AppendHash32(hashes, 0xBBD91DDA);
    hashes.push_back(' ');
    AppendHash64(hashes, 0x4F67E8ECA7D3F667);
    hashes.push_back(' ');
    // The magnitude of INT64_MIN does not fit an int64_t, so printing by negating first would
    // overflow.
    AppendInt(hashes, INT64_MIN);
    EXPECT_EQ(hashes, "0xBBD91DDA 0x4F67E8ECA7D3F667 -9223372036854775808");
}

TEST(SimFormat, QuarterTurnsAreExact) {
    double s, c;
    SinCosDegrees(90, &s, &c);
    EXPECT_EQ(s, 1.0);
    // The cosine of the double nearest to pi/2 is about 6e-17, so an exact 0 needs quarter turns
    // to be handled apart from the general case.
    EXPECT_EQ(c, 0.0);
    SinCosDegrees(-180, &s, &c);
    EXPECT_EQ(c, -1.0);
    SinCosDegrees(30, &s, &c);
    EXPECT_NEAR(s, 0.5, 1e-15);
    // 405 degrees is a full turn and 45 more, where sine and cosine are equal.
    SinCosDegrees(405, &s, &c);
    EXPECT_NEAR(s, c, 1e-15);
}

TEST_F(SimWorld, PositionAndForwardFillThreeSlots) {
    Ped& ped = CreatePed(0xBBD91DDA, false, Vec3{1.5f, -2.0f, 3.25f});
    ped.heading = 90;
    const int32_t handle = ped.handle;
    // The handle is signed, and braces do not allow its narrowing to uint64_t; going through
    // uint32_t also keeps a negative one out of the upper half.
    const uint64_t* slots = Call(0xA86D5F069399F44D, {static_cast<uint32_t>(handle), 1, 1});
    EXPECT_EQ(SlotFloat(slots, 0), 1.5f);
    EXPECT_EQ(SlotFloat(slots, 1), -2.0f);
    EXPECT_EQ(SlotFloat(slots, 2), 3.25f);
    // Each coordinate has a slot to itself instead of two floats sharing one.
    EXPECT_EQ(slots[0] >> 32, 0u);
    slots = Call(0x2412D9C05BB09B97, {static_cast<uint32_t>(handle)});
    // A heading of 90 faces along +x, so forward is (1, 0).
    EXPECT_EQ(SlotFloat(slots, 0), 1.0f);
    EXPECT_EQ(SlotFloat(slots, 1), 0.0f);
}

TEST_F(SimWorld, HealthDamageAndTheModelSwitch) {
    Ped& player = CreatePed(0x12345678, true, Vec3{4, 5, 6});
    world.playerPed = player.handle;
    const int32_t human = player.handle;
    // Health travels as an unsigned 16-bit value; 0 kills.
    Call(0xAC2767ED8BDFAB15, {static_cast<uint32_t>(human), 0x10000u + 75, 0});
    // 0x10000 + 75 is 65611, and its low 16 bits are 75.
    EXPECT_EQ(FindPed(human)->health, 75);
    Call(0x697157CED63F18D4, {static_cast<uint32_t>(human), 80, 0, 0, 0});
    EXPECT_TRUE(FindPed(human)->dead);
    // 80 damage on 75 health stops at 0, not -5, and marks the ped dead.
    EXPECT_EQ(FindPed(human)->health, 0);

    // The switch replaces the player's ped: the old handle no longer finds anything, and the new
    // ped stands in the same place, alive with 250 health although the old one was dead. That is
    // why each check looks the ped up by handle.
    Call(0xED40380076A31506, {0, 0xCB391381, 0});
    const int32_t wolf = world.playerPed;
    EXPECT_NE(wolf, human);
    EXPECT_EQ(FindPed(human), nullptr);
    ASSERT_NE(FindPed(wolf), nullptr);
    EXPECT_EQ(FindPed(wolf)->health, 250);
    EXPECT_FALSE(FindPed(wolf)->dead);
    EXPECT_EQ(FindPed(wolf)->position.y, 5.0f);
    // One event for each of the three calls, all at t=1000 because no frame has run.
    EXPECT_EQ(transcript.events.size(), 3u);
    EXPECT_EQ(transcript.events[0], "t=1000 health player 75");
    EXPECT_EQ(transcript.events[2], "t=1000 model 0xCB391381");
}

TEST_F(SimWorld, WaterProbeFindsTheHighestSurfaceBelowTheProbe) {
    world.water.push_back(WaterRect{0, 0, 10, 10, 1.0f});
    world.water.push_back(WaterRect{0, 0, 10, 10, 3.0f});
    float height = -1;
    // Slot 0 tells whether water was found; the height comes back through the pointer passed as
    // the last argument.
    const auto probe = [&](float x, float z) {
        return Call(0x2B3451FA1E3142E2, {FloatArg(x), FloatArg(5), FloatArg(z), 1,
                                         reinterpret_cast<uintptr_t>(&height)})[0];
    };
    // From 2.5 only the surface at 1 lies below. From exactly 3 the upper one counts too and wins,
    // being higher. The last two probes miss: one is outside the rectangle, the other under both
    // surfaces.
    EXPECT_EQ(probe(5, 2.5f), 1u);
    EXPECT_EQ(height, 1.0f);
    EXPECT_EQ(probe(5, 3.0f), 1u);
    EXPECT_EQ(height, 3.0f);
    EXPECT_EQ(probe(10.5f, 9), 0u);
    EXPECT_EQ(probe(5, 0.5f), 0u);
}

TEST_F(SimWorld, PedListReportsTheOverriddenCount) {
    const int32_t first = CreatePed(1, false, Vec3{0, 0, 0}).handle;
    Ped& second = CreatePed(2, false, Vec3{0, 0, 0});
    RemovePed(second);
    const int32_t third = CreatePed(3, false, Vec3{0, 0, 0}).handle;
    int32_t buffer[4] = {-7, -7, -7, -7};
    EXPECT_EQ(worldGetAllPeds(buffer, 4), 2);
    EXPECT_EQ(buffer[0], first);
    // The removed ped leaves no gap: the third takes index 1.
    EXPECT_EQ(buffer[1], third);
    world.pedListOverride = true;
    world.pedListCount = -1;
    EXPECT_EQ(worldGetAllPeds(buffer, 4), -1);
    // The override claims 4 peds where 2 live. The last entry changes from -7 to 0, so the claimed
    // places without a ped are cleared.
    world.pedListCount = 4;
    EXPECT_EQ(worldGetAllPeds(buffer, 4), 4);
    EXPECT_EQ(buffer[3], 0);
}

TEST_F(SimWorld, ModelsAndDictionariesLoadOnTheFrameAfterTheRequest) {
    // Only 0x77 gets a load time; 0x78 is ready one frame after its request. Frames are advanced
    // by hand: after 1 only 0x78 is loaded, after 3 both are.
    world.models[0x77].loadFrames = 3;
    Call(0xFA28FE3A6246FC30, {0x77, 1});
    Call(0xFA28FE3A6246FC30, {0x78, 1});
    world.frameIndex += 1;
    EXPECT_EQ(Call(0x1283B8B89DD5D1B6, {0x78})[0], 1u);
    EXPECT_EQ(Call(0x1283B8B89DD5D1B6, {0x77})[0], 0u);
    world.frameIndex += 2;
    EXPECT_EQ(Call(0x1283B8B89DD5D1B6, {0x77})[0], 1u);
    const char* dict = "amb_creature_mammal@world_wolf_howling@idle0";
    world.dicts[dict].missing = false;
    EXPECT_EQ(Call(0x27FF6FE8009B40CA, {reinterpret_cast<uintptr_t>(dict)})[0], 0u);
    Call(0xA862A2AD321F94B4, {reinterpret_cast<uintptr_t>(dict)});
    // The request was made in this same frame, so the answer is still no.
    EXPECT_EQ(Call(0x27FF6FE8009B40CA, {reinterpret_cast<uintptr_t>(dict)})[0], 0u);
    world.frameIndex += 1;
    EXPECT_EQ(Call(0x27FF6FE8009B40CA, {reinterpret_cast<uintptr_t>(dict)})[0], 1u);
}

std::vector<uint32_t> resumedAt;
uint32_t nextWait = 0;

void RecordingScript() {
    for (;;) {
        // Noted before the wait, so each entry is the clock at a resume.
        resumedAt.push_back(world.clock);
        scriptWait(nextWait);
    }
}

TEST_F(SimWorld, WaitsResumeInTheFirstFrameAtLeastThatLate) {
    resumedAt.clear();
    nextWait = 40;
    int module = 0;
    scriptRegister(&module, RecordingScript);
    for (int frame = 0; frame < 6; ++frame) RunFrame();  // 1016 .. 1096
    // The script is already in the 40 ms wait it began at 1064, so the new value first counts at
    // 1112.
    nextWait = 0;
    for (int frame = 0; frame < 3; ++frame) RunFrame();  // 1112, 1128, 1144
    scriptUnregister(&module);
    // Frames are 16 ms. A wait of 40 from 1016 is due at 1056, between frames 1048 and 1064; from
    // 1064 it is due at 1104 and ends at 1112. A wait of 0 resumes in the very next frame.
    EXPECT_EQ(resumedAt, (std::vector<uint32_t>{1016, 1064, 1112, 1128, 1144}));
}

TEST_F(SimWorld, AnUnknownNativeEndsTheRunWithExitCode3) {
    Call(0x0123456789ABCDEF, {1, 2});
    EXPECT_TRUE(runner.unknownNative);
    EXPECT_EQ(runner.unknownHash, 0x0123456789ABCDEFu);
    char folder[1024];
    ASSERT_TRUE(SimMakeTempDir(folder, sizeof folder));
    // The scenario has no commands, so the 3 stems from the call above; RunScenario must not clear
    // the runner before it picks its exit code.
    EXPECT_EQ(RunScenario({}, folder), 3);
}

// Only the count is compared, so adding or removing a known native means changing this number too.
TEST_F(SimWorld, KnowsEveryNativeThePlugInNames) { EXPECT_EQ(KnownNativeCount(), 52); }

}  // namespace
