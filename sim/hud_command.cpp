// The `hud` subcommand: the needs panel drawn by the plug-in's own code, as a PNG.
//
// The plug-in's core is linked into the tool: its settings are loaded from a
// copy of the INI in a fresh folder (the load may migrate the copy), the
// meters are set, and DrawNeedsPanel draws through the simulated natives.
#include "sim/hud_command.h"

#include <cstdio>
#include <string>

#include "config/config.h"
#include "platform/sim_os.h"
#include "present/present.h"
#include "sim/game_world.h"
#include "sim/png_render.h"
#include "survival/survival.h"

namespace {

constexpr size_t kSimPathCapacity = 1024;

float Scaled(double fraction, int32_t maximum) { return static_cast<float>(fraction * maximum); }

}  // namespace

int RunHudCommand(const char* iniPath, const double meters[4], const char* pngPath, int width,
                  int height) {
    char given[kSimPathCapacity];
    if (iniPath != nullptr) {
        if (!SimAbsolutePath(iniPath, given, sizeof given)) {
            std::fprintf(stderr, "hud: cannot read %s\n", iniPath);
            return 2;
        }
        iniPath = given;
    }
    char folder[kSimPathCapacity];
    if (!SimMakeTempDir(folder, sizeof folder)) {
        std::fputs("hud: cannot make a temporary folder\n", stderr);
        return 2;
    }
    const std::string ini = std::string(folder) + "/Fenmarrow.ini";
    if (iniPath != nullptr && !SimCopyFile(iniPath, ini.c_str())) {
        std::fprintf(stderr, "hud: cannot read %s\n", iniPath);
        return 2;
    }
    SimToPluginPath(ini.c_str(), IniPath, kPathCapacity);
    LoadSettings();

    Ped& wolf = CreatePed(kDefaultWolfModel, false, Vec3{0, 0, 0});
    world.playerPed = wolf.handle;
    world.playerModel = kDefaultWolfModel;
    wolf.maxHealth = settings.Wolf.MaxHealth;
    const double health = meters[0] * settings.Wolf.MaxHealth;
    wolf.health = static_cast<int32_t>(health >= 0 ? health + 0.5 : health - 0.5);
    needs.stamina = Scaled(meters[1], settings.Wolf.MaxStamina);
    needs.hunger = Scaled(meters[2], settings.Wolf.MaxHunger);
    needs.thirst = Scaled(meters[3], settings.Wolf.MaxThirst);

    // The survival tick draws the panel only while HUD.Enabled is on; with it
    // off the game shows nothing, and so does the picture.
    world.frameRects.clear();
    if (settings.HUD.Enabled != 0) {
        DrawNeedsPanel(wolf.handle);
    } else {
        std::fputs("hud: HUD.Enabled is off in this INI; the game draws no panel\n", stderr);
    }
    const bool written = WriteRectsPng(world.frameRects, pngPath, width, height);
    SimRemoveFile(ini.c_str());
    if (!written) {
        std::fprintf(stderr, "hud: cannot write %s\n", pngPath);
        return 2;
    }
    return 0;
}
