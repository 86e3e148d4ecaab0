// The `hud` subcommand: the needs panel drawn by the plug-in's own code, as a PNG.
#pragma once

// iniPath may be null (all defaults). meters: health, stamina, hunger, thirst
// as fractions of their maxima. Returns the exit code.
int RunHudCommand(const char* iniPath, const double meters[4], const char* pngPath);
