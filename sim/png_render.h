// Renders drawn rectangles into a PNG picture of the screen.
#pragma once

#include <string>
#include <vector>

#include "sim/world.h"

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// Renders the rectangles at 1280x720 over an opaque dark background, in
// drawing order, alpha-blended, and writes the PNG to path. Pixel coverage
// and blending use integer rules only, so every build writes the same bytes.
bool WriteRectsPng(const std::vector<DrawnRect>& rects, const std::string& path);
