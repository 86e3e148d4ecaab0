// The script main function: start-up, then one loop iteration per game frame
// that shows the loaded message, expires messages, polls the controller, runs
// the four commands and, while wolf mode is on, the survival tick.
#include "config/config.h"
#include "game/natives.h"
#include "game/script_hook.h"
#include "host/host.h"
#include "host/version_text.h"
#include "present/present.h"
#include "survival/survival.h"

namespace {

constexpr uint32_t kLoadedMessageDelayMs = 5000;  // after start-up
constexpr int32_t kLoadedEventValue = 1500;       // first value of "MOD_LOADED"
const char* const kLoadedMessage =
    "Talmorine - Fenmarrow v" FENMARROW_VERSION_TEXT " loaded - controller support ON";

// Start-up of the script: the file paths and settings, an empty carcass
// table, the start time, and the "MOD_LOADED" event.
void StartUp() {
    BuildFilePaths();
    LoadSettings();
    const uint32_t t = GameTimer();
    hostState.startTime = t;
    StartUpSurvival(t);
    RestartAutoSave(t);
    LogEvent("MOD_LOADED", kLoadedEventValue, settings.Controller.Enabled != 0 ? 1 : 0, 0);
}

// Drops what the wolf's actions latched or kept while wolf mode is off, so
// that presses made meanwhile do not act once it is switched on.
void DropWolfActions() {
    DropActionLatches();
    DropActionCarries();
}

}  // namespace

// One iteration of the main loop, up to the wait that ends the frame.
void RunLoopIteration() {
    ForgetFrameAnswers();  // a new frame: nothing of the last one is kept
    const uint32_t now = GameTimer();

    if (!hostState.loadedMessageShown && now - hostState.startTime >= kLoadedMessageDelayMs) {
        hostState.loadedMessageShown = true;
        ShowScreenMessage(kLoadedMessage);
    }

    ExpireScreenMessage(now);
    PollControllerBindings(modeState.active);

    if (TakePressed(ReloadPressed)) {
        ReloadConfiguration();
    }
    if (TakePressed(StatusPressed)) {
        ShowStatus();
    }
    if (TakePressed(RestorePressed)) {
        DisableWolfMode(true);
    }
    if (TakePressed(TogglePressed)) {
        if (modeState.active) {
            DisableWolfMode(false);
        } else {
            EnableWolfMode();
        }
    }

    if (modeState.active) {
        if (SurvivalTick(now) == TickEnd::NotAWolf) PauseWolfMode();
    } else {
        DropWolfActions();
    }
}

// The plug-in's script, run by the script hook: start-up, then one iteration
// per game frame for as long as the game runs. Never returns.
void ScriptMain() {
    StartUp();
    for (;;) {
        RunLoopIteration();
        WaitScript(0);  // the one wait of the frame
    }
}
