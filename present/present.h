// Presentation and records: event log, screen messages, needs panel and the
// persistent state file.
#pragma once

#include <cstdint>

// ---- Event log ------------------------------------------------------------

constexpr int kLogLineCapacity = 512;  // 511 characters and the zero

// Appends one line "time=T event=NAME a=A b=B c=C" CR LF to Fenmarrow.log
// when Debug.WriteLog is on and LogPath is built. Never fails visibly.
void LogEvent(const char* name, int32_t a, int32_t b, int32_t c);

// Builds one log line into line (kLogLineCapacity bytes, zero-filled first):
// values above 0 in digits, zero and negatives as "0", the timer unsigned; a
// character goes in only while the line holds at most 510. Returns its length.
int BuildLogLine(char* line, uint32_t time, const char* name, int32_t a, int32_t b, int32_t c);

// ---- Screen messages ------------------------------------------------------

// Holds the longest status line and the terminating zero. That line has
// 314 characters of fixed text (the prefix, every label, "/" separators, and
// the longest choices "External wolf", "OFF/WAITING", "OFF" and "YES"),
// 5 signed numbers (health, maximum, three meters) at 11 characters
// ("-2147483648") and 6 unsigned numbers (three food percents, two new-life
// values, the attack count) at 10 ("4294967295"):
// 314 + 5 * 11 + 6 * 10 = 429 characters, and the zero.
constexpr int kLongestStatusLine = 429;
constexpr int kMessageBufferCapacity = kLongestStatusLine + 1;

constexpr uint32_t kMessageDurationMs = 5500;  // a message stays up this long

extern uint32_t MessageShownUntil;  // game time, ms, to take the message down; 0 = none
extern char messageBuffer[kMessageBufferCapacity];

// Shows text (ignored when null or empty) and takes it down 5,500 ms later.
void ShowScreenMessage(const char* text);
// Takes the message down once now has reached MessageShownUntil.
void ExpireScreenMessage(uint32_t now);
// Empties messageBuffer.
void ClearMessageBuffer();
// Bounded appends to messageBuffer: whatever does not fit is dropped.
void AppendText(const char* text);
void AppendNumber(int32_t value);
void AppendUnsigned(uint32_t value);

// ---- Needs panel ----------------------------------------------------------

// One rectangle as the rectangle native takes it: centre and size in screen fractions, colour.
struct PanelRect {
    float x;
    float y;
    float w;
    float h;
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t alpha;
};
// Where the panel's layout code puts its rectangles: a sink with drawNow draws each at once,
// else they are kept in rects (bounded: whatever does not fit is dropped).
struct RectSink {
    PanelRect* rects;
    int capacity;
    int count;
    void (*drawNow)(const PanelRect& rect);  // null: keep the rectangles in rects
};
void PutRect(RectSink* sink, float centreX, float centreY, float width, float height, int32_t red,
             int32_t green, int32_t blue, int32_t alpha);
void PutPixelText(RectSink* sink, const char* text, float left, float centreY, float boxWidth,
                  float boxHeight, int32_t alpha);

constexpr int kNeedBars = 4;
// The bars' labels, top to bottom: health, stamina, hunger, thirst.
constexpr const char* kNeedBarLabels[kNeedBars] = {"HEALTH", "STAMINA", "HUNGER", "THIRST"};
constexpr char kNeedsPanelTitle[] = "TALMORINE";
// A character of the pixel font has at most two runs in each of its five rows.
constexpr int kMostRunsPerCharacter = 10;

constexpr int TextLength(const char* text) {
    int n = 0;
    while (text[n] != '\0') {
        ++n;
    }
    return n;
}

// The letters of every bar's label and of the title.
constexpr int NeedsPanelLetters() {
    int letters = TextLength(kNeedsPanelTitle);
    for (const char* label : kNeedBarLabels) {
        letters += TextLength(label);
    }
    return letters;
}

// Room for every rectangle of the panel but the fills: per bar its background, label panel
// and letters; the title's background and letters.
constexpr int kNeedsPanelLayoutCapacity =
    kNeedBars * 2 + 1 + kMostRunsPerCharacter * NeedsPanelLetters();

// What of a bar's fill does not depend on its meter.
struct NeedFill {
    float start;  // left edge of the track: the bar's left, the label panel and the spacer
    float track;  // length of a full fill
    float y;
    float height;
};

// A bar's label panel: the width HUD.LabelPanelPercent gives it, the width its letters
// ask for with the room around them, and the width it is drawn (0 with labels off).
struct NeedLabelBox {
    float percentWidth;
    float textWidth;
    float width;
};

// The panel's rectangles but the fills, in drawing order, for the HUD settings in force.
struct NeedsPanelLayout {
    PanelRect rects[kNeedsPanelLayoutCapacity];
    int count;
    int barEnd[kNeedBars];  // the index after each bar's own rectangles: its fill follows them
    NeedFill fills[kNeedBars];
};

// The label panel of a bar w wide and h high for label, from the HUD settings in force.
NeedLabelBox NeedBarLabelBox(float w, float h, const char* label);
// Puts one bar's background, label panel and letters into sink and returns its fill's place.
NeedFill PutNeedBar(RectSink* sink, float x, float y, float w, float h, const char* label);
// Lays the whole panel out for the HUD settings in force, without drawing.
void LayOutNeedsPanel(NeedsPanelLayout* layout);

void DrawNeedsPanel(int32_t ped);
void DrawNeedBar(float x, float y, float w, float h, float fill, int32_t red, int32_t green,
                 int32_t blue, int32_t alpha, const char* label);
void DrawPixelText(const char* text, float left, float centreY, float boxWidth, float boxHeight,
                   int32_t alpha);

constexpr int kPixelFontGlyphs = 25;  // capital letters A to Y
// 3 columns by 5 rows: row r, column k lit when bit 14 - 3r - k is set.
extern const uint16_t PixelFont[kPixelFontGlyphs];

// ---- State file -----------------------------------------------------------

extern uint32_t lastSaveTime;  // game time, ms, of the last save (or start-up / switch-on)

// The autosave interval counts from now (start-up and switch-on).
void RestartAutoSave(uint32_t now);
void SaveState();
// Sets the three meters and returns the health to give the wolf.
int32_t LoadState();
void AutoSave(uint32_t now);
