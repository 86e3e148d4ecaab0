// The needs panel's layout: where its bars, label panels, letters and title go for the HUD
// settings in force, put into a rectangle list without drawing (the panel draws from it, and
// the INI checker reads it to tell a panel off the screen or a label too long for its box).
#include "config/config.h"
#include "present/present.h"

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
constexpr int kBarBackgroundAlpha = 190;

}  // namespace

// The label panel of a bar w wide and h high: HUD.LabelPanelPercent of the width, widened to
// what the letters need with the room around them, never more than 60 percent of the width.
NeedLabelBox NeedBarLabelBox(float w, float h, const char* label) {
    NeedLabelBox box = {static_cast<float>(settings.HUD.LabelPanelPercent) * w / 100.0f, 0.0f,
                        0.0f};
    if (settings.HUD.ShowLabels == 0) {
        return box;
    }
    float panel = box.percentWidth;
    if (label != nullptr && label[0] != '\0') {
        const int n = kGlyphAdvance * TextLength(label) - 1;
        box.textWidth =
            kLabelPadShare * h + static_cast<float>(n) * h * kColumnPerRow / kRowsPerBoxHeight;
        if (box.textWidth > panel) {
            panel = box.textWidth;
        }
    }
    const float cap = kLabelPanelMaxShare * w;
    box.width = panel < cap ? panel : cap;
    return box;
}

// Puts one bar's background, label panel and letters into sink, and returns what its
// fill needs: the bar centred on (x, y), w by h.
NeedFill PutNeedBar(RectSink* sink, float x, float y, float w, float h, const char* label) {
    const bool showLabels = settings.HUD.ShowLabels != 0;
    const float left = x - 0.5f * w;
    const float labelWidth = NeedBarLabelBox(w, h, label).width;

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
    return NeedFill{left + labelWidth + spacer, track, y, kFillHeightShare * h};
}

// Lays the panel out for the HUD settings in force: the four bars top to bottom, then the
// title's background and letters.
void LayOutNeedsPanel(NeedsPanelLayout* layout) {
    const float x = static_cast<float>(settings.HUD.X1000) / kThousandths;
    const float y = static_cast<float>(settings.HUD.Y1000) / kThousandths;
    const float w = static_cast<float>(settings.HUD.Width1000) / kThousandths;
    const float h = static_cast<float>(settings.HUD.Height1000) / kThousandths;
    const float g = static_cast<float>(settings.HUD.Gap1000) / kThousandths;
    const float barY[kNeedBars] = {y, y + g, y + 2.0f * g, y + 3.0f * g};

    RectSink sink = {layout->rects, kNeedsPanelLayoutCapacity, 0, nullptr};
    for (int bar = 0; bar < kNeedBars; ++bar) {
        layout->fills[bar] = PutNeedBar(&sink, x, barY[bar], w, h, kNeedBarLabels[bar]);
        layout->barEnd[bar] = sink.count;
    }
    const float titleY = y + kTitleGapsBelow * g;
    const float titleBox = kTitleBoxShare * h;
    PutRect(&sink, x, titleY, w, kTitleBackgroundShare * titleBox, 0, 0, 0, 155);
    PutPixelText(&sink, kNeedsPanelTitle, x - 0.5f * w, titleY, w, titleBox, kTitleAlpha);
    layout->count = sink.count;
}
