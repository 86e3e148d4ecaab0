// Presentation and records: event log, screen messages, needs panel and the
// persistent state file.
#pragma once

#include <cstdint>

// ---- Event log ------------------------------------------------------------

constexpr int kLogLineCapacity = 512;  // 511 characters and the zero

// Appends one line "time=T event=NAME a=A b=B c=C" CR LF to Fenmarrow.log
// when Debug.WriteLog is on and LogPath is built. Never fails visibly.
void LogEvent(const char* name, int32_t a, int32_t b, int32_t c);

// ---- Screen messages ------------------------------------------------------

// Holds the longest status line and the terminating zero.
constexpr int kMessageBufferCapacity = 512;

extern uint32_t MessageShownUntil;  // game time, ms, to take the message down; 0 = none
extern char messageBuffer[kMessageBufferCapacity];

void ShowScreenMessage(const char* text);
void ExpireScreenMessage(uint32_t now);
void ClearMessageBuffer();
// Bounded appends to messageBuffer: whatever does not fit is dropped.
void AppendText(const char* text);
void AppendNumber(int32_t value);
void AppendUnsigned(uint32_t value);

// ---- Needs panel ----------------------------------------------------------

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

void SaveState();
// Sets the three meters and returns the health to give the wolf.
int32_t LoadState();
void AutoSave(uint32_t now);
