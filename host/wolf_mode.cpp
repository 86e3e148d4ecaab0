// Wolf mode switching: turning the player into a wolf (or adopting a wolf
// model already in use) and back into the human model, and the emergency
// restore of the human model.
#include "config/config.h"
#include "game/natives.h"
#include "host/host.h"
#include "present/present.h"
#include "survival/actions.h"
#include "survival/survival.h"
#include "world/world.h"

ModeState modeState;

namespace {

constexpr float kNormalMoveRate = 1.0f;   // movement-rate multiplier
constexpr int32_t kHorseSwitchWolf = 0;   // horse switch while the wolf is played
constexpr int32_t kHorseSwitchHuman = 1;  // horse switch when wolf mode ends

// The wolf model that the settings choose; any unknown variant is the default.
uint32_t ConfiguredWolfModel() {
    switch (settings.Wolf.ModelVariant) {
        case 1:
            return kMediumWolfModel;
        case 2:
            return kSmallWolfModel;
        default:
            return kDefaultWolfModel;
    }
}

bool PedIsReady(int32_t ped) { return ped != 0 && EntityExists(ped); }

// Wolf mode ends, by a switch-off or a pause; no model is restored here. lastHumanModel,
// humanHealth, humanMaxHealth and carriedPedValue stay for a later restore.
void EndWolfMode() {
    modeState.active = false;
    modeState.externalWolf = false;
    modeState.humanModel = 0;
}

}  // namespace

// Requests a model and polls once per frame until it is loaded. False at once
// for a model that does not exist, and after 10,000 ms of loading.
bool RequestModel(uint32_t model) {
    if (!ModelExists(model)) {
        return false;
    }
    RequestModelLoad(model);
    const uint32_t started = GameTimer();
    for (;;) {
        if (IsModelLoaded(model)) {
            return true;
        }
        if (GameTimer() - started > kModelLoadLimitMs) {
            return false;
        }
        WaitScript(0);
    }
}

// The toggle command while wolf mode is off: loads the saved meters, switches
// a human player to the configured wolf model (or adopts a wolf model in use),
// gives the wolf its health and starts the survival rules.
void EnableWolfMode() {
    const int32_t player = PlayerIndex();
    int32_t ped = PlayerPed();
    if (!PedIsReady(ped)) {
        ShowScreenMessage("Fenmarrow: player ped is not ready");
        return;
    }
    const uint32_t model = EntityModel(ped);
    const int32_t health = LoadState();
    FindPlayerHorse(player, false);
    modeState.carriedPedValue = ReadPedHeading(ped);

    if (IsWolfModel(model)) {
        modeState.externalWolf = true;
        modeState.humanModel = 0;
    } else {
        if (!IsPedHuman(ped)) {
            ShowScreenMessage("Fenmarrow: use a human or wolf model before enabling");
            return;
        }
        modeState.externalWolf = false;
        modeState.humanModel = model;
        modeState.lastHumanModel = model;
        modeState.humanHealth = PedHealth(ped);
        modeState.humanMaxHealth = PedMaxHealth(ped);

        const uint32_t wolf = ConfiguredWolfModel();
        if (!RequestModel(wolf)) {
            ShowScreenMessage("Fenmarrow: wolf model failed to load");
            return;
        }
        SetPlayerModel(player, wolf);
        WaitScript(kWolfSwitchWaitMs);
        ped = PlayerPed();
        if (!PedIsReady(ped)) {
            ShowScreenMessage("Fenmarrow: model switch failed - press restore key");
            return;
        }
        PrepareSwitchedPed(ped);
        SetPedHeading(ped, modeState.carriedPedValue);
        ReleaseModel(wolf);
    }

    ped = PlayerPed();
    SetPedMaxHealth(ped, settings.Wolf.MaxHealth);
    WritePedHealth(ped, health);
    ForgetFrameAnswers();
    SetPedMoveRate(ped, kNormalMoveRate);
    modeState.active = true;
    // What the switch-on clears is listed beside StartSurvival.
    const uint32_t now = GameTimer();
    StartSurvival(ped, now);
    StartWorldReactions();
    RestartAutoSave(now);
    if (settings.WorldReactions.DismissHorse != 0) {
        SetPlayerHorseSwitch(player, kHorseSwitchWolf);
    }
    LogEvent("WOLF_MODE_ENABLED", static_cast<int32_t>(model), health,
             modeState.externalWolf ? 1 : 0);
    ShowScreenMessage(modeState.externalWolf ? "Fenmarrow enabled on the current wolf model"
                                             : "Fenmarrow enabled - hunt, feed and survive");
}

// The toggle command while wolf mode is on (emergency false), and the restore
// command in any state (emergency true). Saves first, then switches a wolf the
// plug-in made back to the human model at the wolf's position. A failed
// restore leaves the mode as it was, so the command can be repeated.
void DisableWolfMode(bool emergency) {
    if (!emergency && !modeState.active) {
        return;
    }
    SaveState();

    int32_t ped = PlayerPed();
    uint32_t value = modeState.carriedPedValue;
    Vector3 position = {0.0f, 0.0f, 0.0f};
    if (PedIsReady(ped)) {
        position = EntityPosition(ped);
        value = ReadPedHeading(ped);
        SetPedMoveRate(ped, kNormalMoveRate);
        StopPedAnimation(ped);
    }

    const uint32_t model =
        modeState.humanModel != 0 ? modeState.humanModel : modeState.lastHumanModel;
    if (model != 0 && !modeState.externalWolf) {
        if (!RequestModel(model)) {
            ShowScreenMessage("Fenmarrow: original model failed to load");
            return;
        }
        SetPlayerModel(PlayerIndex(), model);
        WaitScript(kHumanSwitchWaitMs);
        ped = PlayerPed();
        if (!PedIsReady(ped)) {
            ShowScreenMessage("Fenmarrow: human model restore failed - press F11");
            return;
        }
        PrepareSwitchedPed(ped);
        WaitScript(kHumanSettleWaitMs);
        SetPedVisible(ped);
        ResetPedAlpha(ped);
        EnablePedCollision(ped);
        PlacePed(ped, position);
        SetPedHeading(ped, value);
        StopPedAnimation(ped);
        ForcePedAiAndAnimUpdate(ped);
        if (modeState.humanMaxHealth > 0) {
            SetPedMaxHealth(ped, modeState.humanMaxHealth);
        }
        if (modeState.humanHealth > 0) {
            WritePedHealth(ped, modeState.humanHealth);
        }
        ForgetFrameAnswers();
        ReleaseModel(model);
        modeState.lastHumanModel = model;
    }

    if (settings.WorldReactions.DismissHorse != 0) {
        SetPlayerHorseSwitch(PlayerIndex(), kHorseSwitchHuman);
    }
    LogEvent("WOLF_MODE_DISABLED", static_cast<int32_t>(model), TruncateForLog(needs.stamina),
             TruncateForLog(needs.thirst));
    EndWolfMode();
    StopSurvival();
    StopWorldReactions();
    ShowScreenMessage(emergency ? "Emergency human-model restore attempted"
                                : "Fenmarrow disabled - human model restored");
}

// The pause that the survival tick asks for when the player's ped is no longer a wolf: saves
// (while wolf mode is still on, so the wolf's health is written), ends wolf mode without a
// model restore, an event or the horse switch, and tells the user.
void PauseWolfMode() {
    SaveState();
    EndWolfMode();
    PauseSurvival();
    ShowScreenMessage("Fenmarrow paused because the player is no longer a wolf");
}
