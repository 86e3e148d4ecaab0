// The meters trace of `fenmarrow-sim run --meters FILE`: the four needs-panel fractions per frame.
//
// The plug-in's meters are private to it, but the needs panel shows them: each
// bar is a background rectangle (0, 0, 0, 190) and a fill rectangle of the bar's
// colour that starts at the track's left end. From the two rectangles of one bar,
// with the track ending at the background's right edge,
//   fraction = F / ((background left + w) - (fill centre - F / 2)),
// F being the fill's width. One line per frame that drew the panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/game_world.h"

// Starts a trace that MetersTraceFinish writes to path.
void MetersTraceStart(const std::string& path);
// Records the frame just run (its game time and rectangles); nothing when no
// trace was started. A frame without the panel ends the current run of lines.
void MetersTraceFrame(uint32_t clock, const std::vector<DrawnRect>& rects);
// Writes the trace file; false when it cannot be written (true when none was started).
bool MetersTraceFinish();
// The four fractions (health, stamina, hunger, thirst) of the panel drawn by
// rects; false when the panel is not complete among them.
bool MetersFromRects(const std::vector<DrawnRect>& rects, double fractions[4]);
