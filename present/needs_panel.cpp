// The needs panel: four bars (health, stamina, hunger, thirst) and a title,
// drawn each tick with the rectangle native. Everything but the four fills follows
// from the HUD settings alone, so those rectangles are laid out once for the settings
// in force and drawn from that list until the settings change.
#include "config/config.h"
#include "host/natives.h"
#include "present/present.h"
#include "survival/survival.h"

namespace {

constexpr float kThousandths = 1000.0f;         // HUD geometry settings are thousandths
constexpr float kTitleGapsBelow = 4.15f;        // title centre below the first bar, in gaps
constexpr float kTitleBoxShare = 0.92f;         // title box height, in bar heights
constexpr float kTitleBackgroundShare = 1.45f;  // title background, in title box heights
constexpr int32_t kTitleAlpha = 225;
constexpr float kLabelPanelMaxShare = 0.6f;  // the label panel never takes more of the width
constexpr float kLabelPadShare = 0.55f;      // room around the letters, in bar heights
constexpr float kLabelPanelHeightShare = 0.84f;
constexpr float kSpacerShare = 0.3f;  // gap between label panel and track, in bar heights
constexpr float kFillHeightShare = 0.72f;
constexpr float kRowsPerBoxHeight = 6.5f;
constexpr float kColumnPerRow = 0.78f;
constexpr int kGlyphAdvance = 4;
constexpr int kBars = 4;
constexpr int kBarBackgroundAlpha = 190;
// A character of the pixel font has at most two runs in each of its five rows.
constexpr int kMostRunsPerCharacter = 10;

constexpr const char* kBarLabels[kBars] = {"HEALTH", "STAMINA", "HUNGER", "THIRST"};
constexpr int kFillRed[kBars] = {190, 220, 55, 45};
constexpr int kFillGreen[kBars] = {40, 175, 175, 130};
constexpr int kFillBlue[kBars] = {40, 35, 70, 215};
constexpr char kTitle[] = "TALMORINE";

constexpr int Length(const char* text) {
    int n = 0;
    while (text[n] != '\0') {
        ++n;
    }
    return n;
}

// The letters of every bar's label and of the title.
constexpr int PanelLetters() {
    int letters = Length(kTitle);
    for (const char* label : kBarLabels) {
        letters += Length(label);
    }
    return letters;
}

// Room for every rectangle but the fills: per bar its background, label panel and
// letters; the title's background and letters.
constexpr int kLayoutCapacity = kBars * 2 + 1 + kMostRunsPerCharacter * PanelLetters();

// What of a bar's fill does not depend on its meter.
struct FillGeometry {
    float start;  // left edge of the track: the bar's left, the label panel and the spacer
    float track;  // length of a full fill
    float y;
    float height;
};

// The HUD settings that the layout follows.
struct LayoutKey {
    int32_t x1000;
    int32_t y1000;
    int32_t width1000;
    int32_t height1000;
    int32_t gap1000;
    int32_t showLabels;
    int32_t labelPanelPercent;
    int32_t labelAlpha;
};

// The panel's rectangles but the fills, in drawing order, for the settings in key.
struct PanelLayout {
    bool built;
    LayoutKey key;
    PanelRect rects[kLayoutCapacity];
    int count;
    int barEnd[kBars];  // the index after each bar's own rectangles: its fill follows them
    FillGeometry fills[kBars];
};

PanelLayout panelLayout = {};

LayoutKey CurrentLayoutKey() {
    return LayoutKey{settings.HUD.X1000,
                     settings.HUD.Y1000,
                     settings.HUD.Width1000,
                     settings.HUD.Height1000,
                     settings.HUD.Gap1000,
                     settings.HUD.ShowLabels,
                     settings.HUD.LabelPanelPercent,
                     settings.HUD.LabelAlpha};
}

bool SameKey(const LayoutKey& a, const LayoutKey& b) {
    return a.x1000 == b.x1000 && a.y1000 == b.y1000 && a.width1000 == b.width1000 &&
           a.height1000 == b.height1000 && a.gap1000 == b.gap1000 && a.showLabels == b.showLabels &&
           a.labelPanelPercent == b.labelPanelPercent && a.labelAlpha == b.labelAlpha;
}

// Limits a fill fraction to [0, 1]; anything not above 0 (NaN included) is 0.
float LimitFraction(float fill) {
    if (!(fill > 0.0f)) {
        return 0.0f;
    }
    return fill > 1.0f ? 1.0f : fill;
}

// Puts one bar's background, label panel and letters into sink, and returns what its
// fill needs: the bar centred on (x, y), w by h.
FillGeometry PutNeedBar(RectSink* sink, float x, float y, float w, float h, const char* label) {
    const bool showLabels = settings.HUD.ShowLabels != 0;
    const float left = x - 0.5f * w;

    float labelWidth = 0.0f;
    if (showLabels) {
        float panel = static_cast<float>(settings.HUD.LabelPanelPercent) * w / 100.0f;
        if (label != nullptr && label[0] != '\0') {
            const int n = kGlyphAdvance * Length(label) - 1;
            const float text =
                kLabelPadShare * h + static_cast<float>(n) * h * kColumnPerRow / kRowsPerBoxHeight;
            if (text > panel) {
                panel = text;
            }
        }
        const float cap = kLabelPanelMaxShare * w;
        labelWidth = panel < cap ? panel : cap;
    }

    PutRect(sink, x, y, w, h, 0, 0, 0, kBarBackgroundAlpha);
    if (showLabels) {
        PutRect(sink, left + 0.5f * labelWidth, y, labelWidth, kLabelPanelHeightShare * h, 24, 24,
                24, 230);
        PutPixelText(sink, label, left, y, labelWidth, h, settings.HUD.LabelAlpha);
    }

    const float spacer = showLabels ? kSpacerShare * h : 0.0f;
    float track = w - labelWidth - spacer;
    if (track < h) {
        track = h;
    }
    return FillGeometry{left + labelWidth + spacer, track, y, kFillHeightShare * h};
}

// The fill of fill (limited to [0, 1]) of the track, drawn even when it is 0 wide.
void DrawFill(const FillGeometry& geometry, float fill, int32_t red, int32_t green, int32_t blue,
              int32_t alpha) {
    const float fillWidth = LimitFraction(fill) * geometry.track;
    DrawScreenRect(geometry.start + 0.5f * fillWidth, geometry.y, fillWidth, geometry.height, red,
                   green, blue, alpha);
}

// Lays the panel out for the HUD settings in force.
void BuildPanelLayout(const LayoutKey& key) {
    const float x = static_cast<float>(key.x1000) / kThousandths;
    const float y = static_cast<float>(key.y1000) / kThousandths;
    const float w = static_cast<float>(key.width1000) / kThousandths;
    const float h = static_cast<float>(key.height1000) / kThousandths;
    const float g = static_cast<float>(key.gap1000) / kThousandths;
    const float barY[kBars] = {y, y + g, y + 2.0f * g, y + 3.0f * g};

    RectSink sink = {panelLayout.rects, kLayoutCapacity, 0};
    for (int bar = 0; bar < kBars; ++bar) {
        panelLayout.fills[bar] = PutNeedBar(&sink, x, barY[bar], w, h, kBarLabels[bar]);
        panelLayout.barEnd[bar] = sink.count;
    }
    const float titleY = y + kTitleGapsBelow * g;
    const float titleBox = kTitleBoxShare * h;
    PutRect(&sink, x, titleY, w, kTitleBackgroundShare * titleBox, 0, 0, 0, 155);
    PutPixelText(&sink, kTitle, x - 0.5f * w, titleY, w, titleBox, kTitleAlpha);
    panelLayout.count = sink.count;
    panelLayout.key = key;
    panelLayout.built = true;
}

void DrawRect(const PanelRect& rect) {
    DrawScreenRect(rect.x, rect.y, rect.w, rect.h, rect.red, rect.green, rect.blue, rect.alpha);
}

}  // namespace

// Draws one bar centred on (x, y), w by h: background, the label panel with
// its letters when labels are shown, and a fill of fill (limited to [0, 1])
// of the track. The fill rectangle is drawn even when it is 0 wide.
void DrawNeedBar(float x, float y, float w, float h, float fill, int32_t red, int32_t green,
                 int32_t blue, int32_t alpha, const char* label) {
    const FillGeometry geometry = PutNeedBar(nullptr, x, y, w, h, label);
    DrawFill(geometry, fill, red, green, blue, alpha);
}

// Draws the whole panel for this frame from the settings, the meters and the
// ped's health. Called by the survival tick when the panel is enabled.
void DrawNeedsPanel(int32_t ped) {
    const int32_t health = FramePedHealth(ped);
    int32_t maxHealth = FramePedMaxHealth(ped);
    if (maxHealth <= 0) {
        maxHealth = settings.Wolf.MaxHealth;
    }

    const LayoutKey key = CurrentLayoutKey();
    if (!panelLayout.built || !SameKey(panelLayout.key, key)) {
        BuildPanelLayout(key);
    }

    const float fills[kBars] = {
        static_cast<float>(health) / static_cast<float>(maxHealth),
        needs.stamina / static_cast<float>(settings.Wolf.MaxStamina),
        needs.hunger / static_cast<float>(settings.Wolf.MaxHunger),
        needs.thirst / static_cast<float>(settings.Wolf.MaxThirst),
    };
    const int32_t alpha = settings.HUD.Alpha;
    int i = 0;
    for (int bar = 0; bar < kBars; ++bar) {
        for (; i < panelLayout.barEnd[bar]; ++i) {
            DrawRect(panelLayout.rects[i]);
        }
        DrawFill(panelLayout.fills[bar], fills[bar], kFillRed[bar], kFillGreen[bar], kFillBlue[bar],
                 alpha);
    }
    for (; i < panelLayout.count; ++i) {
        DrawRect(panelLayout.rects[i]);
    }
}
