// The native invoker's argument and result encoding, seen from the hook side.
#include <gtest/gtest.h>

#include <cstring>

#include "game/native_invoker.h"
#include "game/natives.h"
#include "sim/game_world.h"
#include "sim/natives.h"
#include "sim/runner.h"
#include "sim/transcript.h"

namespace {

class NativeInvoker : public ::testing::Test {
protected:
    void SetUp() override {
        world = GameWorld();
        runner = Runner();
        transcript = Transcript();
    }
};

uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Each argument kind lands in its 64-bit slot as the hook expects: 32-bit
// values zero-extended (-1 as 0x00000000FFFFFFFF), floats as their bit pattern
// in the low half, text as a pointer to the zero-terminated characters.
TEST_F(NativeInvoker, ArgumentsAreEncodedInTheirSlots) {
    Ped& wolf = CreatePed(0xBBD91DDA, false, Vec3{0, 0, 0});
    const char* const dictionary = "amb_creature_mammal@world_wolf_howling@idle0";
    StartPedAnimTask(wolf.handle, dictionary, "idle_d", -1, 1);

    ASSERT_EQ(pendingNative.count, 13);
    EXPECT_EQ(pendingNative.args[0], static_cast<uint64_t>(wolf.handle));
    EXPECT_EQ(reinterpret_cast<const char*>(pendingNative.args[1]), dictionary);
    EXPECT_STREQ(reinterpret_cast<const char*>(pendingNative.args[2]), "idle_d");
    EXPECT_EQ(pendingNative.args[3], static_cast<uint64_t>(Bits(4.0f)));
    EXPECT_EQ(pendingNative.args[4], static_cast<uint64_t>(Bits(4.0f)));
    EXPECT_EQ(pendingNative.args[5], 0x00000000FFFFFFFFull);
    EXPECT_EQ(pendingNative.args[6], 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(pendingNative.args[11]), "");

    EXPECT_EQ(EncodeInt(-1), 0x00000000FFFFFFFFull);
    EXPECT_EQ(EncodeInt(INT32_MIN), 0x0000000080000000ull);
    EXPECT_EQ(EncodeFloat(0.55f), static_cast<uint64_t>(Bits(0.55f)));
    EXPECT_EQ(EncodeFloat(-2.5f) >> 32, 0u);
}

// Health travels as an unsigned 16-bit value.
TEST_F(NativeInvoker, HealthIsPassedAsUnsigned16Bits) {
    Ped& wolf = CreatePed(0xBBD91DDA, false, Vec3{0, 0, 0});
    WritePedHealth(wolf.handle, 70000);
    EXPECT_EQ(pendingNative.args[1], static_cast<uint64_t>(70000 & 0xFFFF));
    WritePedHealth(wolf.handle, -1);
    EXPECT_EQ(pendingNative.args[1], 0xFFFFull);
}

// Results: an int or float in the low half of slot 0, a position in three
// slots at bytes 0, 8 and 16.
TEST_F(NativeInvoker, ResultsAreDecodedFromTheSlots) {
    const uint64_t intSlot[1] = {0xDEADBEEFFFFFFFFFull};
    EXPECT_EQ(NativeResultInt(intSlot), -1);
    EXPECT_EQ(NativeResultUint(intSlot), 0xFFFFFFFFu);

    const uint64_t floatSlot[1] = {0xFFFFFFFF00000000ull | Bits(4.25f)};
    EXPECT_EQ(NativeResultFloat(floatSlot), 4.25f);

    const uint64_t vectorSlots[3] = {Bits(1.5f), 0xABCD000000000000ull | Bits(-2.25f), Bits(30.0f)};
    const Vector3 v = NativeResultVector(vectorSlots);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.25f);
    EXPECT_EQ(v.z, 30.0f);

    Ped& deer = CreatePed(0x11111111, false, Vec3{12.5f, -7.0f, 3.25f});
    const Vector3 p = EntityPosition(deer.handle);
    EXPECT_EQ(p.x, 12.5f);
    EXPECT_EQ(p.y, -7.0f);
    EXPECT_EQ(p.z, 3.25f);
    EXPECT_TRUE(EntityExists(deer.handle));
    EXPECT_FALSE(EntityExists(deer.handle + 1000));
}

}  // namespace
