// The bite cone, the carcass classes and the time rules of the wolf's actions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "survival/actions.h"
#include "survival/survival.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Vector3 kNorth = {0.0f, 1.0f, 0.0f};
// Defaults: a 20 percent cone and 3.25 m of range.
constexpr float kDefaultCone = 0.2f * 0.2f;
constexpr float kDefaultRange = 3.25f * 3.25f;

Vector3 AtAngle(float metres, float degrees) {
    const float radians = degrees * kPi / 180.0f;
    return {metres * std::sin(radians), metres * std::cos(radians), 0.0f};
}

struct ConeCase {
    const char* what;
    Vector3 offset;
    float coneSquared;
    bool accepted;
};

TEST(BiteCone, AcceptsOnlyPedsInFrontInsideTheConeAndRange) {
    const ConeCase cases[] = {
        {"3.0 m straight ahead", {0.0f, 3.0f, 0.0f}, kDefaultCone, true},
        {"exactly at the 3.25 m range", {0.0f, 3.25f, 0.0f}, kDefaultCone, true},
        {"3.3 m straight ahead", {0.0f, 3.3f, 0.0f}, kDefaultCone, false},
        {"range counts height", {0.0f, 3.0f, 1.5f}, kDefaultCone, false},
        {"80 degrees to the side (cos 0.17)", AtAngle(2.0f, 80.0f), kDefaultCone, false},
        {"75 degrees to the side (cos 0.26)", AtAngle(2.0f, 75.0f), kDefaultCone, true},
        {"75 degrees on the other side", AtAngle(2.0f, -75.0f), kDefaultCone, true},
        {"straight beside", {2.0f, 0.0f, 0.0f}, 0.0f, false},
        {"behind", {0.0f, -2.0f, 0.0f}, 0.0f, false},
        {"cone 0 takes anything in front", AtAngle(2.0f, 89.0f), 0.0f, true},
        {"cone 95 refuses 20 degrees", AtAngle(2.0f, 20.0f), 0.95f * 0.95f, false},
        {"cone 95 takes 15 degrees", AtAngle(2.0f, 15.0f), 0.95f * 0.95f, true},
        {"on top of the wolf", {0.005f, 0.005f, 0.0f}, 0.0f, false},
    };
    for (const ConeCase& c : cases) {
        EXPECT_EQ(BiteConeAccepts(c.offset, kNorth, c.coneSquared, kDefaultRange), c.accepted)
            << c.what;
    }
}

TEST(BiteCone, TheLimitNarrowsToTheNearestAccepted) {
    // After a ped at 1 m was accepted the limit is 1 m²: a ped at 2 m no longer is,
    // one at exactly the same distance still is (the later of equals wins).
    EXPECT_FALSE(BiteConeAccepts({0.0f, 2.0f, 0.0f}, kNorth, kDefaultCone, 1.0f));
    EXPECT_TRUE(BiteConeAccepts({0.0f, 1.0f, 0.0f}, kNorth, kDefaultCone, 1.0f));
}

struct ClassCase {
    bool human;
    int32_t maxHealth;
    uint32_t expected;
};

TEST(CarcassClass, DefaultBoundsAreAtMostComparisons) {
    const ClassCase cases[] = {
        {false, 90, kCarcassSmall},   {false, 91, kCarcassMedium}, {false, 200, kCarcassMedium},
        {false, 220, kCarcassMedium}, {false, 221, kCarcassLarge}, {false, 0, kCarcassMedium},
        {false, -40, kCarcassMedium}, {false, 1, kCarcassSmall},   {true, 50, kCarcassHuman},
        {true, 1000, kCarcassHuman},
    };
    for (const ClassCase& c : cases) {
        EXPECT_EQ(CarcassClassFor(c.human, c.maxHealth, 90, 220), c.expected)
            << "max health " << c.maxHealth << (c.human ? " (human)" : "");
    }
    // A maximum of 0 counts as 100, which the bounds decide: Small below 100.
    EXPECT_EQ(CarcassClassFor(false, 0, 100, 220), kCarcassSmall);
    EXPECT_EQ(CarcassClassFor(false, 0, 99, 220), kCarcassMedium);
}

TEST(ActionTimes, DeadlinesAndStoredTimesStayAwayFromNone) {
    EXPECT_EQ(DeadlineAfter(1000u, 300u), 1300u);
    EXPECT_EQ(DeadlineAfter(0xFFFFFFFFu - 100u, 300u), 199u);  // wraps like the timer
    EXPECT_EQ(DeadlineAfter(0xFFFFFFFFu - 419u, 420u), 1u);    // lands on 0: kept at 1
    EXPECT_EQ(DeadlineAfter(0xFFFFFED4u, 300u), 1u);
    EXPECT_EQ(StoredTime(0u), 1u);
    EXPECT_EQ(StoredTime(5000u), 5000u);
}

TEST(ActionTimes, LogTruncationIsTowardZeroAndBounded) {
    EXPECT_EQ(TruncateForLog(99.7f), 99);
    EXPECT_EQ(TruncateForLog(-30.9f), -30);
    EXPECT_EQ(TruncateForLog(0.0f), 0);
    EXPECT_EQ(TruncateForLog(1e20f), 2147483520);
    EXPECT_EQ(TruncateForLog(-1e20f), -2147483520);
    EXPECT_EQ(TruncateForLog(std::numeric_limits<float>::quiet_NaN()), 0);
}

// The one truncation of the log, the state file and the status line: exact over the meters'
// range (0 to 1,000 points, in hundredths), and held at the largest float below 2^31 beyond.
TEST(ActionTimes, RecordTruncationAtTheMeterAndIntegerLimits) {
    const struct {
        float value;
        int32_t whole;
    } cases[] = {
        {0.99f, 0},
        {-0.99f, 0},
        {99999.99f, 99999},
        {100000.0f, 100000},
        {2147483520.0f, 2147483520},
        {2147483648.0f, 2147483520},
        {-2147483648.0f, -2147483520},
        {std::numeric_limits<float>::infinity(), 2147483520},
        {-std::numeric_limits<float>::infinity(), -2147483520},
    };
    for (const auto& c : cases) EXPECT_EQ(TruncateForLog(c.value), c.whole) << c.value;
}

}  // namespace
