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
// Where the panel's drawing code puts its rectangles: a null sink draws each at once, else
// they are kept in rects (bounded: whatever does not fit is dropped).
struct RectSink {
    PanelRect* rects;
    int capacity;
    int count;
};
void PutRect(RectSink* sink, float centreX, float centreY, float width, float height, int32_t red,
             int32_t green, int32_t blue, int32_t alpha);
void PutPixelText(RectSink* sink, const char* text, float left, float centreY, float boxWidth,
                  float boxHeight, int32_t alpha);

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
