// Answers of the game that cannot change until the script waits, unless the plug-in changes
// them itself: a ped's health and maximum health, an entity's existence, model and speed, the
// controls' held and pressed states, and whether keyboard and mouse are the active input. Each is
// asked once and kept until the next wait of the script (or, for the health, until the plug-in next
// changes a health), so a frame never asks the game twice for the same answer.
#include "game/natives.h"
#include "game/script_hook.h"

namespace {

// Room for the control queries of one frame: the controller poll asks at most two a binding.
constexpr int kKeptControls = 24;

struct ControlAnswer {
    bool pressed;  // the pressed query, else the held query
    uint32_t group;
    uint32_t control;
    bool answer;
};

struct FrameAnswers {
    int32_t healthPed;  // the ped whose health and maximum are kept; 0 = none
    bool healthKnown;
    int32_t health;
    bool maxHealthKnown;
    int32_t maxHealth;
    int32_t modelEntity;  // the entity whose model is kept; 0 = none
    uint32_t model;
    int32_t existsEntity;  // the entity whose existence is kept; 0 = none
    bool exists;
    int32_t speedEntity;  // the entity whose speed is kept; 0 = none
    float speed;
    bool keyboardActiveKnown;
    bool keyboardActive;
    int controls;  // entries used in control
    ControlAnswer control[kKeptControls];
};

FrameAnswers frameAnswers = {};

// The kept answer of one control query; asks it (and keeps it while there is room) when new.
bool ControlQuery(bool pressed, uint32_t group, uint32_t control) {
    for (int i = 0; i < frameAnswers.controls; ++i) {
        const ControlAnswer& known = frameAnswers.control[i];
        if (known.pressed == pressed && known.group == group && known.control == control) {
            return known.answer;
        }
    }
    const bool answer = pressed ? IsControlPressed(group, control) : IsControlHeld(group, control);
    if (frameAnswers.controls < kKeptControls) {
        frameAnswers.control[frameAnswers.controls] =
            ControlAnswer{pressed, group, control, answer};
        ++frameAnswers.controls;
    }
    return answer;
}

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

uint32_t FrameEntityModel(int32_t entity) {
    if (frameAnswers.modelEntity != entity || entity == 0) {
        frameAnswers.model = EntityModel(entity);
        frameAnswers.modelEntity = entity;
    }
    return frameAnswers.model;
}

bool FrameEntityExists(int32_t entity) {
    if (frameAnswers.existsEntity != entity || entity == 0) {
        frameAnswers.exists = EntityExists(entity);
        frameAnswers.existsEntity = entity;
    }
    return frameAnswers.exists;
}

float FrameEntitySpeed(int32_t entity) {
    if (frameAnswers.speedEntity != entity || entity == 0) {
        frameAnswers.speed = EntitySpeed(entity);
        frameAnswers.speedEntity = entity;
    }
    return frameAnswers.speed;
}

bool FrameControlHeld(uint32_t group, uint32_t control) {
    return ControlQuery(false, group, control);
}

bool FrameControlPressed(uint32_t group, uint32_t control) {
    return ControlQuery(true, group, control);
}

bool FrameKeyboardActive() {
    if (!frameAnswers.keyboardActiveKnown) {
        frameAnswers.keyboardActive = IsKeyboardActiveInput();
        frameAnswers.keyboardActiveKnown = true;
    }
    return frameAnswers.keyboardActive;
}

void ForgetFrameHealth() { frameAnswers.healthKnown = false; }

// Forgets every answer; the kept control answers need no clearing past their count.
void ForgetFrameAnswers() {
    frameAnswers.healthPed = 0;
    frameAnswers.healthKnown = false;
    frameAnswers.maxHealthKnown = false;
    frameAnswers.modelEntity = 0;
    frameAnswers.existsEntity = 0;
    frameAnswers.speedEntity = 0;
    frameAnswers.keyboardActiveKnown = false;
    frameAnswers.controls = 0;
}

void WaitScript(uint32_t milliseconds) {
    scriptWait(milliseconds);
    ForgetFrameAnswers();
}
