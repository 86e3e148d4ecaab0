// The needs panel: four bars (health, stamina, hunger, thirst) and a title,
// drawn each tick with the rectangle native. Everything but the four fills follows
// from the HUD settings alone, so those rectangles are laid out once for the settings
// in force and drawn from that list until the settings change.
#include "config/config.h"
#include "game/natives.h"
#include "present/present.h"
#include "survival/survival.h"

namespace {

constexpr int kFillRed[kNeedBars] = {190, 220, 55, 45};
constexpr int kFillGreen[kNeedBars] = {40, 175, 175, 130};
constexpr int kFillBlue[kNeedBars] = {40, 35, 70, 215};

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

// The panel's layout for the settings in key, kept until the settings change.
struct KeptLayout {
    bool built;
    LayoutKey key;
    NeedsPanelLayout layout;
};

KeptLayout panelLayout = {};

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

// The fill of fill (limited to [0, 1]) of the track, drawn even when it is 0 wide.
void DrawFill(const NeedFill& geometry, float fill, int32_t red, int32_t green, int32_t blue,
              int32_t alpha) {
    const float fillWidth = LimitFraction(fill) * geometry.track;
    DrawScreenRect(geometry.start + 0.5f * fillWidth, geometry.y, fillWidth, geometry.height, red,
                   green, blue, alpha);
}

void DrawRect(const PanelRect& rect) {
    DrawScreenRect(rect.x, rect.y, rect.w, rect.h, rect.red, rect.green, rect.blue, rect.alpha);
}

// A sink that draws every rectangle at once.
RectSink ScreenSink() { return RectSink{nullptr, 0, 0, DrawRect}; }

}  // namespace

// Draws one bar centred on (x, y), w by h: background, the label panel with
// its letters when labels are shown, and a fill of fill (limited to [0, 1])
// of the track. The fill rectangle is drawn even when it is 0 wide.
void DrawNeedBar(float x, float y, float w, float h, float fill, int32_t red, int32_t green,
                 int32_t blue, int32_t alpha, const char* label) {
    RectSink screen = ScreenSink();
    const NeedFill geometry = PutNeedBar(&screen, x, y, w, h, label);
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
        LayOutNeedsPanel(&panelLayout.layout);
        panelLayout.key = key;
        panelLayout.built = true;
    }
    const NeedsPanelLayout& layout = panelLayout.layout;

    const float fills[kNeedBars] = {
        static_cast<float>(health) / static_cast<float>(maxHealth),
        needs.stamina / static_cast<float>(settings.Wolf.MaxStamina),
        needs.hunger / static_cast<float>(settings.Wolf.MaxHunger),
        needs.thirst / static_cast<float>(settings.Wolf.MaxThirst),
    };
    const int32_t alpha = settings.HUD.Alpha;
    int i = 0;
    for (int bar = 0; bar < kNeedBars; ++bar) {
        for (; i < layout.barEnd[bar]; ++i) {
            DrawRect(layout.rects[i]);
        }
        DrawFill(layout.fills[bar], fills[bar], kFillRed[bar], kFillGreen[bar], kFillBlue[bar],
                 alpha);
    }
    for (; i < layout.count; ++i) {
        DrawRect(layout.rects[i]);
    }
}

// Draws text in the pixel font at once.
void DrawPixelText(const char* text, float left, float centreY, float boxWidth, float boxHeight,
                   int32_t alpha) {
    RectSink screen = ScreenSink();
    PutPixelText(&screen, text, left, centreY, boxWidth, boxHeight, alpha);
}
