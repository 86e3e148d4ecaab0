// Answers of the game that cannot change until the script waits, unless the plug-in changes
// them itself: a ped's health and maximum health, and whether keyboard and mouse are the
// active input. Each is asked once and kept until the next wait of the script (or, for the
// health, until the plug-in next changes a health), so a frame never asks the game twice for
// the same answer.
#include "host/natives.h"
#include "host/script_hook.h"

namespace {

struct FrameAnswers {
    int32_t healthPed;  // the ped whose health and maximum are kept; 0 = none
    bool healthKnown;
    int32_t health;
    bool maxHealthKnown;
    int32_t maxHealth;
    bool keyboardActiveKnown;
    bool keyboardActive;
};

FrameAnswers frameAnswers = {};

// Keeps the answers of ped from here on, forgetting another ped's.
void KeepHealthOf(int32_t ped) {
    if (frameAnswers.healthPed == ped) return;
    frameAnswers.healthPed = ped;
    frameAnswers.healthKnown = false;
    frameAnswers.maxHealthKnown = false;
}

}  // namespace

int32_t FramePedHealth(int32_t ped) {
    KeepHealthOf(ped);
    if (!frameAnswers.healthKnown) {
        frameAnswers.health = PedHealth(ped);
        frameAnswers.healthKnown = true;
    }
    return frameAnswers.health;
}

int32_t FramePedMaxHealth(int32_t ped) {
    KeepHealthOf(ped);
    if (!frameAnswers.maxHealthKnown) {
        frameAnswers.maxHealth = PedMaxHealth(ped);
        frameAnswers.maxHealthKnown = true;
    }
    return frameAnswers.maxHealth;
}

bool FrameKeyboardActive() {
    if (!frameAnswers.keyboardActiveKnown) {
        frameAnswers.keyboardActive = IsKeyboardActiveInput();
        frameAnswers.keyboardActiveKnown = true;
    }
    return frameAnswers.keyboardActive;
}

void ForgetFrameHealth() { frameAnswers.healthKnown = false; }

void ForgetFrameAnswers() { frameAnswers = {}; }

void WaitScript(uint32_t milliseconds) {
    scriptWait(milliseconds);
    ForgetFrameAnswers();
}
