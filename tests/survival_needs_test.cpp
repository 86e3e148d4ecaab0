// Stamina spending and regeneration, the movement multiplier, need-damage pulses and
// deadlines that wrap to 0, run against the simulated world.
#include <gtest/gtest.h>

#include <cstdint>

#include "config/config.h"
#include "config/settings_table.h"
#include "game/natives.h"
#include "sim/game_world.h"
#include "survival/survival.h"

namespace {

// Every setting at its default, as a missing INI file leaves them.
void ApplyAllDefaults() {
    for (const SettingRow& row : kSettingRows) {
        if (row.field != nullptr) *row.field = StoredValue(row, row.defaultValue);
    }
}

constexpr uint32_t kNow = 500000;  // ms, an arbitrary game time
constexpr int32_t kSprintKey = 16;

class SurvivalNeedsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = GameWorld{};
        ForgetFrameAnswers();
        world.clock = kNow;
        ApplyAllDefaults();
        settings.SprintKey.Hold.store(0, std::memory_order_relaxed);
        settings.SprintKey.Press.store(kSprintKey, std::memory_order_relaxed);
        KeyDown[kSprintKey].store(0, std::memory_order_relaxed);
        PadSprintHeld.store(0, std::memory_order_relaxed);
        needs = NeedsState{10000.0f, 10000.0f, 10000.0f};
        tickState = TickState{};
        huntingStance = HuntingStance{};
        LogPath[0] = '\0';
        Ped& ped = CreatePed(kDefaultWolfModel, false, Vec3{0, 0, 0});
        ped.health = 250;
        ped.maxHealth = 250;
        world.playerPed = ped.handle;
        world.playerModel = kDefaultWolfModel;
        wolf = ped.handle;
    }
    void TearDown() override { KeyDown[kSprintKey].store(0, std::memory_order_relaxed); }

    // A context for one step of stepMs milliseconds, in a frame of its own.
    TickContext Context(float stepMs) const {
        ForgetFrameAnswers();
        TickContext context = {};
        context.ped = wolf;
        context.now = kNow;
        context.stepMs = stepMs;
        context.stepSeconds = stepMs / 1000.0f;
        context.outsideStance = true;
        return context;
    }
    Ped& Wolf() const { return *FindPed(wolf); }

    int32_t wolf = 0;
};

// One second of UpdateStamina in each situation that selects a different rate.
TEST_F(SurvivalNeedsTest, StaminaRatesPerSituation) {
    struct Case {
        const char* name;
        float stamina, hunger, thirst;
        bool inStance, sprintKey, padSprint, feeding, recovering;
        float speed;
        float expected;
    };
    const Case cases[] = {
        {"regen", 0, 10000, 10000, false, false, false, false, false, 0, 650},
        {"hungry", 0, 2499, 10000, false, false, false, false, false, 0, 325},
        {"thirsty", 0, 10000, 2499, false, false, false, false, false, 0, 260},
        {"hungry and thirsty", 0, 2499, 2499, false, false, false, false, false, 0, 130},
        {"at 25 percent is not low", 0, 2500, 2500, false, false, false, false, false, 0, 650},
        {"stance", 0, 10000, 10000, true, false, false, false, false, 0, 1040},
        {"stance hungry and thirsty", 0, 2000, 2000, true, false, false, false, false, 0, 208},
        {"sprint key, fast", 10000, 10000, 10000, false, true, false, false, false, 5.0f, 9200},
        {"pad sprint, fast", 10000, 10000, 10000, false, false, true, false, false, 5.0f, 9200},
        {"sprint at 4.21", 10000, 10000, 10000, false, true, false, false, false, 4.21f, 9200},
        {"sprint too slow regenerates", 5000, 10000, 10000, false, true, false, false, false, 4.19f,
         5650},
        {"fast without the key", 5000, 10000, 10000, false, false, false, false, false, 6.0f, 5650},
        {"sprint while recovering regenerates", 5000, 10000, 10000, false, true, false, false, true,
         6.0f, 5650},
        {"feeding neither drains nor regenerates", 5000, 10000, 10000, false, true, false, true,
         false, 6.0f, 5000},
        {"drain floors at 0", 300, 10000, 10000, false, true, false, false, false, 6.0f, 0},
        {"regen stops at the maximum", 9900, 10000, 10000, false, false, false, false, false, 0,
         10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        needs = NeedsState{c.stamina, c.hunger, c.thirst};
        KeyDown[kSprintKey].store(c.sprintKey ? 1 : 0, std::memory_order_relaxed);
        PadSprintHeld.store(c.padSprint ? 1 : 0, std::memory_order_relaxed);
        huntingStance.recoveryEndTime = c.recovering ? kNow + 100 : 0;
        Wolf().speed = c.speed;
        TickContext context = Context(1000.0f);
        context.outsideStance = !c.inStance;
        context.feedingOrDrinking = c.feeding;
        UpdateStamina(context);
        EXPECT_FLOAT_EQ(needs.stamina, c.expected);
        EXPECT_EQ(context.recovering, c.recovering);
    }
}

// A meter moves by what its rate says over the counted time, to within a hundredth, at every
// frame length, even where one frame's share is far below the float's step near a full meter
// (without the carry, 1 a minute at 4 ms frames never moves a meter from 10000).
TEST(MeterCarryTest, RateHoldsAtEveryFrameLength) {
    struct Case {
        float start;
        double perMinute;
    };
    const Case cases[] = {{10000, -1}, {10000, -4}, {10000, -7}, {10000, -833},
                          {9000, 1},   {9000, 60},  {200, -7},   {5000, 650 * 60}};
    const uint32_t frames[] = {4, 5, 7, 8, 16, 33, 100, 250};
    constexpr uint32_t kCountedMs = 10 * 60000;
    for (const Case& c : cases) {
        for (const uint32_t frame : frames) {
            SCOPED_TRACE(testing::Message() << c.perMinute << " a minute from " << c.start << " at "
                                            << frame << " ms");
            float meter = c.start;
            double carry = 0.0;
            const uint32_t ticks = kCountedMs / frame;
            for (uint32_t tick = 0; tick < ticks; ++tick) {
                AddToMeter(meter, carry, c.perMinute * frame / 60000.0, 10000);
            }
            double expected = c.start + c.perMinute * ticks * frame / 60000.0;
            if (expected > 10000) expected = 10000;
            if (expected < 0) expected = 0;
            EXPECT_NEAR(meter, expected, 0.01);
            EXPECT_GE(meter, 0.0f);
            EXPECT_LE(meter, 10000.0f);
        }
    }
}

// A meter that reaches either end stops there and carries nothing into the next frame; one
// above its maximum (a starting value) comes down to it.
TEST(MeterCarryTest, EndsCarryNothing) {
    struct Case {
        const char* name;
        float meter;
        double carry, amount;
        float expected;
    };
    const Case cases[] = {
        {"full, gaining", 10000, 0.0004, 2.6, 10000},
        {"just below full", 9999.9995f, 0.0, 0.0004, 9999.9995f},
        {"reaches full", 9999, 0.0, 2.6, 10000},
        {"empties", 0.1f, 0.0, -0.2, 0},
        {"empty, losing", 0, -0.0001, -0.001, 0},
        {"above the maximum", 12000, 0.0, -0.2, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float meter = c.meter;
        double carry = c.carry;
        AddToMeter(meter, carry, c.amount, 10000);
        EXPECT_FLOAT_EQ(meter, c.expected);
        if (meter == 0.0f || meter == 10000.0f) {
            EXPECT_EQ(carry, 0.0);
        }
    }
}

// A slow sprint drain is not lost at short frames: 1 hundredth a second for a minute of 4 ms
// ticks from full.
TEST_F(SurvivalNeedsTest, SlowSprintDrainAtShortFrames) {
    settings.Survival.SprintDrainPerSecondX100 = 1;
    KeyDown[kSprintKey].store(1, std::memory_order_relaxed);
    Wolf().speed = 5.0f;
    for (int tick = 0; tick < 15000; ++tick) {
        TickContext context = Context(4.0f);
        UpdateStamina(context);
    }
    EXPECT_NEAR(needs.stamina, 9940.0f, 0.01f);
}

// The multiplier follows the stamina left, and is left alone in the stance, while feeding
// and during the recovery freeze. A step of 0 ms keeps the stamina as given.
TEST_F(SurvivalNeedsTest, MovementMultiplier) {
    struct Case {
        const char* name;
        float stamina;
        StanceStage stage;
        bool feeding, recovering;
        bool expectSet;
        float expected;
    };
    const Case cases[] = {
        {"no stamina", 0, StanceStage::None, false, false, true, 0.55f},
        {"just above none", 0.01f, StanceStage::None, false, false, true, 0.78f},
        {"below 15 percent", 1499.9f, StanceStage::None, false, false, true, 0.78f},
        {"at 15 percent", 1500, StanceStage::None, false, false, true, 1.0f},
        {"full", 10000, StanceStage::None, false, false, true, 1.0f},
        {"in the stance", 0, StanceStage::Lying, false, false, false, 0},
        {"rising", 0, StanceStage::Exiting, false, false, false, 0},
        {"feeding", 0, StanceStage::None, true, false, false, 0},
        {"recovering", 0, StanceStage::None, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        needs = NeedsState{c.stamina, 10000, 10000};
        Wolf().moveRate = 0.25f;
        huntingStance.stanceState = c.stage;
        huntingStance.recoveryEndTime = c.recovering ? kNow + 100 : 0;
        TickContext context = Context(0.0f);
        context.feedingOrDrinking = c.feeding;
        UpdateStamina(context);
        EXPECT_FLOAT_EQ(Wolf().moveRate, c.expectSet ? c.expected : 0.25f);
    }
}

// Damage lands in whole-second pulses of the configured size, each need on its own carry;
// a meter above 0 forgets the time already spent at 0.
TEST_F(SurvivalNeedsTest, NeedDamagePulses) {
    needs = NeedsState{10000, 0, 5000};
    for (int step = 0; step < 3; ++step) {
        TickContext context = Context(250.0f);
        ApplyNeedDamage(context);
    }
    EXPECT_EQ(Wolf().health, 250);
    EXPECT_FLOAT_EQ(tickState.starvationCarry, 750.0f);
    EXPECT_FLOAT_EQ(tickState.dehydrationCarry, 0.0f);

    // A little food resets the carry: the next pulse needs a whole second again.
    needs.hunger = 1;
    TickContext fed = Context(250.0f);
    ApplyNeedDamage(fed);
    EXPECT_FLOAT_EQ(tickState.starvationCarry, 0.0f);
    needs.hunger = 0;
    for (int step = 0; step < 3; ++step) {
        TickContext context = Context(250.0f);
        ApplyNeedDamage(context);
    }
    EXPECT_EQ(Wolf().health, 250);
    TickContext fourth = Context(250.0f);
    ApplyNeedDamage(fourth);
    EXPECT_EQ(Wolf().health, 248);

    // Both empty: 2 and 3 per second, independently.
    needs.thirst = 0;
    for (int step = 0; step < 4; ++step) {
        TickContext context = Context(250.0f);
        ApplyNeedDamage(context);
    }
    EXPECT_EQ(Wolf().health, 243);

    // Health never goes below 0.
    Wolf().health = 4;
    for (int step = 0; step < 4; ++step) {
        TickContext context = Context(250.0f);
        ApplyNeedDamage(context);
    }
    EXPECT_EQ(Wolf().health, 0);
}

TEST_F(SurvivalNeedsTest, DamageSettingsOfZeroKeepTheCarriesEmpty) {
    settings.Survival.StarvationDamagePerSecond = 0;
    settings.Survival.DehydrationDamagePerSecond = 0;
    needs = NeedsState{10000, 0, 0};
    for (int step = 0; step < 8; ++step) {
        TickContext context = Context(250.0f);
        ApplyNeedDamage(context);
    }
    EXPECT_EQ(Wolf().health, 250);
    EXPECT_FLOAT_EQ(tickState.starvationCarry, 0.0f);
    EXPECT_FLOAT_EQ(tickState.dehydrationCarry, 0.0f);
}

// A cancellation whose recovery end lands exactly on 0 must still freeze the wolf: 0 would
// mean "no freeze".
TEST_F(SurvivalNeedsTest, RecoveryEndThatWrapsToZeroStillFreezes) {
    world.clock = 0u - 450u;  // the default recovery of 450 ms ends at exactly 0
    huntingStance.stanceState = StanceStage::Lying;
    CancelHuntingStance(wolf);
    EXPECT_EQ(huntingStance.stanceState, StanceStage::None);
    EXPECT_EQ(huntingStance.recoveryEndTime, 1u);

    TickContext context = Context(16.0f);
    context.now = 0u - 100u;
    UpdateStamina(context);
    EXPECT_TRUE(context.recovering);
}

// A rest hint shown 120 s before the timer wraps: its cooldown ends at "0", which must not
// read as "no cooldown" during the next 120 s.
TEST_F(SurvivalNeedsTest, RestHintCooldownThatWrapsToZeroHolds) {
    Wolf().health = 150;
    TickContext first = Context(16.0f);
    first.now = 0u - 120000u;
    RestHintStep(first);
    EXPECT_TRUE(huntingStance.restHintShown);
    EXPECT_EQ(huntingStance.restHintNextTime, 1u);

    // Healed to 95 percent (re-armed), hurt again 10 s later: still cooling down.
    Wolf().health = 240;
    TickContext healed = Context(16.0f);
    healed.now = 0u - 115000u;
    RestHintStep(healed);
    EXPECT_FALSE(huntingStance.restHintShown);
    Wolf().health = 150;
    TickContext hurt = Context(16.0f);
    hurt.now = 0u - 110000u;
    RestHintStep(hurt);
    EXPECT_FALSE(huntingStance.restHintShown);

    // After the wrap the cooldown is over.
    TickContext later = Context(16.0f);
    later.now = 5;
    RestHintStep(later);
    EXPECT_TRUE(huntingStance.restHintShown);
}

}  // namespace
