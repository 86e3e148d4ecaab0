// The needs panel: four bars (health, stamina, hunger, thirst) and a title,
// drawn each tick with the rectangle native.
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

// Limits a fill fraction to [0, 1]; anything not above 0 (NaN included) is 0.
float LimitFraction(float fill) {
    if (!(fill > 0.0f)) {
        return 0.0f;
    }
    return fill > 1.0f ? 1.0f : fill;
}

}  // namespace

// Draws one bar centred on (x, y), w by h: background, the label panel with
// its letters when labels are shown, and a fill of fill (limited to [0, 1])
// of the track. The fill rectangle is drawn even when it is 0 wide.
void DrawNeedBar(float x, float y, float w, float h, float fill, int32_t red, int32_t green,
                 int32_t blue, int32_t alpha, const char* label) {
    const bool showLabels = settings.HUD.ShowLabels != 0;
    const float left = x - 0.5f * w;

    float labelWidth = 0.0f;
    if (showLabels) {
        float panel = static_cast<float>(settings.HUD.LabelPanelPercent) * w / 100.0f;
        if (label != nullptr && label[0] != '\0') {
            int characters = 0;
            while (label[characters] != '\0') {
                ++characters;
            }
            const int n = kGlyphAdvance * characters - 1;
            const float text =
                kLabelPadShare * h + static_cast<float>(n) * h * kColumnPerRow / kRowsPerBoxHeight;
            if (text > panel) {
                panel = text;
            }
        }
        const float cap = kLabelPanelMaxShare * w;
        labelWidth = panel < cap ? panel : cap;
    }

    DrawScreenRect(x, y, w, h, 0, 0, 0, 190);
    if (showLabels) {
        DrawScreenRect(left + 0.5f * labelWidth, y, labelWidth, kLabelPanelHeightShare * h, 24, 24,
                       24, 230);
        DrawPixelText(label, left, y, labelWidth, h, settings.HUD.LabelAlpha);
    }

    const float spacer = showLabels ? kSpacerShare * h : 0.0f;
    float track = w - labelWidth - spacer;
    if (track < h) {
        track = h;
    }
    const float fillWidth = LimitFraction(fill) * track;
    DrawScreenRect(left + labelWidth + spacer + 0.5f * fillWidth, y, fillWidth,
                   kFillHeightShare * h, red, green, blue, alpha);
}

// Draws the whole panel for this frame from the settings, the meters and the
// ped's health. Called by the survival tick when the panel is enabled.
void DrawNeedsPanel(int32_t ped) {
    const int32_t health = FramePedHealth(ped);
    int32_t maxHealth = FramePedMaxHealth(ped);
    if (maxHealth <= 0) {
        maxHealth = settings.Wolf.MaxHealth;
    }

    const float x = static_cast<float>(settings.HUD.X1000) / kThousandths;
    const float y = static_cast<float>(settings.HUD.Y1000) / kThousandths;
    const float w = static_cast<float>(settings.HUD.Width1000) / kThousandths;
    const float h = static_cast<float>(settings.HUD.Height1000) / kThousandths;
    const float g = static_cast<float>(settings.HUD.Gap1000) / kThousandths;
    const int32_t alpha = settings.HUD.Alpha;

    DrawNeedBar(x, y, w, h, static_cast<float>(health) / static_cast<float>(maxHealth), 190, 40, 40,
                alpha, "HEALTH");
    DrawNeedBar(x, y + g, w, h, needs.stamina / static_cast<float>(settings.Wolf.MaxStamina), 220,
                175, 35, alpha, "STAMINA");
    DrawNeedBar(x, y + 2.0f * g, w, h, needs.hunger / static_cast<float>(settings.Wolf.MaxHunger),
                55, 175, 70, alpha, "HUNGER");
    DrawNeedBar(x, y + 3.0f * g, w, h, needs.thirst / static_cast<float>(settings.Wolf.MaxThirst),
                45, 130, 215, alpha, "THIRST");

    const float titleY = y + kTitleGapsBelow * g;
    const float titleBox = kTitleBoxShare * h;
    DrawScreenRect(x, titleY, w, kTitleBackgroundShare * titleBox, 0, 0, 0, 155);
    DrawPixelText("TALMORINE", x - 0.5f * w, titleY, w, titleBox, kTitleAlpha);
}
