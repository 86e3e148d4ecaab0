// Renders drawn rectangles into a PNG picture of the screen.
#pragma once

#include <string>
#include <vector>

#include "sim/game_world.h"

// The screen of a run's hud.png.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
// The largest picture the hud command draws, pixels each way.
constexpr int kMaxScreenSide = 8192;

// Renders the rectangles on a screen of width x height pixels (1280x720 unless
// given) over an opaque dark background, in drawing order, alpha-blended, and
// writes the PNG to path. Pixel coverage and blending use integer rules only,
// so every build writes the same bytes.
bool WriteRectsPng(const std::vector<DrawnRect>& rects, const std::string& path,
                   int width = kScreenWidth, int height = kScreenHeight);
