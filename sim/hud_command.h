// The `hud` subcommand: the needs panel drawn by the plug-in's own code, as a PNG.
#pragma once

// The screen the hud command draws on unless told otherwise.
constexpr int kHudDefaultWidth = 1920;
constexpr int kHudDefaultHeight = 1080;

// iniPath may be null (all defaults). meters: health, stamina, hunger, thirst
// as fractions of their maxima, 0 to 1. The panel is drawn as the game draws it
// on a screen of width x height pixels. Returns the exit code.
int RunHudCommand(const char* iniPath, const double meters[4], const char* pngPath, int width,
                  int height);
