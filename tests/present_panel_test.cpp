// Needs panel geometry, checked on the rectangles the simulated rectangle native records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/natives.h"
#include "present/present.h"
#include "survival/survival.h"
#include "tests/present_test_support.h"

namespace {

constexpr float kTolerance = 1e-6f;

bool IsLetter(const DrawnRect& r) { return r.r == 245 && r.g == 245 && r.b == 235; }
bool IsBackground(const DrawnRect& r) { return r.r == 0 && r.g == 0 && r.b == 0 && r.a == 190; }
bool IsLabelPanel(const DrawnRect& r) { return r.r == 24 && r.g == 24 && r.b == 24; }
bool IsTitleBackground(const DrawnRect& r) { return r.r == 0 && r.a == 155; }

// The rectangles of one bar as drawn: background, label panel, letters, fill.
struct Bar {
    DrawnRect background{};
    bool hasPanel = false;
    DrawnRect panel{};
    std::vector<DrawnRect> letters;
    DrawnRect fill{};
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = GameWorld{};
        ApplyDefaultSettings();
        needs = NeedsState{10000.0f, 10000.0f, 10000.0f};
        Ped& ped = CreatePed(kDefaultWolfModel, false, Vec3{0, 0, 0});
        ped.health = 250;
        ped.maxHealth = 250;
        wolf = ped.handle;
    }
    // Draws the panel in a frame of its own.
    std::vector<DrawnRect> DrawPanel() {
        ForgetFrameAnswers();
        world.frameRects.clear();
        DrawNeedsPanel(wolf);
        return world.frameRects;
    }
    // Splits the panel's rectangles into its four bars and the title.
    std::vector<Bar> Bars(const std::vector<DrawnRect>& rects, std::vector<DrawnRect>* title) {
        std::vector<Bar> bars;
        size_t i = 0;
        while (i < rects.size() && IsBackground(rects[i])) {
            Bar bar;
            bar.background = rects[i++];
            if (i < rects.size() && IsLabelPanel(rects[i])) {
                bar.hasPanel = true;
                bar.panel = rects[i++];
            }
            while (i < rects.size() && IsLetter(rects[i])) {
                bar.letters.push_back(rects[i++]);
            }
            if (i < rects.size()) {
                bar.fill = rects[i++];
            }
            bars.push_back(bar);
        }
        title->assign(rects.begin() + static_cast<long>(i), rects.end());
        return bars;
    }
    int32_t wolf = 0;
};

TEST_F(PanelTest, DefaultGeometry) {
    std::vector<DrawnRect> title;
    const std::vector<Bar> bars = Bars(DrawPanel(), &title);
    ASSERT_EQ(bars.size(), 4u);
    const float centres[] = {0.710f, 0.730f, 0.750f, 0.770f};
    const int colours[4][3] = {{190, 40, 40}, {220, 175, 35}, {55, 175, 70}, {45, 130, 215}};
    for (int i = 0; i < 4; ++i) {
        const Bar& bar = bars[static_cast<size_t>(i)];
        EXPECT_NEAR(bar.background.x, 0.115f, kTolerance);
        EXPECT_NEAR(bar.background.y, centres[i], kTolerance);
        EXPECT_NEAR(bar.background.w, 0.205f, kTolerance);
        EXPECT_NEAR(bar.background.h, 0.014f, kTolerance);
        ASSERT_TRUE(bar.hasPanel);
        EXPECT_FALSE(bar.letters.empty());
        EXPECT_EQ(bar.fill.r, colours[i][0]);
        EXPECT_EQ(bar.fill.g, colours[i][1]);
        EXPECT_EQ(bar.fill.b, colours[i][2]);
        EXPECT_EQ(bar.fill.a, 220);
        EXPECT_NEAR(bar.fill.h, 0.72f * 0.014f, kTolerance);
        EXPECT_NEAR(bar.fill.y, centres[i], kTolerance);
    }
    // The 42 percent panel (0.0861) is wider than the text of "STAMINA" (0.05306).
    EXPECT_NEAR(bars[1].panel.w, 0.0861f, kTolerance);
    EXPECT_NEAR(bars[1].panel.x, 0.0125f + 0.5f * 0.0861f, kTolerance);
    EXPECT_NEAR(bars[1].panel.h, 0.84f * 0.014f, kTolerance);
    EXPECT_EQ(bars[1].panel.a, 230);
    // Full meters fill the track: from the panel and the spacer to the right edge.
    const float trackLeft = 0.0125f + 0.0861f + 0.3f * 0.014f;
    EXPECT_NEAR(bars[1].fill.w, 0.2175f - trackLeft, kTolerance);
    EXPECT_NEAR(bars[1].fill.x, (trackLeft + 0.2175f) / 2.0f, kTolerance);

    ASSERT_FALSE(title.empty());
    EXPECT_TRUE(IsTitleBackground(title[0]));
    EXPECT_NEAR(title[0].x, 0.115f, kTolerance);
    EXPECT_NEAR(title[0].y, 0.793f, kTolerance);
    EXPECT_NEAR(title[0].w, 0.205f, kTolerance);
    EXPECT_NEAR(title[0].h, 0.018676f, kTolerance);
    for (size_t i = 1; i < title.size(); ++i) {
        EXPECT_TRUE(IsLetter(title[i]));
        EXPECT_EQ(title[i].a, 225);
    }
}

TEST_F(PanelTest, FillFractions) {
    struct FillCase {
        int32_t health, maxHealth;
        float stamina;
        float healthShare, staminaShare;  // of the full track
    };
    const FillCase cases[] = {
        {125, 250, 0.0f, 0.5f, 0.0f},      // an empty meter: a fill 0 wide
        {400, 250, 2500.0f, 1.0f, 0.25f},  // health above its maximum: a full bar only
        {100, 0, -50.0f, 0.4f, 0.0f},      // no maximum from the game: Wolf.MaxHealth
    };
    const float fullTrack = 0.205f - 0.0861f - 0.3f * 0.014f;
    for (const FillCase& c : cases) {
        Ped* ped = FindPed(wolf);
        ped->health = c.health;
        ped->maxHealth = c.maxHealth;
        needs.stamina = c.stamina;
        std::vector<DrawnRect> title;
        const std::vector<Bar> bars = Bars(DrawPanel(), &title);
        ASSERT_EQ(bars.size(), 4u);
        EXPECT_NEAR(bars[0].fill.w, c.healthShare * fullTrack, kTolerance) << c.health;
        EXPECT_NEAR(bars[1].fill.w, c.staminaShare * fullTrack, kTolerance) << c.stamina;
        // The fill starts after the label panel and spacer whatever its width.
        const float trackLeft = 0.0125f + 0.0861f + 0.3f * 0.014f;
        EXPECT_NEAR(bars[1].fill.x - 0.5f * bars[1].fill.w, trackLeft, kTolerance);
    }
}

TEST_F(PanelTest, LabelsOffUseTheWholeWidth) {
    settings.HUD.ShowLabels = 0;
    std::vector<DrawnRect> title;
    const std::vector<DrawnRect> rects = DrawPanel();
    const std::vector<Bar> bars = Bars(rects, &title);
    ASSERT_EQ(bars.size(), 4u);
    for (const Bar& bar : bars) {
        EXPECT_FALSE(bar.hasPanel);
        EXPECT_TRUE(bar.letters.empty());
        EXPECT_NEAR(bar.fill.w, 0.205f, kTolerance);
        EXPECT_NEAR(bar.fill.x, 0.115f, kTolerance);
    }
    // The title is still drawn.
    EXPECT_GT(title.size(), 1u);
}

TEST_F(PanelTest, LabelPanelWidths) {
    struct LabelCase {
        int32_t percent;
        const char* label;
        float width;  // expected, in bar widths of 0.205
    };
    const float textWidthOf27 = 0.55f * 0.014f + 27.0f * 0.014f * 0.78f / 6.5f;  // 0.05306
    const LabelCase cases[] = {
        {42, nullptr, 0.42f * 0.205f},
        {42, "", 0.42f * 0.205f},
        {60, "STAMINA", 0.6f * 0.205f},
        {18, "STAMINA", textWidthOf27},                       // the text is wider than 18 percent
        {18, "AAAAAAAAAAAAAAAAAAAAAAAAAAAA", 0.6f * 0.205f},  // capped at 60 percent
    };
    for (const LabelCase& c : cases) {
        settings.HUD.LabelPanelPercent = c.percent;
        world.frameRects.clear();
        DrawNeedBar(0.5f, 0.5f, 0.205f, 0.014f, 1.0f, 1, 2, 3, 200, c.label);
        const std::vector<DrawnRect>& rects = world.frameRects;
        ASSERT_GE(rects.size(), 3u);
        EXPECT_TRUE(IsLabelPanel(rects[1]));
        EXPECT_NEAR(rects[1].w, c.width, kTolerance)
            << c.percent << " " << (c.label ? c.label : "null");
        if (c.label == nullptr || c.label[0] == '\0') {
            EXPECT_EQ(rects.size(), 3u);  // background, panel, fill: no letters
        }
    }
}

TEST_F(PanelTest, PixelTextRunsOfOneGlyph) {
    // "A" is 010 101 111 101 101: 1 + 2 + 1 + 2 + 2 runs.
    world.frameRects.clear();
    DrawPixelText("A", 0.0f, 0.5f, 1.0f, 0.065f, 99);
    const std::vector<DrawnRect>& rects = world.frameRects;
    ASSERT_EQ(rects.size(), 8u);
    const float p = 0.065f / 6.5f;  // 0.01
    const float u = 0.78f * p;
    const float first = (1.0f - 3.0f * u) / 2.0f + 0.5f * u;
    // Row 0: the middle pixel alone.
    EXPECT_NEAR(rects[0].x, first + u, kTolerance);
    EXPECT_NEAR(rects[0].y, 0.5f - 2.0f * p, kTolerance);
    EXPECT_NEAR(rects[0].w, 0.74f * u, kTolerance);
    EXPECT_NEAR(rects[0].h, 0.74f * p, kTolerance);
    EXPECT_EQ(rects[0].a, 99);
    // Row 2: one run of three.
    EXPECT_NEAR(rects[3].x, first + u, kTolerance);
    EXPECT_NEAR(rects[3].y, 0.5f, kTolerance);
    EXPECT_NEAR(rects[3].w, 2.74f * u, kTolerance);
    // Row 4: two single pixels, left then right.
    EXPECT_NEAR(rects[6].x, first, kTolerance);
    EXPECT_NEAR(rects[7].x, first + 2.0f * u, kTolerance);
    EXPECT_NEAR(rects[7].y, 0.5f + 2.0f * p, kTolerance);
}

TEST_F(PanelTest, PixelTextGapsShrinkingAndNothing) {
    // Characters without a glyph take their place but draw nothing.
    world.frameRects.clear();
    DrawPixelText("A zA", 0.0f, 0.5f, 1.0f, 0.065f, 99);
    ASSERT_EQ(world.frameRects.size(), 16u);
    const float u = 0.78f * 0.01f;
    EXPECT_NEAR(world.frameRects[8].x - world.frameRects[0].x, 12.0f * u, kTolerance);

    // A narrow box: columns are boxWidth / n wide and stay inside the box.
    world.frameRects.clear();
    DrawPixelText("HEALTH", 0.2f, 0.5f, 0.023f, 0.014f, 99);
    const float column = 0.023f / 23.0f;
    ASSERT_FALSE(world.frameRects.empty());
    for (const DrawnRect& r : world.frameRects) {
        EXPECT_GE(r.x - 0.5f * r.w, 0.2f - kTolerance);
        EXPECT_LE(r.x + 0.5f * r.w, 0.223f + kTolerance);
        EXPECT_NEAR(r.h, 0.74f * 0.014f / 6.5f, kTolerance);
    }
    EXPECT_NEAR(world.frameRects[0].w, 0.74f * column, kTolerance);

    world.frameRects.clear();
    DrawPixelText(nullptr, 0.0f, 0.5f, 1.0f, 0.1f, 99);
    DrawPixelText("", 0.0f, 0.5f, 1.0f, 0.1f, 99);
    DrawPixelText("A", 0.0f, 0.5f, 0.0f, 0.1f, 99);
    DrawPixelText("A", 0.0f, 0.5f, 1.0f, -0.1f, 99);
    EXPECT_TRUE(world.frameRects.empty());
}

// The default panel's rectangles, compared with a checked-in golden file.
// FENMARROW_UPDATE_GOLDEN=1 rewrites it (then review the change).
TEST_F(PanelTest, DefaultPanelMatchesGoldenRectangles) {
    needs = NeedsState{7500.0f, 5000.0f, 2500.0f};
    FindPed(wolf)->health = 200;
    std::string text;
    char line[160];
    for (const DrawnRect& r : DrawPanel()) {
        std::snprintf(line, sizeof line, "%.6f %.6f %.6f %.6f %d %d %d %d\n", r.x, r.y, r.w, r.h,
                      r.r, r.g, r.b, r.a);
        text += line;
    }
    std::string golden = __FILE__;
    golden = golden.substr(0, golden.find_last_of("/\\") + 1) + "golden/default_panel_rects.txt";
    if (std::getenv("FENMARROW_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(SimWriteFile(golden.c_str(), text.data(), text.size()));
    }
    EXPECT_EQ(ReadScratchFile(golden), text);
}

}  // namespace
