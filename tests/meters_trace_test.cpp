// The meters trace reads back, from the panel the plug-in draws, the fractions it was drawn with.
#include <gtest/gtest.h>

#include <vector>

#include "game/natives.h"
#include "present/present.h"
#include "sim/meters_trace.h"
#include "survival/survival.h"
#include "tests/present_test_support.h"

namespace {

struct MetersCase {
    int32_t health, maxHealth;
    float stamina, hunger, thirst;  // hundredths, of 10000
    int showLabels;
    int32_t width1000;
    double expected[4];
};

// Full, empty, in between, beyond the limits (drawn clamped), with and without
// labels, and a wide panel.
const MetersCase kCases[] = {
    {250, 250, 10000, 10000, 10000, 1, 205, {1, 1, 1, 1}},
    {0, 250, 0, 0, 0, 1, 205, {0, 0, 0, 0}},
    {125, 250, 2500, 7500, 100, 1, 205, {0.5, 0.25, 0.75, 0.01}},
    {300, 250, -50, 12000, 5000, 1, 205, {1, 0, 1, 0.5}},
    {50, 250, 3300, 6600, 9900, 0, 205, {0.2, 0.33, 0.66, 0.99}},
    {200, 250, 1000, 2000, 3000, 1, 600, {0.8, 0.1, 0.2, 0.3}},
};

TEST(MetersTrace, ReadsBackTheFractionsThePanelWasDrawnWith) {
    for (const MetersCase& c : kCases) {
        world = GameWorld{};
        ApplyDefaultSettings();
        settings.HUD.ShowLabels = c.showLabels;
        settings.HUD.Width1000 = c.width1000;
        Ped& ped = CreatePed(kDefaultWolfModel, false, Vec3{0, 0, 0});
        ped.health = c.health;
        ped.maxHealth = c.maxHealth;
        needs = NeedsState{c.stamina, c.hunger, c.thirst};
        ForgetFrameAnswers();  // each case is a frame of its own
        world.frameRects.clear();
        DrawNeedsPanel(ped.handle);

        double fractions[4] = {};
        ASSERT_TRUE(MetersFromRects(world.frameRects, fractions));
        for (int bar = 0; bar < 4; ++bar) {
            EXPECT_NEAR(fractions[bar], c.expected[bar], 1e-4)
                << "bar " << bar << " of the case with health " << c.health;
        }
    }
}

TEST(MetersTrace, NoPanelWithoutItsRectangles) {
    double fractions[4] = {};
    EXPECT_FALSE(MetersFromRects({}, fractions));
    // A stray rectangle of a bar's colour without any background is no panel.
    EXPECT_FALSE(
        MetersFromRects({DrawnRect{0.5f, 0.5f, 0.1f, 0.01f, 190, 40, 40, 220}}, fractions));
}

}  // namespace
