// Shared set-up of the presentation tests: default settings, a fresh world and a scratch folder.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "config/config.h"
#include "platform/sim_os.h"
#include "sim/game_world.h"

// Puts the settings the presentation reads at their defaults, as a missing
// INI file leaves them (need amounts in hundredths).
inline void ApplyDefaultSettings() {
    settings.Wolf.MaxHealth = 250;
    settings.Wolf.MaxStamina = 10000;
    settings.Wolf.MaxHunger = 10000;
    settings.Wolf.MaxThirst = 10000;
    settings.Wolf.StartingStamina = 10000;
    settings.Wolf.StartingHunger = 5000;
    settings.Wolf.StartingThirst = 5000;
    settings.HUD.Enabled = 1;
    settings.HUD.X1000 = 115;
    settings.HUD.Y1000 = 710;
    settings.HUD.Width1000 = 205;
    settings.HUD.Height1000 = 14;
    settings.HUD.Gap1000 = 20;
    settings.HUD.Alpha = 220;
    settings.HUD.ShowLabels = 1;
    settings.HUD.LabelPanelPercent = 42;
    settings.HUD.LabelAlpha = 245;
    settings.Save.PersistentStats = 1;
    settings.Save.AutoSaveSeconds = 30;
    settings.Debug.WriteLog = 1;
}

// A fresh scratch folder; returns its path.
inline std::string MakeScratchFolder() {
    char folder[kPathCapacity];
    if (!SimMakeTempDir(folder, sizeof folder)) {
        return std::string();
    }
    return folder;
}

// Points a plug-in path (LogPath, SavePath) at name inside folder.
inline void SetPluginPath(char (&path)[kPathCapacity], const std::string& folder,
                          const char* name) {
    const std::string full = folder + "/" + name;
    SimToPluginPath(full.c_str(), path, kPathCapacity);
}

constexpr size_t kScratchFileCapacity = 1 << 16;

// The whole content of a file; "<missing>" when it cannot be read.
inline std::string ReadScratchFile(const std::string& path) {
    static char buffer[kScratchFileCapacity];
    size_t length = 0;
    if (!SimReadFile(path.c_str(), buffer, sizeof buffer, &length)) {
        return "<missing>";
    }
    return std::string(buffer, length);
}
