// Script host and wolf mode: entry point and main loop, wolf mode switching,
// and the status and reload commands.
#pragma once

#include <cstdint>

struct HostState {
    void* moduleHandle;  // saved on process attach
    uint32_t startTime;  // game time, ms, when ScriptMain began
    bool loadedMessageShown;
};
extern HostState hostState;

extern "C" int DllMain(void* module, uint32_t reason, void* reserved);
void ScriptMain();
// One iteration of the script's main loop, without the wait that ends the frame.
void RunLoopIteration();

struct ModeState {
    bool active;
    bool externalWolf;
    uint32_t humanModel;      // 0 when externalWolf
    uint32_t lastHumanModel;  // fallback of a restore; never cleared
    int32_t humanHealth;
    int32_t humanMaxHealth;
    // The ped's heading (ReadPedHeading), read before a model switch and given as read to
    // the ped after it; named for that role, since the switch only carries it across.
    uint32_t carriedPedValue;
};
extern ModeState modeState;

// The waits of the mode switches, ms.
constexpr uint32_t kModelLoadLimitMs = 10000;  // RequestModel gives up after this
constexpr uint32_t kWolfSwitchWaitMs = 300;    // after the switch to the wolf model
constexpr uint32_t kHumanSwitchWaitMs = 650;   // after the switch back to the human model
constexpr uint32_t kHumanSettleWaitMs = 120;   // between preparing and fixing the human ped

void EnableWolfMode();
void DisableWolfMode(bool emergency);
// Ends wolf mode without a model restore when the survival tick finds that the player's ped
// is no longer a wolf.
void PauseWolfMode();
bool RequestModel(uint32_t model);

void ShowStatus();
void ReloadConfiguration();
